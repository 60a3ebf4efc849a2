/*
 * Answers the game's SDK calls inside this process. install() puts its handlers into the host's
 * function tables, and the platform bridge's calls pass through answer(), which records them and
 * keeps the callbacks that the game registers, by method name. Voice is played out with timers and
 * a payment with a sheet, and both report back through callBack() under those same names. A name
 * without a registered callback is passed over.
 */
#include "desktop/sdk_stand_ins.h"

#include "desktop/payment_sheet.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/director.h"
#include "features/login/entry_points.h"
#include "features/login/orlanu_sdk.h"
#include "host/common_sdk.h"
#include "host/game_procedure.h"
#include "host/native_functions.h"

namespace {

constexpr std::size_t KEPT_CALLS = 200;
constexpr int TOP_UP_AMOUNT = 1000;
constexpr int TOP_UP_PRICE = 200000;  // dong
constexpr double METER_SECONDS = 0.2;
constexpr double ANSWER_SECONDS = 0.1;
constexpr double PLAYBACK_SECONDS = 3;
constexpr const char* DEVICE_ID = "desktop";

std::string describe(const PlatformArgument& argument) {
    return std::visit(
        []<class T>(const T& value) -> std::string {
            // A callback has no text form, so only its presence is shown.
            if constexpr (std::is_same_v<T, PlatformCallback>) {
                return "callback";
            } else {
                return fmt::to_string(value);
            }
        },
        argument);
}

std::string describe(const PlatformCall& call) {
    std::vector<std::string> arguments;
    for (const PlatformArgument& argument : call.arguments) arguments.push_back(describe(argument));
    return fmt::format("{}.{}({})", call.className, call.method, fmt::join(arguments, ", "));
}

}  // namespace

void SdkStandIns::install(bool tv, std::function<void(std::int64_t)> topUp) {
    topUp_ = std::move(topUp);
    installAccount();
    CommonSDK().sdkPay = [this](const auto&) { openStore(); };
    CommonSDK().sdkGetDeviceID = [] { return sdkGetDeviceIDOrlanu().value_or(DEVICE_ID); };
    CommonSDK().sdkGetAppType = [tv] { return tv ? "tv" : "phone"; };
    NativeFunctions().td_level_event = [this](int level) { record(fmt::format("td_level_event({})", level)); };
    platformBridge().callStaticMethod = [this](const PlatformCall& call) { return answer(call); };
}

void SdkStandIns::installAccount() {
    CommonSDK().sdkLogout = [this] {
        record("sdkLogout()");
        // The SDK is logged out first, then the game is told, and only after that does it go back
        // to the start scene.
        sdkLogoutOrlanu();
        onLogoutSuccess();
        GameProcedure().enterStartSceneAfterLogout();
    };
    CommonSDK().createRoleEvent = [this](const std::string& nick) {
        record(fmt::format("createRoleEvent({})", nick));
        sdkCreateRoleEventOrlanu(nick);
    };
    CommonSDK().setUserInfo = [this](const RoleReport& role) {
        record(fmt::format("setUserInfo({}, {}, {}, {}, {}, {}, {}, {})", role.uin, role.nick, role.groupId,
                           role.serverName, role.level, role.createTime, role.vipLevel, role.event));
        sdkSetUserInfoOrlanu({std::to_string(role.uin), role.nick, role.groupId, role.serverName, role.level,
                              std::to_string(role.createTime), role.vipLevel, role.event});
    };
}

void SdkStandIns::record(std::string call) {
    debug_log("sdk", call);
    // Dropping the oldest call before adding one keeps the list at 200 or fewer.
    if (calls_.size() == KEPT_CALLS) calls_.erase(calls_.begin());
    calls_.push_back(std::move(call));
}

void SdkStandIns::callBack(const std::string& registration, const std::string& text) const {
    if (const auto found = callbacks_.find(registration); found != callbacks_.end()) found->second(text);
}

void SdkStandIns::openStore() {
    record("sdkPay()");
    const auto pay = [this] {
        // The server is told before the game hears of the success, so the amount has been passed
        // on by the time the game reacts. Without a `topUp` function the payment fails.
        if (topUp_) topUp_(TOP_UP_AMOUNT);
        callBack("addCallBackPayProc", topUp_ ? "success" : "failed");
    };
    showPaymentSheet({TOP_UP_AMOUNT, TOP_UP_PRICE}, pay, [this] { callBack("addCallBackPayProc", "cancel"); });
}

PlatformResult SdkStandIns::answer(const PlatformCall& call) {
    record(describe(call));
    const std::string& method = call.method;
    // A later registration under the same name replaces the earlier one. The callback must be the
    // first argument; otherwise at() or std::get throws.
    if (method.starts_with("addCallBack")) callbacks_[method] = std::get<PlatformCallback>(call.arguments.at(0));
    if (method == "startSpeech") startRecording();
    if (method == "stopSpeech") finishRecording();
    // The id of 0 marks that nothing is being recorded, so a stopSpeech that follows gives no
    // answer.
    if (method == "cancelSpeech") scheduler::cancel(std::exchange(meter_, 0));
    if (method == "playPcmFile") playVoice();
    if (method == "stopPcmFile") scheduler::cancel(playback_);
    return {true, method.starts_with("sdkGet") ? DEVICE_ID : ""};
}

// There is no microphone: the meter swings by itself, and no words are recognised.
void SdkStandIns::startRecording() {
    // A start during a recording begins anew; without this, two meters would report side by side.
    scheduler::cancel(meter_);
    recordingStart_ = director::elapsed();
    // The reported volume swings between 3 and 27, which is 15 plus or minus 12, and is sent five
    // times a second.
    meter_ = scheduler::every(METER_SECONDS, whileAlive([this] {
                                  callBack("addCallBackOnVolumeChange",
                                           std::to_string(std::lround(15 + 12 * std::sin(7 * director::elapsed()))));
                              }));
}

void SdkStandIns::finishRecording() {
    if (meter_ == 0) return;
    scheduler::cancel(std::exchange(meter_, 0));
    // The fraction is cut off: 2.7 s gives 2 and a text such as voice_1||2, while 0.8 s gives 0
    // and so the speech error.
    const int seconds = static_cast<int>(director::elapsed() - recordingStart_);
    scheduler::after(ANSWER_SECONDS, whileAlive([this, seconds] {
                         if (seconds == 0) return callBack("addCallBackOnSpeechError");
                         callBack("addCallBackOnSpeechFinished", fmt::format("voice_{}||{}", ++recordings_, seconds));
                     }));
}

void SdkStandIns::playVoice() {
    scheduler::cancel(playback_);
    playback_ = scheduler::after(ANSWER_SECONDS, whileAlive([this] {
                                     // The timer for the end is stored before the game hears of
                                     // the start, so a stopPcmFile called from within that
                                     // callback cancels it.
                                     playback_ =
                                         scheduler::after(PLAYBACK_SECONDS,
                                                          whileAlive([this] { callBack("addCallBackOnPcmFinished"); }));
                                     callBack("addCallBackPlaySpeechItem");
                                 }));
}
