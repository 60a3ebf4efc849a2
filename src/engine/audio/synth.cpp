/*
 * Computes sound effects sample by sample and packs samples as a WAVE file. A recipe's voices are
 * each spread into notes, and every note is added into one shared buffer, so overlapping sounds
 * mix. Echo, overall gain and a short closing fade then work on the finished mix, in that order.
 * Samples may pass beyond -1 to 1 until waveFile clamps them.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "base/error.h"

namespace audio {
namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
constexpr double THOUSANDTH = 6.907755;  // -ln(0.001): a decay's fall
constexpr double END_FADE_SECONDS = 0.005;
constexpr int FILTER_STEP = 16;  // samples between two settings of a sliding filter

// The same noise for the same recipe, so that a sound is the same at every run.
class Noise {
public:
    // The multiplier is odd, so different seeds start from different states; unsigned overflow
    // simply wraps.
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        // Uses the upper 24 bits, as the low bits of such a generator repeat after short cycles.
        // Dividing by 2^23 gives 0 to just under 2, hence a result from -1 to just under 1.
        return static_cast<double>(state_ >> 8) / (1 << 23) - 1;
    }

private:
    std::uint32_t state_;
};

// A biquad of the usual cookbook forms.
class Biquad {
public:
    Biquad(const std::string& type, double q) : type_(type), q_(q) {
        // Checked here so that the last branch of tune can only mean a bandpass.
        if (type != "lowpass" && type != "highpass" && type != "bandpass") fail("no filter \"{}\"", type);
    }

    // Sets the coefficients but leaves the past samples alone, so a filter can slide while it
    // sounds. The upper limit stays below half the sample rate, beyond which no frequency can be
    // represented.
    void tune(double hz) {
        const double w = TWO_PI * std::clamp(hz, 20.0, 0.45 * SAMPLE_RATE) / SAMPLE_RATE;
        const double alpha = std::sin(w) / (2 * q_), cosine = std::cos(w), a0 = 1 + alpha;
        if (type_ == "lowpass") {
            b0_ = b2_ = (1 - cosine) / 2 / a0, b1_ = (1 - cosine) / a0;
        } else if (type_ == "highpass") {
            b0_ = b2_ = (1 + cosine) / 2 / a0, b1_ = -(1 + cosine) / a0;
        } else {
            b0_ = alpha / a0, b1_ = 0, b2_ = -alpha / a0;
        }
        a1_ = -2 * cosine / a0, a2_ = (1 - alpha) / a0;
    }

    double operator()(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    std::string type_;
    double q_;
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// A plucked string: a burst of noise that circles a delay as long as one period, softened on each turn.
class Pluck {
public:
    // The line holds one period, and at least two samples so that each has a different neighbour.
    // Damping from 0 to 1 moves the blend from 0.1 to 0.5, an even average, and what is kept on
    // each turn from 0.9995 to 0.9915.
    Pluck(double hz, double damping, Noise& noise)
        : line_(std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(SAMPLE_RATE / hz)))),
          blend_(0.1 + 0.4 * std::clamp(damping, 0.0, 1.0)),
          keep_(0.9995 - 0.008 * std::clamp(damping, 0.0, 1.0)) {
        double previous = 0;
        for (double& sample : line_) sample = previous = 0.5 * (previous + noise.next());  // a softer strike
    }

    double next() {
        const std::size_t following = (index_ + 1) % line_.size();
        const double out = line_[index_];
        // The sample just played goes back mixed with its neighbour, to be heard one period later;
        // the mixing wears down high tones first.
        line_[index_] = keep_ * ((1 - blend_) * out + blend_ * line_[following]);
        index_ = following;
        return out;
    }

private:
    std::vector<double> line_;
    double blend_, keep_;
    std::size_t index_ = 0;
};

// The phase counts whole cycles and may grow without limit, as only its fraction is used. Each
// wave runs between -1 and 1. Noise and plucked strings are handled in addNote and do not come
// here.
double waveAt(const std::string& wave, double phase) {
    const double cycle = phase - std::floor(phase);
    if (wave == "sine") return std::sin(TWO_PI * cycle);
    if (wave == "triangle") return 1 - 4 * std::abs(cycle - 0.5);
    if (wave == "square") return cycle < 0.5 ? 1 : -1;
    if (wave == "saw") return 2 * cycle - 1;
    fail("no wave \"{}\"", wave);
}

// One note with its voice's numbers worked out; a `to` of 0 means that the pitch does not slide.
struct Note {
    double start, hz, to, gain;
};

double noteSeconds(const Voice& voice) { return voice.attack + voice.hold + voice.decay; }

std::vector<Note> notesOf(const Voice& voice) {
    const int count = voice.notes.empty() ? std::max(voice.count, 0) : static_cast<int>(voice.notes.size());
    std::vector<Note> notes;
    for (int i = 0; i < count; ++i) {
        // Listed notes give their own semitones; otherwise they climb by equal steps. With a step
        // of 12 and 440 Hz the second note is at 880. The slide's target moves by the same ratio,
        // so each note slides over the same interval.
        const double semitones = voice.notes.empty() ? i * voice.step : voice.notes[i];
        const double ratio = std::exp2(semitones / 12);
        notes.push_back({voice.at + i * voice.every, voice.hz * ratio, voice.to > 0 ? voice.to * ratio : 0,
                         voice.gain * std::pow(voice.fade, i)});
    }
    return notes;
}

// Rises in a straight line, holds at 1, then falls. An attack of 0 skips the first branch and so
// its division.
double envelope(const Voice& voice, double t, double decay) {
    if (t < voice.attack) return t / voice.attack;
    if (t < voice.attack + voice.hold) return 1;
    // Falls to a thousandth, less that thousandth so that it ends at nothing rather than with a click.
    const double falling = std::exp(-THOUSANDTH * (t - voice.attack - voice.hold) / decay);
    // Dividing by 0.999 makes the fall start from exactly 1. The lower bound keeps a tone silent
    // once its decay is over, as higher partials end before their note does.
    return std::max(0.0, (falling - 0.001) / 0.999);
}

// The tones of one sample, each with its own decay: the higher a tone, the sooner it dies.
double toneAt(const Voice& voice, double phase, double t) {
    if (voice.partials.empty()) return waveAt(voice.wave, phase);
    double sum = 0;
    for (const auto& [ratio, gain] : voice.partials) {
        // A partial at 4 times the pitch gets half the decay; those at or below the pitch keep all
        // of it.
        const double decay = voice.decay * std::min(1.0, 1 / std::sqrt(ratio));
        sum += gain * waveAt(voice.wave, phase * ratio) * envelope(voice, t, decay);
    }
    return sum;
}

void addNote(const Voice& voice, const Note& note, Noise& noise, std::vector<float>& out) {
    const double seconds = noteSeconds(voice);
    const auto first = static_cast<std::size_t>(std::lround(note.start * SAMPLE_RATE));
    const auto length = static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE));
    std::optional<Biquad> filter;
    if (voice.filter) filter.emplace(voice.filter->type, voice.filter->q);
    std::optional<Pluck> pluck;
    if (voice.wave == "pluck") pluck.emplace(note.hz, voice.damping, noise);
    // Scales the tanh so that a sample of 1 still comes out as 1, however strong the drive.
    const double driveScale = voice.drive > 0 ? 1 / std::tanh(voice.drive) : 1;
    double phase = 0;
    // A note that runs past the end of the buffer is cut there.
    for (std::size_t i = 0; i < length && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / SAMPLE_RATE, along = t / seconds;
        // Holds at the first sample too, so the filter is tuned before it is used.
        if (filter && i % FILTER_STEP == 0) {
            const Filter& shape = *voice.filter;
            filter->tune(shape.to > 0 ? shape.hz * std::pow(shape.to / shape.hz, along) : shape.hz);
        }
        // Slides by equal ratios in equal times: from 400 to 100 Hz it passes 200 halfway.
        double hz = note.to > 0 ? note.hz * std::pow(note.to / note.hz, along) : note.hz;
        if (voice.vibrato > 0) hz *= std::exp2(voice.vibrato / 12 * std::sin(TWO_PI * voice.vibratoHz * t));
        // Summing the phase keeps the wave unbroken while the pitch moves; a plucked string
        // ignores it and stays at the pitch it began with.
        phase += hz / SAMPLE_RATE;
        double sample = pluck ? pluck->next() : voice.wave == "noise" ? noise.next() : toneAt(voice, phase, t);
        if (filter) sample = (*filter)(sample);
        // Partials already carry their own envelopes from toneAt. Drive comes after this, so a
        // note distorts less as it fades.
        if (voice.partials.empty()) sample *= envelope(voice, t, voice.decay);
        if (voice.drive > 0) sample = std::tanh(voice.drive * sample) * driveScale;
        out[first + i] += static_cast<float>(note.gain * sample);
    }
}

void addEcho(const EffectRecipe& recipe, std::vector<float>& out) {
    const auto delay = static_cast<std::size_t>(std::lround(recipe.echo * SAMPLE_RATE));
    if (delay == 0 || recipe.echoGain <= 0) return;
    // Reads samples that may already hold an echo, so echoes repeat: a gain of 0.5 gives 0.5,
    // 0.25, 0.125. They end with the buffer, which does not grow.
    for (std::size_t i = delay; i < out.size(); ++i) out[i] += static_cast<float>(recipe.echoGain) * out[i - delay];
}

void fadeEnd(std::vector<float>& out) {
    const std::size_t fade = std::min<std::size_t>(out.size(), END_FADE_SECONDS * SAMPLE_RATE);
    // Runs backwards from the last sample, which becomes 0.
    for (std::size_t i = 0; i < fade; ++i) out[out.size() - 1 - i] *= static_cast<float>(i) / fade;
}

void put(std::string& file, std::uint32_t value, int bytes) {
    for (int byte = 0; byte < bytes; ++byte) file += static_cast<char>(value >> (8 * byte));
}

}  // namespace

std::vector<float> render(const EffectRecipe& recipe) {
    std::vector<float> out(static_cast<std::size_t>(std::lround(recipe.seconds * SAMPLE_RATE)));
    std::uint32_t seed = 0;
    for (const Voice& voice : recipe.voices) {
        // One generator for a voice, so its notes get different stretches of noise. The seed is
        // the voice's place in the recipe; moving a voice changes its noise.
        Noise noise(++seed);
        for (const Note& note : notesOf(voice)) addNote(voice, note, noise, out);
    }
    addEcho(recipe, out);
    for (float& sample : out) sample *= static_cast<float>(recipe.gain);
    fadeEnd(out);
    return out;
}

// When the last note ends, worked out without rendering; the echo and the recipe's own length are
// not considered.
double soundingSeconds(const EffectRecipe& recipe) {
    double end = 0;
    for (const Voice& voice : recipe.voices) {
        for (const Note& note : notesOf(voice)) end = std::max(end, note.start + noteSeconds(voice));
    }
    return end;
}

std::string waveFile(const std::vector<float>& samples) {
    const auto bytes = static_cast<std::uint32_t>(2 * samples.size());
    std::string file = "RIFF";
    // The size of all that follows this number: 36 bytes of header, then the samples.
    put(file, 36 + bytes, 4);
    file += "WAVEfmt ";
    put(file, 16, 4);
    put(file, 1, 2);  // whole numbers
    put(file, 1, 2);  // one channel
    put(file, SAMPLE_RATE, 4);
    put(file, 2 * SAMPLE_RATE, 4);
    put(file, 2, 2);
    put(file, 16, 2);
    file += "data";
    put(file, bytes, 4);
    for (const float sample : samples) {
        // Clamping makes loud samples flatten instead of wrapping round to the other sign.
        // Negative values are stored in two's complement: -0.5 becomes -16384, written 00 C0.
        put(file, static_cast<std::uint16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767)), 2);
    }
    return file;
}

}  // namespace audio
