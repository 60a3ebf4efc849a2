#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/fields.h"

// The game's tunes, written in numbered notation in res/sound/music/*.json and played as General MIDI.
namespace audio {

struct Instrument {
    int program = 0;                  // General MIDI, counted from 0
    bool drums = false;               // on the percussion channel
    int octave = 4;                   // of degree 1; middle C is in octave 4
    int velocity = 80;                // of a note, from 1 to 127
    int volume = 100, pan = 64;       // 0 to 127; 64 is the middle
    int reverb = 50;                  // 0 to 127
    double legato = 0.95;             // how much of its length a note sounds
    std::map<std::string, int> keys;  // a drum part's letters and the MIDI notes they strike
    FIELDS(program, drums, octave, velocity, volume, pan, reverb, legato, keys)
};

struct Score {
    int tempo = 80;         // beats a minute
    std::string key = "D";  // the pitch of degree 1, C to B with an optional # or b
    std::map<std::string, Instrument> parts;
    std::map<std::string, std::string> phrases;
    std::map<std::string, std::map<std::string, std::string>> sections;  // each part's phrases, by name
    std::vector<std::string> form;                                       // the sections in the order played
    FIELDS(tempo, key, parts, phrases, sections, form)
};

// A standard MIDI file of the score played once through; a loop repeats it whole. Fails, naming the phrase, on a note
// it cannot read or on a section whose parts differ in length.
std::string midiFile(const Score& score);

// How long one time through lasts.
double scoreSeconds(const Score& score);

}  // namespace audio
