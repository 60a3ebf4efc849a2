#pragma once

#include <optional>

#include "ui/game_color.h"

// The name colours of things that are looked up by id.
namespace GameColor {

Color GetItemColor(int type, int id);
Color GetCardQualityColor(int cardId);

void FormatItemName(int type, int id, Label text);
void FormatCardQuality(int cardId, Label text);
// By default at the colour level of the player's own hero. Gives the step to write after the name when above 0.
int FormatCardName(int cardId, Label text, std::optional<int> colorLevel = {});
void FormatWuShenName(int warGodId, Label text);

}  // namespace GameColor
