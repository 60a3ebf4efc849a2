#pragma once

#include <string>
#include <string_view>

#include "tables/attributes.h"

class Figure;
class HeroInfo;
class ImageView;
class Node;
class Text;
struct NormalMystery;

// Small things that several pages and dialogs of hero growth share.

MainAttrs currentAttrs(const HeroInfo& hero);

// The lead hero's souls are an item type of their own.
int soulTypeOf(int heroId);
void openSoulSourcesOf(int heroId);

// Replaces whatever stands on that spot.
Figure* standHeroOn(Node& spot, const HeroInfo& hero, double scale);
// The same, small and walking to and fro; `seconds` is the time of one way.
void walkHeroOn(Node& spot, const HeroInfo& hero, double length, double seconds);
// Attack, defence or support; hidden for any other kind.
void showKindMark(ImageView& mark, int heroId);
// The name in its colour, then the joint and the step within the colour's band: "Quan Vũ +2", or "Quan Vũ+2" where
// the screen writes the step directly after the name.
void showGradedName(Text& label, const HeroInfo& hero, std::string_view joint = " +");
// The green floating line "Công +25".
void floatAttrGain(int code, double gain);
// Fades to that opacity and back, a second each way, until its actions are stopped.
void pulseOpacity(Node& node, int lowest);

bool isMysteryActive(const HeroInfo& hero, int index);
std::string mysteryImage(const NormalMystery& mystery);
// The text of `key` with the final mystery's branch, stage and step.
std::string finalMysteryText(std::string_view key, const HeroInfo& hero);
// Names the mystery that has to come before the final one.
std::string finalMysteryLockText(const HeroInfo& hero);
// Opens the final mystery, or its choice, or tells what comes first.
void enterFinalMystery(const HeroInfo& hero);
