// Writes the game's own sounds to files, to listen to them without starting the game: an effect as a WAV file, a tune
// as a MIDI file.
#include <CLI/CLI.hpp>

#include "base/error.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/audio/library.h"

namespace {

// Effects are looked up before tunes, so a name that both have gives the WAV file only. A name
// that neither has fails before anything is written for it.
void write(const std::string& name, const std::filesystem::path& folder) {
    const auto recipes = audio::readEffectRecipes();
    if (const auto recipe = recipes.find(name); recipe != recipes.end()) {
        writeFileAtomically(folder / (name + ".wav"), audio::waveFile(audio::render(recipe->second)));
    } else if (const std::optional<audio::Score> score = audio::readScore(name)) {
        writeFileAtomically(folder / (name + ".mid"), audio::midiFile(*score));
    } else {
        fail("no effect or tune \"{}\"", name);
    }
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app("Writes the game's effects as WAV files and its tunes as MIDI files");
    std::vector<std::string> names;
    std::filesystem::path folder = ".";
    app.add_option("names", names, "Effects and tunes; all of them when none is named");
    app.add_option("--to", folder, "The folder to write them to")->check(CLI::ExistingDirectory);
    // On a bad option, or when help is asked for, this macro returns from main by itself, outside
    // the try below.
    CLI11_PARSE(app, argc, argv);
    try {
        if (names.empty()) {
            // Filling the list here lets one loop serve both cases.
            for (const auto& [name, recipe] : audio::readEffectRecipes()) names.push_back(name);
            for (const std::string& name : audio::scoreNames()) names.push_back(name);
        }
        // The first failure ends the loop: files written before it stay, and later names are not
        // tried.
        for (const std::string& name : names) write(name, folder);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        printLine(error.what());
        return EXIT_FAILURE;
    }
}
