// Draws pictures side by side, to look at art rules without starting the game.
#include <CLI/CLI.hpp>
#include <utility>

#include "base/error.h"
#include "base/state.h"
#include "engine/art/codec.h"
#include "engine/art/pixels.h"
#include "engine/art/recipe.h"

namespace {

constexpr int sheetWidth = 1600;
constexpr int gap = 8;
constexpr int labelSize = 11;

// A path that ends in "*" stands for all rules that begin so and have no wildcard.
std::vector<std::string> expanded(const std::vector<std::string>& paths) {
    std::vector<std::string> result;
    for (const std::string& path : paths) {
        if (!path.ends_with('*')) result.push_back(path);
        for (const std::string& name : path.ends_with('*') ? art::ruleNames() : std::vector<std::string>()) {
            // The star is cut off before comparing, so a lone "*" takes every plain name, and a
            // beginning that fits no rule adds nothing.
            const bool plain = name.find_first_of("*#") == name.npos;
            if (plain && name.starts_with(path.substr(0, path.size() - 1))) result.push_back(name);
        }
    }
    return result;
}

art::Pixels labelled(const std::string& path, float scale) {
    const art::Pixels picture = art::render(path, scale);
    // The label starts after the last slash that comes before any "?", so "theme/button?w=2/3"
    // gives "button?w=2/3". Without a slash, rfind returns npos and adding 1 wraps to 0, which
    // keeps the whole path.
    const art::Pixels label = art::rasteriseCaption(path.substr(path.rfind('/', path.find('?')) + 1), labelSize);
    // A label widens the cell to 100 pixels at most: a 240-pixel label under a 40-pixel picture
    // gives a cell 100 wide.
    art::Pixels cell =
        art::blankPixels(std::max(picture.width, std::min(label.width, 100)), picture.height + label.height);
    art::paste(cell, picture, 0, 0);
    art::paste(cell, label, 0, picture.height);
    return cell;
}

// Places the cells first and pastes them in a second pass, because the sheet's height is known
// only after the last row.
art::Pixels sheetOf(const std::vector<std::string>& paths, float scale) {
    std::vector<std::tuple<art::Pixels, int, int>> cells;
    int x = gap, y = gap, bottom = 0;
    for (const std::string& path : paths) {
        art::Pixels cell = labelled(path, scale);
        // Wraps only if the row already holds a cell, so one wider than the sheet leaves no empty
        // row above it. With cells 700 wide, x runs 8, 716, 1424, and the third cell moves to a
        // new row.
        if (x > gap && x + cell.width > sheetWidth) x = gap, y = bottom;
        bottom = std::max(bottom, y + cell.height + gap);
        const int left = std::exchange(x, x + cell.width + gap);
        cells.emplace_back(std::move(cell), left, y);
    }
    art::Pixels sheet = art::blankPixels(sheetWidth, bottom, {84, 88, 96, 255});
    for (const auto& [cell, left, top] : cells) art::paste(sheet, cell, left, top);
    return sheet;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App options("Draws pictures side by side");
    std::string file;
    std::vector<std::string> paths;
    float scale = 1;
    options.add_option("file", file, "The PNG to write")->required();
    options.add_option("paths", paths, "Picture paths, or beginnings such as 'theme/*'")->required();
    options.add_option("--scale", scale, "Pixels a point");
    CLI11_PARSE(options, argc, argv);
    const bool saved = guarded([&] { art::savePng(sheetOf(expanded(paths), scale), file); });
    destroyAllState();
    return saved ? 0 : 1;
}
