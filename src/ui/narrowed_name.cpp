/*
 * Fits a text by horizontal scale first, font size second.
 */
#include "ui/narrowed_name.h"

#include <algorithm>

#include "engine/widgets/text.h"

void narrowToFit(Text& name, double room, double narrowest) {
    name.setScaleX(1);
    const double width = name.getContentSize().width;
    if (width <= room) return;
    const double narrowed = std::max(narrowest, room / width);
    name.setScaleX(narrowed);
    // Width 200, room 100: scaled to 144, then font times 100/144.
    if (width * narrowed > room) name.setFontSize(name.getFontSize() * room / (width * narrowed));
}
