/*
 * Sends voice commands to both phone bridges and takes their answers back as text. `init` hands
 * over the handlers, each wrapped by `underGuard`; the other calls then go out through
 * `callVoice`, and what the platform reports comes back through those handlers, mostly on to
 * `routes::chat`. A finished recording arrives as one string, which is split before it is passed
 * on.
 */
#include "ui/platform_sdk_mgr.h"

#include "base/error.h"
#include "base/log.h"
#include "base/number.h"
#include "host/platform_bridge.h"
#include "routes/chat.h"
#include "ui/game_notice.h"

namespace PlatformSdkMgr {
namespace {

constexpr const char* ANDROID_CLASS = "AppSDKTool";
constexpr const char* IOS_CLASS = "MscController";

void callVoice(const std::string& method, const std::vector<PlatformArgument>& arguments = {},
               const std::string& iosField = {}) {
    callAndroid(ANDROID_CLASS, method, arguments);
    callIos(IOS_CLASS, method, arguments, iosField);
}

// The wrapper owns the callback, which therefore lives on after `init` has returned.
PlatformCallback underGuard(PlatformCallback callback) {
    return [callback = std::move(callback)](const std::string& text) { guarded(callback, text); };
}

void addCallback(const std::string& method, PlatformCallback callback) {
    callVoice(method, {underGuard(std::move(callback))}, "callback");
}

void onSpeechFinished(const std::string& text) {
    const FinishedRecording recording = parseRecording(text);
    routes::chat::onSpeechFinished(recording.fileKey, recording.words, recording.seconds);
}

void onPcmFinished(const std::string&) { debug_log("voice playback finished"); }

// A cancelled payment has its own words; any other text but "success" counts as failed, and
// success shows nothing here.
void PayProc(const std::string& result) {
    if (result != "success") GameNotice::ShowTextWarn(result == "cancel" ? "Hủy nạp" : "IOS nạp thất bại");
}

}  // namespace

void init() {
    addCallback("addCallBackOnVolumeChange", routes::chat::onVolumeChange);
    addCallback("addCallBackOnSpeechFinished", onSpeechFinished);
    addCallback("addCallBackOnSpeechError", [](const std::string&) { routes::chat::onSpeechError(); });
    addCallback("addCallBackOnPcmFinished", onPcmFinished);
    addCallback("addCallBackPlaySpeechItem", [](const std::string&) { routes::chat::PlaySpeechItem(); });
    callIos(IOS_CLASS, "addCallBackPayProc", {underGuard(PayProc)}, "callback");
}

void startSpeech() { callVoice("startSpeech"); }
void stopSpeech() { callVoice("stopSpeech"); }
void cancelSpeech() { callVoice("cancelSpeech"); }
void stopPcmFile() { callVoice("stopPcmFile"); }
void SetKey(const std::string& voiceUserKey) { callVoice("SetKey", {voiceUserKey}, "strKey"); }

void playPcmFile(const std::string& fileKey) {
    // A key that is empty or all blanks is not sent to the platform.
    if (fileKey.find_first_not_of(" \t\r\n") != std::string::npos) callVoice("playPcmFile", {fileKey}, "strKey");
}

// Cuts at the first and the last bar, so "k|a|b|3" gives "k", "a|b" and 3. With a single bar,
// "k|3", the words are empty; with none, the whole text is the key. Seconds that are no number
// become 0.
FinishedRecording parseRecording(const std::string& text) {
    const std::size_t first = text.find('|');
    if (first == std::string::npos) return {text};
    const std::size_t last = text.rfind('|');
    return {text.substr(0, first), last == first ? "" : text.substr(first + 1, last - first - 1),
            parseNumber(text.substr(last + 1)).value_or(0)};
}

}  // namespace PlatformSdkMgr
