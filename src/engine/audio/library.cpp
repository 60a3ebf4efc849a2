/*
 * Finds sound descriptions among the resources and decodes them: effects are gathered from a whole
 * folder into one map, while a tune is looked up by name when asked for. Errors raised while a
 * file is read or decoded are raised again with its path in front.
 */
#include "engine/audio/library.h"

#include <filesystem>

#include "base/binding.h"
#include "base/error.h"
#include "base/files.h"
#include "base/json.h"

namespace audio {
namespace {

constexpr std::string_view EFFECTS = "sound/effects";
constexpr std::string_view MUSIC = "sound/music";
constexpr int MOST_LIKES = 4;  // a tune like a tune like ... a tune

std::string musicPath(std::string_view name) { return fmt::format("{}/{}.json", MUSIC, name); }

}  // namespace

std::map<std::string, EffectRecipe> readEffectRecipes() {
    std::map<std::string, EffectRecipe> recipes;
    for (const std::string& file : listResources(EFFECTS, ".json")) {
        try {
            std::map<std::string, EffectRecipe> read;
            decodeInto(readJsonResource(file), read);
            // merge leaves an entry behind when its name is already taken, so of two files that
            // define one effect the first listed wins.
            recipes.merge(read);
        } catch (const Error& error) {
            fail("{}: {}", file, error.what());
        }
    }
    return recipes;
}

std::optional<Score> readScore(std::string_view name) {
    std::string path = musicPath(name);
    for (int likes = 0; findResource(path); ++likes) {
        try {
            const Value content = readJsonResource(path);
            // At most four `like`s are followed; the fifth file is decoded as it stands, so tunes
            // that name each other cannot loop for ever.
            if (content["like"].isText() && likes < MOST_LIKES) {
                path = musicPath(content["like"].text());
                continue;
            }
            Score score;
            decodeInto(content, score);
            return score;
        } catch (const Error& error) {
            fail("{}: {}", path, error.what());
        }
    }
    return std::nullopt;
}

std::vector<std::string> scoreNames() {
    std::vector<std::string> names;
    for (const std::string& file : listResources(MUSIC, ".json")) names.push_back(std::filesystem::path(file).stem());
    return names;
}

}  // namespace audio
