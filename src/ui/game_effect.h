#pragma once

#include "engine/node.h"

// Small animations on any node. Each is a child with a fixed name, so it is added once and ends with its parent.
namespace GameEffect {

// A pointer or a bound member.
using Target = const Weak<Node>&;

// Plays the named effect as its table says, by default at the parent's middle. One that is playing is left as it is.
void SetEffect(std::string_view name, Target parent, double scale = 1, std::optional<Vec2> point = {});
void RemoveEffect(std::string_view name, Target parent);
Node* FindEffect(std::string_view name, Target parent);  // null when it is not playing there
void ShowEffect(std::string_view name, Target parent, bool on, double scale = 1, std::optional<Vec2> point = {});
std::vector<std::string> effectNames();

// A help button glows until it is first tapped; the seen mark of that name remembers the tap.
void ShowUnseenHelp(Target button, const std::string& seenMark);
void MarkHelpSeen(Target button, const std::string& seenMark);

// The red dot.
void SetCircle(Target node, double x, double y, double scale = 1);
bool HaveCircle(Target node);
void RemoveCircle(Target node);
// Adds or removes it, by default at the node's top right corner.
void ShowCircle(Target node, bool on, std::optional<Vec2> point = {}, double scale = 1);

// The green arrows that say "can be raised".
void SetArrow(Target node, double x, double y, double scale = 1);
void SetNewArrow(Target node, double x, double y, double scale = 1);
void RemoveNewArrow(Target node);

// The turning light of a box that can be opened; a negative order puts it behind the box.
void SetBoxEffect(Target node, double scale = 1, int zOrder = 0);
void RemoveBoxEffect(Target node);

// Bobbing, pulsing and bouncing. Removing one stops all of the node's actions, and leaves it as it is then.
void SetMoveEffect(Target node);
void RemoveMoveEffect(Target node);
void SetLightShadeEffect(Target node);
void RemoveLightShadeEffect(Target node);
void SetEffectElastic(Target node);
void RemoveEffectElastic(Target node);

// Clashing swords named "fight_btn_effect"; every call adds another.
void addButtonFightEffect(Target button, double scale = 1, Vec2 position = {90, 100});

}  // namespace GameEffect
