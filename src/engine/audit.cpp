#include "engine/audit.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/error.h"
#include "base/weak.h"
#include "engine/audit/rules.h"

namespace audit {

namespace {

// While it lives, every node of a scene that pulses shows as at the pulse's height, as a player sees it at its
// clearest: the scene is judged alike at whatever moment of the pulse.
class PulsesAtHeight {
public:
    explicit PulsesAtHeight(const Node& scene) { raise(const_cast<Node&>(scene)); }
    ~PulsesAtHeight() {
        for (auto& [node, opacity] : raised_) {
            if (node) node->setOpacity(opacity);
        }
    }
    PulsesAtHeight(const PulsesAtHeight&) = delete;
    PulsesAtHeight& operator=(const PulsesAtHeight&) = delete;

private:
    void raise(Node& node) {
        const std::optional<int> height = node.pulseHeight();
        if (height && *height > node.getOpacity()) {
            raised_.emplace_back(&node, node.getOpacity());
            node.setOpacity(*height);
        }
        for (Node* child : node.children()) raise(*child);
    }

    std::vector<std::pair<Weak<Node>, int>> raised_;
};

}  // namespace

void Faults::add(const std::string& fault) {
    std::string named = fmt::format("{}: {}", rule_, fault);
    if (std::ranges::find(out_, named) == out_.end()) out_.push_back(std::move(named));
}

std::vector<Rule> allRules() {
    std::vector<Rule> rules;
    for (const std::span<const Rule> family : {wordRules(), geometryRules(), badgeRules(), tipRules(), controlRules(),
                                               screenRules(), neighbourRules(), cutArtRules(), contrastRules()})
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
