/*
 * Checks the sound engine at three levels: effects rendered to samples, scores turned into MIDI
 * bytes, and music played through the mixer. Rendered sound is judged by measures such as length,
 * peak and pitch, while wave and MIDI files are compared as exact hex text. The recipes and tunes
 * shipped with the game are also checked against the names that the source and the stage tables
 * ask for. Playback tests set the environment before opening the device, because the audio
 * libraries read it then, and poll for music because a tune loads in the background.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <thread>

#include "base/binding.h"
#include "base/files.h"
#include "base/json.h"
#include "engine/audio/library.h"
#include "engine/sound.h"
#include "support/fresh_state.h"
#include "tables/stages.h"

using testing::HasSubstr;

namespace {

// The names that the code plays: its literals, and those it makes by numbering a stem, such as the stars of a result.
std::set<std::string> namesInTheCode() {
    // canonical resolves symbolic links first, so "../src" is taken from the directory where
    // theme.json really lies.
    const std::filesystem::path source =
        std::filesystem::canonical(*findResource("theme.json")).parent_path() / "../src";
    // Group 1 is the name and group 2 an optional {} just before the closing quote. A literal with
    // anything else after the name does not match and is passed over.
    const std::regex literal(R"re("((?:sound|music)_[A-Za-z0-9_]+)(\{\})?")re");
    constexpr int numbered = 3;  // the stars of a result
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(source)) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string code = readFile(entry.path());
        // The iterator points into code, so the text must stay in a named variable for the whole
        // loop.
        for (auto match = std::sregex_iterator(code.begin(), code.end(), literal); match != std::sregex_iterator();
             ++match) {
            if (!(*match)[2].matched) names.insert((*match)[1]);
            // A stem such as "sound_x{}" gives sound_x1, sound_x2 and sound_x3. Without the braces
            // the condition fails at once and nothing is numbered.
            for (int n = 1; (*match)[2].matched && n <= numbered; ++n)
                names.insert(fmt::format("{}{}", (*match)[1].str(), n));
        }
    }
    return names;
}

// The greatest distance from zero on either side; an empty stretch gives 0.
double peakOf(const std::vector<float>& samples) {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

// The pitch of a stretch of seconds near the one expected, by the lag at which the stretch best matches itself.
double pitchOf(const std::vector<float>& samples, double from, double to, double near) {
    // The stretch must lie within the samples and be longer than the longest lag tried, or the
    // unsigned subtraction below wraps round.
    const auto first = static_cast<std::size_t>(from * audio::SAMPLE_RATE);
    const auto last = static_cast<std::size_t>(to * audio::SAMPLE_RATE);
    std::size_t bestLag = 1;
    double best = -1;
    // The lags run from 1.4 down to 0.7 times the expected pitch. For 440 at 44100 samples a
    // second that is 71 to 143, which holds the true period of about 100 but not 200, where a
    // steady tone would match itself just as well.
    for (auto lag = static_cast<std::size_t>(audio::SAMPLE_RATE / (near * 1.4));
         lag <= audio::SAMPLE_RATE / (near * 0.7); ++lag) {
        double sum = 0;
        for (std::size_t i = first; i + lag < last; ++i) sum += samples[i] * samples[i + lag];
        // A longer lag leaves fewer products to add, so the mean is compared rather than the sum.
        if (sum / static_cast<double>(last - first - lag) > best) best = sum / (last - first - lag), bestLag = lag;
    }
    // Lags are whole samples, so the answer is coarse: 440 comes out as 44100 / 100 = 441. The
    // tolerances of the tests allow for this.
    return static_cast<double>(audio::SAMPLE_RATE) / bestLag;
}

std::string hexOf(std::string_view bytes) {
    std::string hex;
    // The cast keeps a byte above 7F positive where char is signed.
    for (const char byte : bytes) hex += fmt::format("{:02X} ", static_cast<unsigned char>(byte));
    if (!hex.empty()) hex.pop_back();
    return hex;
}

audio::Score scoreOf(std::string_view text) {
    audio::Score score;
    decodeInto(parseJson(text, "score"), score);
    return score;
}

class Sound : public WithTables {
protected:
    // The final 0 keeps a driver already set outside the test; otherwise the dummy one needs no
    // sound card.
    Sound() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    // A tune is loaded aside, and heard a little later.
    static bool heardSoon() {
        // Waits at most 200 times 50 milliseconds, ten seconds in all, and stops as soon as music
        // is heard.
        for (int wait = 0; wait < 200 && !sound::isMusicHeard(); ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return sound::isMusicHeard();
    }
};

TEST_F(Sound, EveryNameTheGamePlaysHasARecipeOrATune) {
    std::set<std::string> names = namesInTheCode();
    for (const auto& [chapter, stages] : tables::area<StageTables>().level_xml.level_list) {
        for (const auto& [id, stage] : stages) {
            if (!stage.music.empty()) names.insert(stage.music);
        }
    }
    // With no names found the loop below would pass without checking anything.
    EXPECT_GT(names.size(), 30u) << "the search for the names found too few";
    const auto recipes = audio::readEffectRecipes();
    for (const std::string& name : names) {
        EXPECT_TRUE(recipes.contains(name) || audio::readScore(name)) << name << " has neither a recipe nor a tune";
    }
}

TEST_F(Sound, EachEffectSoundsWholeWithinItsLengthWithoutClipping) {
    const auto recipes = audio::readEffectRecipes();
    ASSERT_FALSE(recipes.empty());
    for (const auto& [name, recipe] : recipes) {
        const std::vector<float> samples = audio::render(recipe);
        EXPECT_EQ(samples.size(), std::lround(recipe.seconds * audio::SAMPLE_RATE)) << name;
        EXPECT_LE(audio::soundingSeconds(recipe), recipe.seconds) << name << " is cut off";
        EXPECT_GT(peakOf(samples), 0.1) << name << " is too quiet";
        // The limit lies just under 1, beyond which a sample is clipped in a wave file.
        EXPECT_LT(peakOf(samples), 0.99) << name << " clips";
    }
}

TEST(Synth, ANoteHasItsPitchAndSlidesToItsEnd) {
    audio::EffectRecipe steady{.seconds = 1, .voices = {{.hz = 440, .hold = 1, .decay = 0.01}}};
    EXPECT_NEAR(pitchOf(audio::render(steady), 0.1, 0.2, 440), 440, 5);
    audio::EffectRecipe sliding{.seconds = 1, .voices = {{.hz = 200, .to = 800, .hold = 0.98, .decay = 0.01}}};
    const std::vector<float> slide = audio::render(sliding);
    // The slide is even in ratio, not in hertz: 200 to 800 is a factor of 4, so the middle of this
    // stretch, 0.015 seconds in, should be near 204.
    EXPECT_NEAR(pitchOf(slide, 0, 0.03, 200), 200 * std::pow(4, 0.015), 6);
    // Near 767 the period is about 57 samples and one sample more or less moves the result by some
    // 13 hertz, hence the wider tolerance.
    EXPECT_NEAR(pitchOf(slide, 0.95, 0.98, 800), 800 * std::pow(4, -0.03), 25);
    audio::EffectRecipe plucked{.seconds = 1, .voices = {{.wave = "pluck", .hz = 220, .decay = 1, .damping = 1}}};
    EXPECT_NEAR(pitchOf(audio::render(plucked), 0.3, 0.4, 220), 220, 3) << "a string rings at its pitch";
}

TEST(Synth, NotesFollowEachOtherAndAnUnknownWaveIsNamed) {
    audio::EffectRecipe run{.seconds = 0.4, .voices = {{.hz = 440, .decay = 0.05, .count = 3, .every = 0.1}}};
    const std::vector<float> samples = audio::render(run);
    for (const double start : {0.0, 0.1, 0.2}) {
        // Only the first 0.02 seconds of each note are measured, so a late or missing note fails.
        EXPECT_GT(peakOf({samples.begin() + std::lround(start * audio::SAMPLE_RATE),
                          samples.begin() + std::lround((start + 0.02) * audio::SAMPLE_RATE)}),
                  0.2)
            << start;
    }
    EXPECT_LT(peakOf({samples.begin() + std::lround(0.33 * audio::SAMPLE_RATE), samples.end()}), 0.01);
    // The last of three notes starts at 2 × 0.1 = 0.2 and decays for 0.05; the other 0.005 is not
    // among the figures set here.
    EXPECT_NEAR(audio::soundingSeconds(run), 0.255, 1e-9);
    audio::EffectRecipe odd{.voices = {{.wave = "kazoo"}}};
    EXPECT_THAT(errorOf([&] { audio::render(odd); }), HasSubstr("kazoo"));
}

TEST(Synth, AWaveFileHoldsTheSamplesAsSixteenBits) {
    const std::string file = audio::waveFile({0, 1, -1, 2});
    EXPECT_EQ(hexOf(file.substr(0, 12)), "52 49 46 46 2C 00 00 00 57 41 56 45") << "RIFF, 36 + 8 bytes, WAVE";
    EXPECT_EQ(hexOf(file.substr(22, 6)), "01 00 44 AC 00 00") << "one channel at 44100";
    // The size of 8 bytes comes first, then the samples, low byte first. Full scale is 32767 both
    // ways, so -1 becomes 80 01 and not 80 00, and 2 ends up the same as 1.
    EXPECT_EQ(hexOf(file.substr(40)), "08 00 00 00 00 00 FF 7F 01 80 FF 7F") << "a sample beyond 1 is clipped";
}

// Degree 1 of C in octave 4 is middle C; ' and , move an octave, _ halves a beat, - holds a beat, + sounds together.
TEST(Score, NumberedNotesBecomeTheEventsOfAMidiFile) {
    const audio::Score score = scoreOf(R"({"tempo": 120, "key": "C",
        "parts": {"koto": {"program": 107, "velocity": 80, "volume": 100, "pan": 64, "reverb": 50, "legato": 0.5}},
        "phrases": {"a": "1 3'_ 0_ | 5+1' -"}, "sections": {"A": {"koto": "a"}}, "form": ["A"]})");
    // Times are steps since the previous event, seven bits to a byte: 81 70 is 1 × 128 + 112 = 240
    // ticks. With a legato of 0.5 a one-beat note sounds for 240 of its 480 ticks, and the
    // remainder goes into the step before the next event.
    EXPECT_EQ(hexOf(audio::midiFile(score)),
              "4D 54 68 64 00 00 00 06 00 00 00 01 01 E0 "     // MThd, one track, 480 ticks a beat
              "4D 54 72 6B 00 00 00 3F "                       // MTrk of 63 bytes
              "00 FF 51 03 07 A1 20 "                          // 500000 microseconds a beat
              "00 C0 6B 00 B0 07 64 00 B0 0A 40 00 B0 5B 32 "  // koto, volume, pan, reverb
              "00 90 3C 50 81 70 80 3C 00 "                    // C4 for half its beat
              "81 70 90 4C 50 78 80 4C 00 "                    // E5, a half beat
              "82 68 90 43 50 00 90 48 50 "                    // after a half beat's rest, G4 and C5
              "83 60 80 43 00 00 80 48 00 "                    // held two beats, sounding one
              "83 60 FF 2F 00");                               // the end, four beats in
    EXPECT_DOUBLE_EQ(audio::scoreSeconds(score), 2);
}

TEST(Score, DrumsStrikeTheirKeysOnTheirOwnChannelAndCapitalsAccent) {
    const audio::Score score = scoreOf(R"({"key": "D",
        "parts": {"drum": {"drums": true, "velocity": 90, "keys": {"t": 45}}},
        "phrases": {"beat": "T_ t_"}, "sections": {"A": {"drum": "beat*2"}}, "form": ["A"]})");
    const std::string midi = audio::midiFile(score);
    // 99 strikes on the tenth channel, and 2D is key 45, unmoved by the key of D. The capital
    // raises velocity 90 (5A) to 115 (73). Each half beat is 120 ticks on and 120 off, and the
    // closing 73 shows that beat*2 starts the phrase again.
    EXPECT_THAT(hexOf(midi), HasSubstr("00 99 2D 73 78 89 2D 00 78 99 2D 5A 78 89 2D 00 78 99 2D 73"));
}

TEST(Score, AFaultNamesWhereItIs) {
    const std::string parts = R"("parts": {"a": {}, "b": {"keys": {"x": 40}}})";
    // Each pair is the body of a score and a piece of the message it must cause. In the fourth, a
    // lasts two beats and b one; in the last, a hold comes before there is a note to hold.
    const std::pair<std::string, std::string> faults[] = {
        {R"("phrases": {"p": "1 2 8"}, "sections": {"S": {"a": "p"}})", R"(phrase "p": no degree "8")"},
        {R"("phrases": {"p": "y"}, "sections": {"S": {"b": "p"}})", R"(phrase "p": no drum 'y')"},
        {R"("phrases": {"p": "1 2"}, "sections": {"S": {"a": "q"}})", R"(no phrase "q")"},
        {R"("phrases": {"p": "1 2", "q": "x"}, "sections": {"S": {"a": "p", "b": "q"}})", R"(section "S": b lasts 1)"},
        {R"("phrases": {"p": "- 1"}, "sections": {"S": {"a": "p"}})", R"(holds no note)"},
    };
    for (const auto& [body, fault] : faults) {
        // Doubled braces print as one, so the text begins with a brace and then the parts.
        const audio::Score score = scoreOf(fmt::format(R"({{{}, {}, "form": ["S"]}})", parts, body));
        // The score is decoded outside errorOf, so the message has to come from midiFile.
        EXPECT_THAT(errorOf([&] { audio::midiFile(score); }), HasSubstr(fault)) << body;
    }
}

TEST_F(Sound, EachTuneLastsAMinuteOrMoreBeforeItRepeats) {
    const std::vector<std::string> names = audio::scoreNames();
    EXPECT_GE(names.size(), 5u);
    for (const std::string& name : names) {
        const audio::Score score = *audio::readScore(name);
        EXPECT_GE(audio::scoreSeconds(score), name == "sound_luckycat_bg" ? 30 : 60) << name;
        EXPECT_NO_THROW(audio::midiFile(score)) << name;
    }
}

TEST_F(Sound, ATuneIsHeardThroughTheMixer) {
    sound::playMusic("music_bg_title");
    EXPECT_FALSE(sound::isMusicHeard()) << "nothing is heard before the host opens the device";
    // The title is not asked for again: the request made before the device opened must be
    // remembered and played.
    sound::openDevice();
    EXPECT_TRUE(heardSoon()) << testing::PrintToString(logLines);
    sound::playMusic("music_bg_level01");
    sound::stopMusic();
    EXPECT_FALSE(sound::isMusicHeard());
    sound::playMusic("music_bg_level02");
    EXPECT_TRUE(heardSoon());
    sound::playEffect("sound_ui_button01");
    // The effect has no check of its own beyond this: neither it nor the tunes may log anything.
    EXPECT_THAT(logLines, testing::IsEmpty());
}

// Opening the device leaves an interrupt and a kill as the game found them: ended by default, or ignored where the
// shell that started it set them aside.
TEST_F(Sound, AnInterruptOrAKillStillEndsTheGameOnceTheDeviceIsOpen) {
    const auto handlerOf = [](int signal) {
        // A null new action makes sigaction only report the handler, leaving it in place.
        struct sigaction action {};
        sigaction(signal, nullptr, &action);
        return action.sa_handler;
    };
    const std::array signals{SIGINT, SIGTERM};
    std::array<__sighandler_t, signals.size()> before{};
    // The handlers must be read before openDevice, since SDL can install its own for these two
    // signals.
    std::ranges::transform(signals, before.begin(), handlerOf);
    sound::openDevice();
    for (std::size_t i = 0; i < signals.size(); ++i) EXPECT_EQ(handlerOf(signals[i]), before[i]) << signals[i];
}

TEST_F(Sound, WithoutASoundfontTheTunesAreSilentAndSaySoOnce) {
    setenv("SDL_SOUNDFONTS", "/nonexistent/none.sf2", 1);
    sound::openDevice();
    sound::playMusic("music_bg_title");
    sound::playMusic("music_bg_main01");
    // Cleared before the assertions, as a failing ASSERT leaves the test at once and later tests
    // in the process would inherit the bad path.
    unsetenv("SDL_SOUNDFONTS");
    EXPECT_FALSE(sound::isMusicHeard());
    // Two tunes were asked for, yet one line is expected. ASSERT also guards the index below.
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_THAT(logLines[0], HasSubstr("timgm6mb-soundfont"));
}

}  // namespace
