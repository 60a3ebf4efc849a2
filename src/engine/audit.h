#pragma once

#include <string>
#include <vector>

class Node;

// What a player would see as broken in a scene, one line a fault: pictures without art, keys without a text, texts
// that leave their box or panel, and controls and texts that are cut off or collide. What lies under a cover is not
// judged, nor are the collisions of a node that is `stacked`.
std::vector<std::string> auditScene(const Node& scene);

// Only the pictures without art and the keys without a text, of hidden nodes too.
std::vector<std::string> auditResources(const Node& root);
