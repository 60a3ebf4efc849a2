#pragma once

#include <string_view>
#include <vector>

// rest WIDTHxHEIGHT [SECONDS] [--damage] [--pictures FOLDER]: logs the veteran in, in a window of that size, and
// leaves each of a few scenes untouched for that long (5 seconds unless told): prints what each cost the processor and
// how often its frames were drawn; with --damage, also the tiles drawn again a frame, the nodes whose quads changed
// most and how many pixels of the window then differ from the frame drawn whole, which costs the processor more; with
// --pictures, saves a picture of each scene there. Gives the exit status: 2 for words it does not take.
int rest(const std::vector<std::string_view>& arguments);
