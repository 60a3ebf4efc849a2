/*
 * Keeps what the game wishes to hear apart from what plays it: the free functions record names and
 * switches in Wishes, and pass them on to Mixer only once openDevice has run. Mixer looks for a
 * sound file first and falls back on what the engine can make itself, WAVs from EffectRenderer's
 * thread or a MIDI score. MusicPlayer loads tunes on a second thread, so the game's thread waits
 * for neither rendering nor a soundfont. Both workers share their results under a mutex of their
 * own, and Mixer ends them before it closes the audio device. Failures are logged and leave
 * silence.
 */
#include "engine/sound.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <variant>

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "base/shared_library.h"
#include "base/state.h"
#include "base/strings.h"
#include "engine/audio/library.h"

namespace sound {
namespace {

constexpr std::size_t effectsRemembered = 32;
// At 44,100 Hz, 1024 samples last some 23 ms: a larger buffer delays the effects, a smaller one
// risks gaps.
constexpr int bufferSamples = 1024;
constexpr int channels = 16;                         // effects that may sound at once
// Multiplied before it is divided, since these are integers: 128 * 5 / 8 is 80, whereas 5 / 8
// alone would be 0.
constexpr int musicVolume = MIX_MAX_VOLUME * 5 / 8;  // under the effects
constexpr const char* soundFontHint = "install timgm6mb-soundfont, or name a soundfont in SDL_SOUNDFONTS";
// Where Debian's General MIDI soundfonts lie, the one chosen as the default first.
constexpr const char* soundFontFiles[] = {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                                          "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
// Rendered first, since the first taps want them.
constexpr const char* firstEffects[] = {"sound_ui_button01", "sound_ui_return"};

std::optional<std::filesystem::path> soundFile(std::string_view name) {
    // The order decides when a name has several files: an .ogg hides a .wav, and a .wav an .mp3.
    for (const char* ending : {"ogg", "wav", "mp3"}) {
        if (auto file = findResource(fmt::format("sound/{}.{}", name, ending))) return file;
    }
    return std::nullopt;
}

// The soundfont that SDL_mixer is to use: the first of SDL_SOUNDFONTS that is there, else of Debian's; none when none
// is.
std::optional<std::string> soundFont() {
    std::string named = std::getenv("SDL_SOUNDFONTS") ? std::getenv("SDL_SOUNDFONTS") : "";
    // Either separator is taken: "a.sf2;b.sf2" becomes "a.sf2:b.sf2" and splits into two paths.
    std::ranges::replace(named, ';', ':');
    std::vector<std::string> files = named.empty() ? std::vector<std::string>{} : splitString(named, ':');
    // Debian's paths come in only when the variable gives no list at all; if it names files and
    // none of them is there, the result is none.
    if (files.empty()) files.assign(std::begin(soundFontFiles), std::end(soundFontFiles));
    // With an error code to fill, is_regular_file gives false for a path that cannot be examined,
    // where the other overload would throw.
    std::error_code ignored;
    for (const std::string& file : files) {
        if (!file.empty() && std::filesystem::is_regular_file(file, ignored)) return file;
    }
    return std::nullopt;
}

// The mixing library, with all the decoders it brings, is opened with the device.
struct MixerLibrary {
    // Declared first, so that it is initialised before the functions below and destroyed after
    // them.
    SharedLibrary library{"libSDL2_mixer-2.0.so.0"};
    LIBRARY_FUNCTION(openAudio, Mix_OpenAudio);
    LIBRARY_FUNCTION(closeAudio, Mix_CloseAudio);
    LIBRARY_FUNCTION(allocateChannels, Mix_AllocateChannels);
    LIBRARY_FUNCTION(loadWav, Mix_LoadWAV);
    LIBRARY_FUNCTION(loadWavFrom, Mix_LoadWAV_RW);
    LIBRARY_FUNCTION(freeChunk, Mix_FreeChunk);
    LIBRARY_FUNCTION(playChannel, Mix_PlayChannel);
    LIBRARY_FUNCTION(loadMusic, Mix_LoadMUS);
    LIBRARY_FUNCTION(loadMusicFrom, Mix_LoadMUSType_RW);
    LIBRARY_FUNCTION(freeMusic, Mix_FreeMusic);
    LIBRARY_FUNCTION(playMusic, Mix_PlayMusic);
    LIBRARY_FUNCTION(playingMusic, Mix_PlayingMusic);
    LIBRARY_FUNCTION(volumeMusic, Mix_VolumeMusic);
    LIBRARY_FUNCTION(setSoundFonts, Mix_SetSoundFonts);
    LIBRARY_FUNCTION(fromMemory, SDL_RWFromConstMem);
    LIBRARY_FUNCTION(createThread, SDL_CreateThread);
    LIBRARY_FUNCTION(waitThread, SDL_WaitThread);
    LIBRARY_FUNCTION(lastError, SDL_GetError);
    LIBRARY_FUNCTION(setHint, SDL_SetHint);
};

// Null when the library cannot be opened, which leaves Mixer closed and the game silent rather
// than stopped.
const MixerLibrary* openMixerLibrary() {
    try {
        return &openedOnce<MixerLibrary>();
    } catch (const Error& error) {
        vip_log("no sound:", error.what());
        return nullptr;
    }
}

// Renders the effects of the recipes on a thread of its own, one after another, as WAV files in memory.
class EffectRenderer {
public:
    explicit EffectRenderer(std::map<std::string, audio::EffectRecipe> recipes)
        : thread_([this, recipes = std::move(recipes)](std::stop_token stop) { renderAll(recipes, stop); }) {}

    // The WAV of the effect, once, if it is ready; or why it could not be rendered.
    std::optional<std::string> take(const std::string& name, std::string& fault) {
        // Never waits for a rendering: an effect that is not ready gives nullopt with no fault,
        // and a later call may find it.
        const std::scoped_lock lock(mutex_);
        // The entry stays but its text is emptied, so a fault is handed out, and hence logged,
        // once, however often the effect is asked for.
        if (const auto failed = faults_.find(name); failed != faults_.end()) fault = std::exchange(failed->second, "");
        const auto found = waves_.find(name);
        if (found == waves_.end()) return std::nullopt;
        // Moved out and erased, as Mixer keeps the decoded chunk from then on; a second take of
        // the same name finds nothing.
        std::string wave = std::move(found->second);
        waves_.erase(found);
        return wave;
    }

private:
    void renderAll(const std::map<std::string, audio::EffectRecipe>& recipes, const std::stop_token& stop) {
        std::vector<std::string> order(std::begin(firstEffects), std::end(firstEffects));
        // The first effects may stand in the order twice. With recipes "a" and "sound_ui_return"
        // it is button01, return, a, return: the first is skipped for want of a recipe, the last
        // because it is already in rendered_.
        for (const auto& [name, recipe] : recipes) order.push_back(name);
        for (const std::string& name : order) {
            // Asked between effects only, so the destructor waits for the one being rendered to
            // finish.
            if (stop.stop_requested()) return;
            const auto recipe = recipes.find(name);
            if (recipe == recipes.end() || rendered_.contains(name)) continue;
            rendered_.insert(name);
            renderOne(name, recipe->second);
        }
    }

    void renderOne(const std::string& name, const audio::EffectRecipe& recipe) {
        try {
            // Rendered before the lock is taken, so that take on the game's thread waits at most
            // for a map to change.
            std::string wave = audio::waveFile(audio::render(recipe));
            const std::scoped_lock lock(mutex_);
            waves_.emplace(name, std::move(wave));
        } catch (const std::exception& error) {
            const std::scoped_lock lock(mutex_);
            faults_.emplace(name, error.what());
        }
    }

    mutable std::mutex mutex_;
    // Touched by the rendering thread alone, so it needs no lock, unlike the two maps below.
    std::set<std::string> rendered_;
    std::map<std::string, std::string> waves_, faults_;
    std::jthread thread_;  // last, so that it ends before the rest goes
};

// Without recipes the map is empty: the renderer then has nothing to do, and effects can come from
// files alone.
std::map<std::string, audio::EffectRecipe> readRecipes() {
    try {
        return audio::readEffectRecipes();
    } catch (const Error& error) {
        vip_log("no sound effects:", error.what());
        return {};
    }
}

using Music = std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)>;
using MusicSource = std::variant<std::filesystem::path, std::string>;  // a file, or the bytes of a MIDI file

// Loads each tune on a thread of its own, since a soundfont takes some 50 ms to read, and plays the latest asked for.
// The thread is SDL's, which frees what SDL keeps for it when it ends.
class MusicPlayer {
public:
    // thread_ is the last member, so the mutex, the request and the rest are ready before the new
    // thread uses them.
    explicit MusicPlayer(const MixerLibrary& mix)
        : mix_(mix), thread_(mix.createThread(&MusicPlayer::run, "music", this)) {}
    MusicPlayer(const MusicPlayer&) = delete;
    ~MusicPlayer() {
        // The stop wakes the wait in serve. The thread must have ended before the music goes,
        // since it may still be setting music_.
        stop_.request_stop();
        if (thread_) mix_.waitThread(thread_, nullptr);
        music_.reset();
    }

