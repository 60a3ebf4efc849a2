#include "engine/sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/shared_library.h"
#include "base/state.h"

namespace sound {
namespace {

constexpr std::size_t effectsRemembered = 32;
constexpr int bufferSamples = 1024;

std::optional<std::filesystem::path> soundFile(std::string_view name) {
    for (const char* ending : {"ogg", "wav", "mp3"}) {
        if (auto file = findResource(fmt::format("sound/{}.{}", name, ending))) return file;
    }
    return std::nullopt;
}

// The mixing library, with all the decoders it brings, is opened with the device.
struct MixerLibrary {
    SharedLibrary library{"libSDL2_mixer-2.0.so.0"};
    LIBRARY_FUNCTION(openAudio, Mix_OpenAudio);
    LIBRARY_FUNCTION(closeAudio, Mix_CloseAudio);
    LIBRARY_FUNCTION(loadWav, Mix_LoadWAV);
    LIBRARY_FUNCTION(freeChunk, Mix_FreeChunk);
    LIBRARY_FUNCTION(playChannel, Mix_PlayChannel);
    LIBRARY_FUNCTION(loadMusic, Mix_LoadMUS);
    LIBRARY_FUNCTION(freeMusic, Mix_FreeMusic);
    LIBRARY_FUNCTION(playMusic, Mix_PlayMusic);
    LIBRARY_FUNCTION(lastError, SDL_GetError);
};

const MixerLibrary* openMixerLibrary() {
    try {
        return &openedOnce<MixerLibrary>();
    } catch (const Error& error) {
        vip_log("no sound:", error.what());
        return nullptr;
    }
}

// Made only once there is a file to play, so that a game without sounds never opens the device.
class Mixer {
public:
    static constexpr Scope scope = Scope::Process;

    Mixer() : mix_(openMixerLibrary()) {
        open_ = mix_ &&
                mix_->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, bufferSamples) == 0;
        if (mix_ && !open_) vip_log("no sound:", mix_->lastError());
    }
    Mixer(const Mixer&) = delete;
    ~Mixer() {
        music_.reset();
        chunks_.clear();
        if (open_) mix_->closeAudio();
    }

    void playEffect(const std::filesystem::path& file) {
        if (!open_) return;
        if (!chunks_.contains(file)) chunks_.emplace(file, Chunk(mix_->loadWav(file.c_str()), mix_->freeChunk));
        if (Mix_Chunk* chunk = chunks_.at(file).get()) mix_->playChannel(-1, chunk, 0);
    }

    void playMusic(const std::filesystem::path& file, bool loop) {
        if (!open_) return;
        music_ = Music(mix_->loadMusic(file.c_str()), mix_->freeMusic);
        if (music_) mix_->playMusic(music_.get(), loop ? -1 : 1);
    }

    void stopMusic() { music_.reset(); }

private:
    using Chunk = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;
    using Music = std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)>;

    const MixerLibrary* mix_;
    bool open_ = false;
    std::map<std::filesystem::path, Chunk> chunks_;
    Music music_{nullptr, nullptr};
};

struct Wishes {
    static constexpr Scope scope = Scope::Process;

    bool effectsOn = true, musicOn = true, loops = true, audible = false;
    std::string music;
    std::vector<std::string> effects;
};

void updateMusic() {
    Wishes& wishes = state<Wishes>();
    if (wishes.audible) state<Mixer>().stopMusic();
    const auto file = wishes.musicOn && !wishes.music.empty() ? soundFile(wishes.music) : std::nullopt;
    wishes.audible = file.has_value();
    if (file) state<Mixer>().playMusic(*file, wishes.loops);
}

}  // namespace

void playEffect(std::string_view name) {
    Wishes& wishes = state<Wishes>();
    if (wishes.effects.size() == effectsRemembered) wishes.effects.erase(wishes.effects.begin());
    wishes.effects.emplace_back(name);
    if (const auto file = wishes.effectsOn ? soundFile(name) : std::nullopt) state<Mixer>().playEffect(*file);
}

void playMusic(std::string_view name, bool loop) {
    Wishes& wishes = state<Wishes>();
    if (wishes.music == name && wishes.loops && loop) return;
    wishes.music = name;
    wishes.loops = loop;
    updateMusic();
}

void stopMusic() { playMusic(""); }

void setEffectsEnabled(bool enabled) { state<Wishes>().effectsOn = enabled; }

void setMusicEnabled(bool enabled) {
    if (std::exchange(state<Wishes>().musicOn, enabled) != enabled) updateMusic();
}

bool areEffectsEnabled() { return state<Wishes>().effectsOn; }
bool isMusicEnabled() { return state<Wishes>().musicOn; }
const std::string& currentMusic() { return state<Wishes>().music; }
const std::vector<std::string>& recentEffects() { return state<Wishes>().effects; }

}  // namespace sound
