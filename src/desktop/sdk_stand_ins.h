#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/weak.h"
#include "engine/scheduler.h"
#include "host/platform_bridge.h"

// Stand in for the platform's account, store, voice and analytics SDKs.
class SdkStandIns : public Tracked {
public:
    static constexpr Scope scope = Scope::Process;

    // `topUp` tells the game server of a payment, as the store's own server would.
    void install(bool tv, std::function<void(std::int64_t amount)> topUp);

    // The latest calls, such as `createRoleEvent(Lưu Bị)` or `AppSDKTool.SetKey(1_7)`.
    const std::vector<std::string>& calls() const { return calls_; }

    // Calls what the game registered with that method, as the platform does.
    void callBack(const std::string& registration, const std::string& text = {}) const;

private:
    void record(std::string call);
    void installAccount();
    void openStore();
    PlatformResult answer(const PlatformCall& call);
    void startRecording();
    void finishRecording();
    void playVoice();
    // A timer outlives these stand-ins when the resources are reloaded, so it reaches them through a weak handle.
    template <class Callback>
    auto whileAlive(Callback callback) {
        return [self = weak(this), callback = std::move(callback)] {
            if (self) callback();
        };
    }

    std::vector<std::string> calls_;
    std::function<void(std::int64_t)> topUp_;
    std::map<std::string, PlatformCallback> callbacks_;
    scheduler::Id meter_ = 0, playback_ = 0;
    double recordingStart_ = 0;
    int recordings_ = 0;
};

inline SdkStandIns& sdkStandIns() { return state<SdkStandIns>(); }