    void play(MusicSource source, bool loop) {
        const std::scoped_lock lock(mutex_);
        // Replaces a request that has not been taken up yet, so of several quick calls only the
        // latest is loaded. Music that already plays goes on until the new tune is ready.
        pending_ = Request{std::move(source), loop, ++asked_};
        wake_.notify_one();
    }

    void stop() {
        const std::scoped_lock lock(mutex_);
        pending_.reset();
        // Makes a tune that is being loaded at this moment stale; without it, the tune would start
        // after the stop.
        ++asked_;
        music_.reset();
    }

    bool plays() {
        const std::scoped_lock lock(mutex_);
        // The game asks from its own thread, and a fault that serve left behind is logged here
        // once.
        if (!fault_.empty()) vip_log("no music:", std::exchange(fault_, ""));
        return music_ && mix_.playingMusic();
    }

private:
    struct Request {
        MusicSource source;
        bool loop;
        int asked;  // its turn: a later request makes it stale
    };

    static int run(void* player) {
        static_cast<MusicPlayer*>(player)->serve();
        return 0;
    }

    void serve() {
        std::unique_lock lock(mutex_);
        // Ends when a stop is requested and nothing is pending; a request that is still waiting at
        // the stop is served first.
        while (wake_.wait(lock, stop_.get_token(), [this] { return pending_.has_value(); })) {
            const Request request = *std::exchange(pending_, std::nullopt);
            // Unlocked while loading, so that play, stop and plays do not hold up the game
            // meanwhile.
            lock.unlock();
            Music music = load(request.source);
            lock.lock();
            // Say tune A is request 1 and B is asked for while A loads: asked_ is now 2, so A is
            // dropped, and the next turn of the loop finds B pending.
            if (request.asked != asked_) continue;
            // Frees the tune before it, which SDL_mixer halts if it still plays.
            music_ = std::move(music);
            // The error is read here because SDL keeps its errors for each thread separately. For
            // the loops, -1 plays without end and 1 plays once.
            if (!music_ || mix_.playMusic(music_.get(), request.loop ? -1 : 1) != 0) fault_ = mix_.lastError();
        }
    }

