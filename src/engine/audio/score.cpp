/*
 * Turns a score into the bytes of a MIDI file with one track. Each section's lines are split into
 * phrases and the phrases into notes measured in beats; the notes become events at absolute ticks,
 * gathered in no particular order. Only when all are there does trackOf sort them and write the
 * gaps between them. Timing a score takes the same path through the sections and throws the events
 * away, so it fails on the same mistakes in sections and phrases.
 */
#include "engine/audio/score.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>

#include "base/error.h"
#include "base/strings.h"

namespace audio {
namespace {

constexpr int TICKS_PER_BEAT = 480;
// Counted from 0, so this is the channel that General MIDI calls 10.
constexpr int DRUM_CHANNEL = 9;
constexpr int ACCENT = 25;  // added to the velocity of an accented note
// Semitones from the tonic to degrees 1 to 7: degree 5 is at index 4, seven semitones up.
constexpr std::array<int, 7> MAJOR_STEPS = {0, 2, 4, 5, 7, 9, 11};

// The words of a text between blanks of any kind.
std::vector<std::string> words(std::string_view text) {
    std::vector<std::string> found;
    std::string word;
    for (const char c : text) {
        if (!std::isspace(static_cast<unsigned char>(c))) {
            word += c;
        } else if (!word.empty()) {
            found.push_back(std::move(word));
            // A string that was moved from has no promised content, so it is emptied before the
            // next word.
            word.clear();
        }
    }
    if (!word.empty()) found.push_back(std::move(word));
    return found;
}

// One token of a phrase: a note, a chord or a rest. Without marks it lasts one beat.
struct Sounded {
    std::vector<int> pitches;  // none for a rest
    double beats = 1;
    bool accent = false;
};

// A MIDI message at its absolute time, counted from the start of the score; trackOf turns the
// times into gaps.
struct Event {
    std::int64_t tick;
    int order;  // at one tick: the set-up first, then the ends of notes, then their starts
    std::string bytes;
};

// The place of a letter in LETTERS is its semitone above C, the blanks standing for the black
// keys: "Bb" is 11 - 1 = 10. The result may leave 0 to 11, as "Cb" gives -1, which still adds up
// rightly in readLine.
int pitchClass(const std::string& key) {
    static constexpr std::string_view LETTERS = "C D EF G A B";
    const std::size_t letter = key.empty() ? std::string_view::npos : LETTERS.find(key[0]);
    if (letter == std::string_view::npos || key[0] == ' ' || key.size() > 2) fail("no key \"{}\"", key);
    const int shift = key.size() == 1 ? 0 : key[1] == '#' ? 1 : key[1] == 'b' ? -1 : 99;
    if (shift == 99) fail("no key \"{}\"", key);
    return static_cast<int>(letter) + shift;
}

// The marks after a note: _ halves it, . adds half, ' and , move it an octave, ! accents it.
void readMarks(std::string_view marks, Sounded& sounded, int& octaves) {
    // Dots are gathered and applied after the loop, so the order of the marks does not matter:
    // "5_." and "5._" both last 0.75 beats.
    double dotted = 1;
    for (const char mark : marks) {
        if (mark == '_')
            sounded.beats /= 2;
        else if (mark == '.')
            dotted += 0.5;
        else if (mark == '\'')
            ++octaves;
        else if (mark == ',')
            --octaves;
        else if (mark == '!')
            sounded.accent = true;
        else
            fail("no mark '{}'", mark);
    }
    sounded.beats *= dotted;
}

// Reads accidentals, then the digit, then octave marks. With the tonic at 62, "b7," gives 62 + 11
// - 1 - 12 = 60.
int degreePitch(std::string_view degree, int tonic) {
    int accidental = 0;
    while (!degree.empty() && (degree[0] == '#' || degree[0] == 'b')) {
        accidental += degree[0] == '#' ? 1 : -1;
        degree.remove_prefix(1);
    }
    int octaves = 0;
    Sounded unused;
    const char digit = degree.empty() ? '?' : degree[0];
    if (digit < '1' || digit > '7') fail("no degree \"{}\"", degree);
    readMarks(degree.substr(1), unused, octaves);
    if (unused.beats != 1) fail("a length mark belongs after the last note of a chord");
    return tonic + MAJOR_STEPS[digit - '1'] + accidental + 12 * octaves;
}

// "5", "3'_", "6,.", "1+3+5_", "0_" (a rest): degrees of the major scale of the key.
Sounded readDegrees(std::string_view token, int tonic) {
    Sounded sounded;
    // Splits the token at its first length or accent mark; what follows holds for the whole chord.
    // "1+3+5_" becomes the chord "1+3+5" and the mark "_": three pitches that last half a beat
    // together. Octave marks stay with their own degree.
    const std::size_t marks = token.find_first_of("_.!", token.find_first_not_of("#b"));
    const std::string_view chord = token.substr(0, marks);
    int octaves = 0;
    readMarks(marks == std::string_view::npos ? "" : token.substr(marks), sounded, octaves);
    if (octaves != 0) fail("an octave mark belongs after its degree");
    if (chord == "0") return sounded;
    for (const std::string& degree : splitString(chord, '+')) sounded.pitches.push_back(degreePitch(degree, tonic));
    return sounded;
}

// "B_" or "b": a letter of the part's keys, in capitals for an accent; "0" rests.
Sounded readStroke(std::string_view token, const Instrument& part) {
    Sounded sounded;
    int octaves = 0;
    readMarks(token.substr(1), sounded, octaves);
    if (token[0] == '0') return sounded;
    std::string letter(1, token[0]);
    auto key = part.keys.find(letter);
    // The letter is tried as written first, so a key that is itself a capital strikes without the
    // accent; only the second try, in lower case, adds it.
    if (key == part.keys.end()) {
        letter[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(letter[0])));
        key = part.keys.find(letter);
        sounded.accent = true;
    }
    if (key == part.keys.end()) fail("no drum '{}'", token[0]);
    sounded.pitches.push_back(key->second + 12 * octaves);
    return sounded;
}

std::vector<Sounded> readPhrase(const std::string& text, const Instrument& part, int tonic) {
    std::vector<Sounded> notes;
    for (const std::string& token : words(text)) {
        if (token == "|") continue;
        if (token == "-") {
            if (notes.empty()) fail("a \"-\" that holds no note");
            // Adds a whole beat whatever the note's own length: "5_ -" lasts 1.5 beats. After a
            // rest it lengthens the rest.
            notes.back().beats += 1;
        } else {
            // The keys decide how the text is read, not the `drums` flag: a part with any keys is
            // read as strokes.
            notes.push_back(part.keys.empty() ? readDegrees(token, tonic) : readStroke(token, part));
        }
    }
    return notes;
}

double beatsOf(const std::vector<Sounded>& notes) {
    double beats = 0;
    for (const Sounded& note : notes) beats += note.beats;
    return beats;
}

// "a1 a2*2 b": phrase names, each perhaps repeated.
std::vector<Sounded> readLine(const Score& score, const std::string& line, const Instrument& part) {
    // The MIDI number of degree 1: octave 4 in the key of D gives 12 * 5 + 2 = 62. It depends on
    // the part, so two parts can play one phrase in different octaves.
    const int tonic = 12 * (part.octave + 1) + pitchClass(score.key);
    std::vector<Sounded> notes;
    for (const std::string& word : words(line)) {
        const std::size_t star = word.find('*');
        const std::string name = word.substr(0, star);
        const int times = star == std::string::npos ? 1 : std::stoi(word.substr(star + 1));
        const auto phrase = score.phrases.find(name);
        if (phrase == score.phrases.end()) fail("no phrase \"{}\"", name);
        std::vector<Sounded> once;
        try {
            once = readPhrase(phrase->second, part, tonic);
        } catch (const Error& error) {
            fail("phrase \"{}\": {}", name, error.what());
        }
        // The phrase is read once and copied for each repeat; a count of 0 leaves it out, though
        // it must still exist and be readable.
        for (int i = 0; i < times; ++i) notes.insert(notes.end(), once.begin(), once.end());
    }
    return notes;
}

// Callers pass absolute beats rather than lengths, so rounding does not add up over a long tune.
std::int64_t ticksOf(double beats) { return std::llround(beats * TICKS_PER_BEAT); }

std::string bytesOf(std::initializer_list<int> bytes) {
    std::string text;
    for (const int byte : bytes) text += static_cast<char>(byte);
    return text;
}

void addNotes(const std::vector<Sounded>& notes, const Instrument& part, int channel, double start,
              std::vector<Event>& events) {
    double beat = start;
    for (const Sounded& note : notes) {
        // At least 1, because MIDI takes a note's start with velocity 0 as its end.
        const int velocity = std::clamp(part.velocity + (note.accent ? ACCENT : 0), 1, 127);
        // A stroke sounds for a quarter of a beat at most; other notes leave a small gap before
        // the next, so one beat at a legato of 0.95 sounds for 456 of its 480 ticks.
        const double sounding = part.drums ? std::min(note.beats, 0.25) : note.beats * part.legato;
        for (const int pitch : note.pitches) {
            if (pitch < 0 || pitch > 127) fail("a note beyond MIDI's range");
            events.push_back({ticksOf(beat), 2, bytesOf({0x90 | channel, pitch, velocity})});
            // Order 1 puts this end before a start at the same tick; otherwise a repeated pitch
            // could be cut off as it begins.
            events.push_back({ticksOf(beat + sounding), 1, bytesOf({0x80 | channel, pitch, 0})});
        }
        beat += note.beats;
    }
}

// Gives channels in the order of the parts' names. Drum parts share one channel and the others
// skip it, which leaves room for 15 of them.
std::map<std::string, int> channelsOf(const Score& score) {
    std::map<std::string, int> channels;
    int next = 0;
    for (const auto& [name, part] : score.parts) {
        if (part.drums) {
            channels[name] = DRUM_CHANNEL;
            continue;
        }
        if (next == DRUM_CHANNEL) ++next;
        if (next > 15) fail("more parts than MIDI has channels");
        channels[name] = next++;
    }
    return channels;
}

void addSetUp(const Score& score, const std::map<std::string, int>& channels, std::vector<Event>& events) {
    // MIDI states the tempo as microseconds a beat, in three bytes with the highest first: 80
    // beats a minute give 750000, written 0B 71 B0. The lower bound keeps a tempo of 0 from
    // dividing by zero.
    const int microseconds = 60'000'000 / std::max(score.tempo, 1);
    events.push_back(
        {0, 0, bytesOf({0xFF, 0x51, 3, microseconds >> 16, (microseconds >> 8) & 0xFF, microseconds & 0xFF})});
    for (const auto& [name, part] : score.parts) {
        const int channel = channels.at(name);
        if (!part.drums) events.push_back({0, 0, bytesOf({0xC0 | channel, std::clamp(part.program, 0, 127)})});
        for (const auto& [control, value] : {std::pair{7, part.volume}, {10, part.pan}, {91, part.reverb}}) {
            events.push_back({0, 0, bytesOf({0xB0 | channel, control, std::clamp(value, 0, 127)})});
        }
    }
}

// The events of every section in turn, and the beat at which the last ends.
double addSections(const Score& score, const std::map<std::string, int>& channels, std::vector<Event>& events) {
    double start = 0;
    for (const std::string& sectionName : score.form) {
        const auto section = score.sections.find(sectionName);
        if (section == score.sections.end()) fail("no section \"{}\"", sectionName);
        std::optional<double> length;
        for (const auto& [partName, line] : section->second) {
            const auto part = score.parts.find(partName);
            if (part == score.parts.end()) fail("section \"{}\": no part \"{}\"", sectionName, partName);
            const std::vector<Sounded> notes = readLine(score, line, part->second);
            // Exact comparison works here: halves and dots give lengths that a double holds
            // without rounding. Rests count, so a part that falls silent early must write them
            // out.
            if (length && beatsOf(notes) != *length) {
                fail("section \"{}\": {} lasts {} beats where the parts before it last {}", sectionName, partName,
                     beatsOf(notes), *length);
            }
            length = beatsOf(notes);
            addNotes(notes, part->second, channels.at(partName), start, events);
        }
        // The next section starts where this one ends; a section without parts takes no time.
        start += length.value_or(0);
    }
    return start;
}

// Writes the highest byte first, as MIDI files want it.
void putNumber(std::string& file, std::uint32_t value, int bytes) {
    for (int byte = bytes - 1; byte >= 0; --byte) file += static_cast<char>(value >> (8 * byte));
}

// MIDI's variable length: seven bits a byte, the first bytes marked.
void putLength(std::string& file, std::uint32_t value) {
    // The last byte has its top bit clear, which ends the number; the loop puts the higher groups
    // before it. 480 is 3 * 128 + 96, written 83 60.
    std::string bytes(1, static_cast<char>(value & 0x7F));
    while (value >>= 7) bytes.insert(bytes.begin(), static_cast<char>(0x80 | (value & 0x7F)));
    file += bytes;
}

std::string trackOf(std::vector<Event> events, std::int64_t end) {
    // Sorted ticks keep the gaps below from being negative. The sort is stable, so events equal in
    // tick and order stay as they were added.
    std::ranges::stable_sort(
        events, [](const Event& a, const Event& b) { return std::tie(a.tick, a.order) < std::tie(b.tick, b.order); });
    std::string track;
    std::int64_t tick = 0;
    for (const Event& event : events) {
        putLength(track, static_cast<std::uint32_t>(event.tick - tick));
        track += event.bytes;
        tick = event.tick;
    }
    // The end mark waits for the last beat, so a closing rest is kept when the tune loops. With a
    // legato above 1 the last note can end later than that; the gap is then 0.
    putLength(track, static_cast<std::uint32_t>(std::max<std::int64_t>(end - tick, 0)));
    track += bytesOf({0xFF, 0x2F, 0});
    return track;
}

}  // namespace

std::string midiFile(const Score& score) {
    const std::map<std::string, int> channels = channelsOf(score);
    std::vector<Event> events;
    addSetUp(score, channels, events);
    const double beats = addSections(score, channels, events);
    const std::string track = trackOf(std::move(events), ticksOf(beats));
    std::string file = "MThd";
    // The length of the header's content: the three numbers of two bytes that follow.
    putNumber(file, 6, 4);
    putNumber(file, 0, 2);  // one track
    putNumber(file, 1, 2);
    putNumber(file, TICKS_PER_BEAT, 2);
    file += "MTrk";
    // The size stands before the content, so the track has to be complete by now.
    putNumber(file, static_cast<std::uint32_t>(track.size()), 4);
    return file + track;
}

// Beats over tempo: 16 beats at 80 a minute last 12 seconds.
double scoreSeconds(const Score& score) {
    std::vector<Event> events;
    return addSections(score, channelsOf(score), events) * 60 / std::max(score.tempo, 1);
}

}  // namespace audio
