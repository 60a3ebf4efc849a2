#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/art/art.h"

// Pictures and lines of text drawn in earlier runs, kept in a folder so that a screen opened again in a later run
// reads them instead of drawing them. A picture depends only on its path, its scale, the rules and drawings of res/art,
// the fonts and the program itself, and a line on its look, the fonts and the program: the folder keeps one version
// of these, and starts afresh when any of them changes.
namespace art {

// Where pictures are kept from now on; empty keeps none.
void keepPicturesIn(const std::filesystem::path& folder);

class KeptPictures;

// Finds the folder of this version of the art, and reads what it keeps, on a thread of its own, so that the first
// picture waits for less; once the resource folders are set.
void openKeptPicturesAside();
// On the game's thread, before the pictures of a frame are drawn: the pictures kept, or nothing when none are.
KeptPictures* openKeptPictures();

// What earlier runs found of a picture drawn from the rules, by its path; on the game's thread. Only pictures that
// were drawn, and not faults, are kept, so that a fault is reported at every run.
std::optional<PictureInfo> readKeptDescription(KeptPictures* kept, std::string_view path);
void keepDescription(KeptPictures* kept, std::string_view path, const PictureInfo& info);

// These may run on any thread, several at once. A picture that cannot be read is drawn as if it had never been kept.
std::optional<Pixels> readKept(KeptPictures* kept, const Request& request);
void keep(KeptPictures* kept, const Request& request, const Pixels& pixels);
// Lines of text, kept beside the pictures by a key that names the line and its look. They are opened off the game's
// thread: until they are ready, none is read or kept.
std::optional<Pixels> readKeptLine(KeptPictures* kept, std::string_view key);
void keepLine(KeptPictures* kept, std::string_view key, const Pixels& pixels);
bool keptLinesReady(KeptPictures* kept);

}  // namespace art