    Music load(const MusicSource& source) const {
        if (const auto* file = std::get_if<std::filesystem::path>(&source)) {
            return {mix_.loadMusic(file->c_str()), mix_.freeMusic};
        }
        const std::string& midi = std::get<std::string>(source);
        // The final 1 has SDL_mixer free the memory stream, though not the bytes, which belong to
        // the request.
        return {mix_.loadMusicFrom(mix_.fromMemory(midi.data(), static_cast<int>(midi.size())), MUS_MID, 1),
                mix_.freeMusic};
    }

    const MixerLibrary& mix_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::optional<Request> pending_;
    int asked_ = 0;
    Music music_{nullptr, nullptr};
    std::string fault_;  // reported on the game's thread
    std::stop_source stop_;
    SDL_Thread* thread_;
};

// Made only when the host opens the device, so that tests and scripts never do.
class Mixer {
public:
    static constexpr Scope scope = Scope::Process;

    Mixer() : mix_(openMixerLibrary()) {
        // SDL's audio brings its events, whose handlers would keep an interrupt or a kill from ending the game.
        if (mix_) mix_->setHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        open_ = mix_ &&
                mix_->openAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, bufferSamples) == 0;
        if (mix_ && !open_) vip_log("no sound:", mix_->lastError());
        // renderer_ and player_ exist exactly when open_ is true; the methods below test open_
        // before they use either.
        if (!open_) return;
        mix_->allocateChannels(channels);
        mix_->volumeMusic(musicVolume);
        renderer_.emplace(readRecipes());
        player_.emplace(*mix_);
    }
    Mixer(const Mixer&) = delete;
    ~Mixer() {
        // The order matters: both threads end first, then music and chunks are freed, and the
        // device closes last, while nothing of the mixer's is in use.
        renderer_.reset();
        player_.reset();
        chunks_.clear();
        if (open_) mix_->closeAudio();
    }

    void playEffect(const std::string& name) {
        if (!open_) return;
        if (!chunks_.contains(name)) {
            Mix_Chunk* chunk = loadEffect(name);
            // A failure is not remembered, so an effect that was still being rendered is silent
            // this time and tried again at the next call.
            if (!chunk) return;
            chunks_.emplace(name, Chunk(chunk, mix_->freeChunk));
        }
        // Channel -1 takes the first free one and 0 repeats means played once; when all 16 are
        // busy, the effect is dropped.
        mix_->playChannel(-1, chunks_.at(name).get(), 0);
    }

    // Whether there is music of that name to play.
    bool playMusic(const std::string& name, bool loop) {
        if (!open_) return false;
        std::optional<MusicSource> source;
        if (const auto file = soundFile(name)) {
            // The score is looked at before the soundfonts, so a missing soundfont is reported
            // only when some tune needs it.
            source = *file;
        } else if (const auto score = readScore(name); score && findSoundFonts()) {
            if (std::optional<std::string> midi = midiOf(*score)) source = std::move(*midi);
        }
        if (source) player_->play(std::move(*source), loop);
        // True means that the tune was handed over, not that it sounds: loading may still fail,
        // which musicPlays reports later.
        return source.has_value();
    }

