#include "engine/audit.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/error.h"
#include "base/weak.h"
#include "engine/audit/rules.h"

namespace audit {

PulsesAtHeight::PulsesAtHeight(const Node& scene, const Node* except) : except_(except) {
    raise(const_cast<Node&>(scene));
}

PulsesAtHeight::~PulsesAtHeight() {
    for (auto& [node, opacity, scale] : raised_) {
        if (!node) continue;
        node->setOpacity(opacity);
        node->setScale(scale.x, scale.y);
    }
}

void PulsesAtHeight::raise(Node& node) {
    if (&node == except_) return;
    const std::optional<int> height = node.pulseHeight();
    const std::optional<Vec2> grown = node.grownScale();
    const Vec2 scale(node.getScaleX(), node.getScaleY());
    const bool fades = height && *height > node.getOpacity();
    const bool goes = !fades && node.getOpacity() > 0 && node.fadesAway();
    const bool grows = grown && Action::Scaling::extent(*grown) > Action::Scaling::extent(scale);
    if (fades || goes || grows) raised_.push_back({&node, node.getOpacity(), scale});
    if (fades) node.setOpacity(*height);
    if (goes) return node.setOpacity(0);
    if (grows) node.setScale(grown->x, grown->y);
    for (Node* child : node.children()) raise(*child);
}

void Faults::add(const std::string& fault) {
    std::string named = fmt::format("{}: {}", rule_, fault);
    if (std::ranges::find(out_, named) == out_.end()) out_.push_back(std::move(named));
}

std::vector<Rule> allRules() {
    std::vector<Rule> rules;
    for (const std::span<const Rule> family :
         {wordRules(), geometryRules(), badgeRules(), tipRules(), controlRules(), screenRules(), neighbourRules(),
          cutArtRules(), contrastRules(), closeRules(), figureNoticeRules(), effectRules(), siblingButtonRules(),
          bracketWrapRules(), tabTapRules(), fingerRules(), groupsApartRules()})
        rules.insert(rules.end(), family.begin(), family.end());
    return rules;
}

std::vector<std::string> runRule(std::string_view name, const Node& node) {
    const std::vector<Rule> rules = allRules();
    const auto rule = std::ranges::find(rules, name, &Rule::name);
    if (rule == rules.end()) throw Error(fmt::format("the audit has no rule \"{}\"", name));
    const PulsesAtHeight atHeight(node);
    Scene scene(node);
    std::vector<std::string> found;
    Faults faults(found, rule->name);
    rule->check(scene, faults);
    return found;
}

}  // namespace audit

std::vector<std::string> auditScene(const Node& node, bool judgesDrawings) {
    const audit::PulsesAtHeight atHeight(node);
    audit::Scene scene(node);
    std::vector<std::string> found;
    for (const audit::Rule& rule : audit::allRules()) {
        if (rule.drawing && !judgesDrawings) continue;
        audit::Faults faults(found, rule.name);
        rule.check(scene, faults);
    }
    return found;
}
