#pragma once

#include <string>

// The game's side of the phones' voice service and of the iOS store's results. Elsewhere nothing here has an effect.
namespace PlatformSdkMgr {

// Registers the callbacks, which go to the chat panel while it is open.
void init();

void startSpeech();
void stopSpeech();  // the platform uploads the recording and then reports it finished
void cancelSpeech();
void playPcmFile(const std::string& fileKey);
void stopPcmFile();
void SetKey(const std::string& voiceUserKey);

// No platform has a way to its app store yet.
inline void toGetNewPackage() {}

struct FinishedRecording {
    std::string fileKey;
    std::string words;
    double seconds = 0;
    bool operator==(const FinishedRecording&) const = default;
};

// Of "key|words|seconds", where the words may hold bars themselves.
FinishedRecording parseRecording(const std::string& text);

}  // namespace PlatformSdkMgr
