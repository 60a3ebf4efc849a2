#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/weak.h"
#include "engine/geometry.h"

class Widget;
struct PreviewEnemy;

enum class TipMode {
    Press,  // its opener closes it when the finger lifts
    Click,  // it stays until it is tapped
};

// An item that stands in no table.
struct FakeItem {
    std::string name, picture;
    std::int64_t count = 0;
    std::string description = {};
};

// The first value is a plain number, the others are hundredths of a percent.
struct FurnitureAttribute {
    std::string name;
    double value = 0;
};
using FurnitureAttributes = std::vector<FurnitureAttribute>;

struct SkillTipData {
    int id = 0;
    int level = 0;
    std::optional<int> extralevel = {};
    bool isWushen = false;  // a war god's skill shows no level and no effect
};

struct CustomSkillTip {
    std::string title, description;
    std::optional<std::string> extra = {};
    Color extraColor = colors::white;
};

// The small panel that tells what something is. It opens beside a point of the world, or in the middle without one.
namespace CardInfoTip {

using Point = std::optional<Vec2>;

void showHero(int heroId, TipMode mode, Point point = {});
void showItem(int type, int id, TipMode mode, Point point = {}, std::optional<std::string> description = {});
void showFakeItem(const FakeItem& item, Point point = {});
void showHomeItem(int type, int id, TipMode mode, Point point = {}, const FurnitureAttributes& attributes = {});
void showMonster(const PreviewEnemy& enemy, TipMode mode, Point point = {});
void showHorse(Point point = {});
void showSkill(const SkillTipData& skill, TipMode mode, Point point = {});
void showCustomSkill(TipMode mode, Point point, const CustomSkillTip& tip);
void showText(std::string_view text, TipMode mode = TipMode::Click);  // rules and help
// Rules and help that leave the button that opened them in view: under it, or over it where there is no room.
void showText(std::string_view text, const Widget& opener);
void showfashionItem(int type, int id, TipMode mode);
void close();  // the latest

// These wire a widget to a tip: `open` gets the mode and the widget's middle.
using Opener = std::function<void(TipMode, Vec2)>;
void showWhileHeld(const Weak<Widget>& widget, Opener open);
void showOnTap(const Weak<Widget>& widget, Opener open);
void showOnHold(const Weak<Widget>& widget, Opener open);  // while held; on a tap in the TV build

}  // namespace CardInfoTip
