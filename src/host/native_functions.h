#pragma once

#include <functional>
#include <string>

#include "base/log.h"
#include "base/state.h"

enum class HttpMethod { Get = 1, Post = 2 };

// What the game tells its host app of its own life. The host replaces what it wants to hear of.
struct HostFunctions {
    static constexpr Scope scope = Scope::Process;

    // "android", "ios", or a desktop system's name.
    std::string platformName = "linux";

    // The texts are loaded; the tables are not yet.
    std::function<void()> gameStartUp = [] {};

    // Takes each report of the error hook.
    std::function<void(std::string_view report)> writeErrorLog = printLine;

    // Without the limit every stage is open.
    std::function<bool()> getEnableStageLimitFlag = [] { return true; };
    // The tutorial's switch. While it is off every feature is open.
    std::function<bool()> getEnableGuideFlag = [] { return false; };

    // The analytics hook, called once for every team level gained.
    std::function<void(int level)> td_level_event = [](int) {};

    // The hand-offs of the login, after each of which the host takes the next step.
    std::function<void()> noUpdate = [] {};
    std::function<void()> updateFinish = [] {};
    std::function<void(bool male)> returnFromSelectLeadCard = [](bool) {};
    std::function<void(const std::string& name)> returnFromNameLayer = [](const std::string&) {};
    std::function<void(int reportKind)> SendInformationToPlatform = [](int) {};

    // Set when a role has just been made; the main city clears it on its first showing.
    bool firstEnterSchoolField = false;

    // Where error reports go; empty for nowhere.
    std::function<std::string()> getReportAddress = [] { return ""; };
    // Returns at once, and tells nothing of the outcome.
    std::function<void(const std::string& url, const std::string& body, HttpMethod)> sendCommonHttpRequest =
        [](const std::string&, const std::string&, HttpMethod) {};

    bool isAndroid() const { return platformName == "android"; }
    bool isIos() const { return platformName == "ios"; }
    // The app store's rating prompt, on iOS.
    std::function<void()> leadToRate = [] {};

    bool isPhone() const { return isAndroid() || isIos(); }

    // The server group that the host has logged in to; 0 when none.
    std::function<int()> getCurrentGroupID = [] { return 0; };
    // The developer's test login: the host logs in to the server of that id and enters the game.
    std::function<void(int serverId)> login = [](int) {};

    // Redeems a gift code for the player of that id, at once: "200", "0" for the standard refusal, or a message.
    std::function<std::string(const std::string& uin, const std::string& code)> requestReddeem =
        [](const std::string&, const std::string&) { return std::string("0"); };
};

inline HostFunctions& NativeFunctions() { return state<HostFunctions>(); }