    void stopMusic() {
        if (open_) player_->stop();
    }
    bool musicPlays() { return open_ && player_->plays(); }

private:
    using Chunk = std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)>;

    Mix_Chunk* loadEffect(const std::string& name) {
        if (const auto file = soundFile(name)) return mix_->loadWav(file->c_str());
        std::string fault;
        const std::optional<std::string> wave = renderer_->take(name, fault);
        if (!fault.empty()) vip_log("no sound", name, ":", fault);
        if (!wave) return nullptr;
        // The WAV is decoded into the chunk during the call, so its bytes may go when this method
        // returns.
        return mix_->loadWavFrom(mix_->fromMemory(wave->data(), static_cast<int>(wave->size())), 1);
    }

    static std::optional<audio::Score> readScore(const std::string& name) {
        try {
            return audio::readScore(name);
        } catch (const Error& error) {
            vip_log("no music", name, ":", error.what());
            return std::nullopt;
        }
    }

    static std::optional<std::string> midiOf(const audio::Score& score) {
        try {
            return audio::midiFile(score);
        } catch (const Error& error) {
            vip_log("no music:", error.what());
            return std::nullopt;
        }
    }

    // Once: a tune needs a General MIDI soundfont, and the one SDL_mixer looks for is seldom there.
    bool findSoundFonts() {
        if (!soundFontsChecked_) {
            soundFontsChecked_ = true;
            const std::optional<std::string> file = soundFont();
            if (file)
                mix_->setSoundFonts(file->c_str());
            else
                vip_log("no music: there is no General MIDI soundfont;", soundFontHint);
            soundFontsFound_ = file.has_value();
        }
        return soundFontsFound_;
    }

    const MixerLibrary* mix_;
    bool open_ = false;
    bool soundFontsChecked_ = false, soundFontsFound_ = false;
    std::map<std::string, Chunk> chunks_;
    std::optional<EffectRenderer> renderer_;
    std::optional<MusicPlayer> player_;
};

struct Wishes {
    static constexpr Scope scope = Scope::Process;

    // audible tells that Mixer accepted the present tune, and so that it must be stopped before a
    // change.
    bool effectsOn = true, musicOn = true, loops = true, audible = false, deviceOpen = false;
    std::string music;
    std::vector<std::string> effects;
};

// Brings the mixer in line with the wishes; called after each change of them that bears on music.
// Switching music off stops the tune but keeps its name, so that switching it on starts the tune
// again from the beginning.
void updateMusic() {
    Wishes& wishes = state<Wishes>();
    if (!wishes.deviceOpen) return;
    Mixer& mixer = state<Mixer>();
    if (wishes.audible) mixer.stopMusic();
    wishes.audible = wishes.musicOn && !wishes.music.empty() && mixer.playMusic(wishes.music, wishes.loops);
}

}  // namespace

void openDevice() {
    Wishes& wishes = state<Wishes>();
    // Set before updateMusic, which does nothing while it is false. It stays true even if the
    // mixer fails to open, as Mixer then ignores its calls.
    if (std::exchange(wishes.deviceOpen, true)) return;
    state<Mixer>();
    updateMusic();
}

void playEffect(std::string_view name) {
    Wishes& wishes = state<Wishes>();
    // Recorded whether or not it can be heard; the 33rd name pushes out the first.
    if (wishes.effects.size() == effectsRemembered) wishes.effects.erase(wishes.effects.begin());
    wishes.effects.emplace_back(name);
    if (wishes.effectsOn && wishes.deviceOpen) state<Mixer>().playEffect(std::string(name));
}

void playMusic(std::string_view name, bool loop) {
    Wishes& wishes = state<Wishes>();
    // Only a looping tune asked for again as looping goes on untouched; one asked for without a
    // loop starts afresh.
    if (wishes.music == name && wishes.loops && loop) return;
    wishes.music = name;
    wishes.loops = loop;
    updateMusic();
}

void stopMusic() { playMusic(""); }

// Bears on later effects only; those already sounding play to their end.
void setEffectsEnabled(bool enabled) { state<Wishes>().effectsOn = enabled; }

void setMusicEnabled(bool enabled) {
    if (std::exchange(state<Wishes>().musicOn, enabled) != enabled) updateMusic();
}

bool areEffectsEnabled() { return state<Wishes>().effectsOn; }
bool isMusicEnabled() { return state<Wishes>().musicOn; }
bool isMusicHeard() { return state<Wishes>().deviceOpen && state<Mixer>().musicPlays(); }
const std::string& currentMusic() { return state<Wishes>().music; }
const std::vector<std::string>& recentEffects() { return state<Wishes>().effects; }

}  // namespace sound
