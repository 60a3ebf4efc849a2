#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/fields.h"

// A small synthesizer that draws the game's sound effects from their recipes in res/sound/effects/*.json.
namespace audio {

constexpr int SAMPLE_RATE = 44100;  // samples a second, one channel

struct Filter {
    std::string type = "lowpass";  // lowpass, highpass or bandpass
    double hz = 1000;              // the cutoff
    double to = 0;                 // the cutoff at the end of each note; 0 keeps it
    double q = 0.707;
    FIELDS(type, hz, to, q)
};

// One sound of a recipe, or a run of notes of one sound.
struct Voice {
    std::string wave = "sine";                     // sine, triangle, square, saw, noise, or pluck (a plucked string)
    double at = 0;                                 // its first note's start, in seconds
    double hz = 440;                               // the pitch of the first note
    double to = 0;                                 // the pitch it slides to over each note; 0 keeps it
    double attack = 0.005, hold = 0, decay = 0.2;  // seconds; the decay falls to a thousandth of the peak
    double gain = 0.3;                             // the peak
    std::vector<double> notes;                     // semitones above `hz`, played one after the other
    int count = 1;                                 // without notes: how often the note sounds
    double every = 0.1;                            // seconds from one note to the next
    double step = 0;                               // semitones that each repeat climbs
    double fade = 1;                               // each note's gain to the one before it
    std::vector<std::array<double, 2>> partials;   // pitch ratios and gains of the tones of a struck thing
    double vibrato = 0, vibratoHz = 5;             // depth in semitones
    double drive = 0;                              // how hard it is overdriven; 0 not at all
    double damping = 0.5;                          // of a pluck: 0 rings long and bright, 1 dull and short
    std::optional<Filter> filter;
    FIELDS(wave, at, hz, to, attack, hold, decay, gain, notes, count, every, step, fade, partials, vibrato, vibratoHz,
           drive, damping, filter)
};

struct EffectRecipe {
    double seconds = 0.5;  // the whole length
    double gain = 1;
    double echo = 0;      // the delay of a repeating echo, in seconds; 0 for none
    double echoGain = 0;  // each echo's loudness to the one before it
    std::vector<Voice> voices;
    FIELDS(seconds, gain, echo, echoGain, voices)
};

// Samples from -1 to 1, as many as `seconds` gives. The same recipe always gives the same samples.
std::vector<float> render(const EffectRecipe& recipe);

// When the last note of any voice has died away, in seconds.
double soundingSeconds(const EffectRecipe& recipe);

// A WAV file of 16-bit samples at SAMPLE_RATE; samples beyond -1 to 1 are clipped.
std::string waveFile(const std::vector<float>& samples);

}  // namespace audio
