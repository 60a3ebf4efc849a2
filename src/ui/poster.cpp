/*
 * Sets the plain drawing first, since the height and the width to compare are read from it, and
 * asks for a sized one only where the widths differ by a point or more.
 */
#include "ui/poster.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/widgets/image_view.h"

void drawPosterAtWidth(ImageView& poster, double width) {
    const std::string_view path = poster.getPicture().path();
    if (path.empty()) return;
    // Cuts at the query or the extension, whichever comes first, so "a.png" and "a?size=9,9" both
    // give "a".
    const std::string drawing(path.substr(0, std::min(path.find('?'), path.find(".png"))));
    poster.setImage(drawing + ".png");
    const double height = poster.getContentSize().height;
    if (std::abs(poster.getPicture().size().width - width) < 1) return;
    poster.setImage(fmt::format("{}?size={},{}", drawing, std::lround(width), std::lround(height)));
}
