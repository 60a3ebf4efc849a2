#include "engine/audit.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/error.h"
#include "base/weak.h"
#include "engine/audit/rules.h"

namespace audit {

namespace {

// While it lives, every node of a scene that pulses shows as at the pulse's height, and every one that grows, in a
// pulse or on its way in, at its full size, as a player sees it at its clearest: the scene is judged alike at whatever
// moment of the pulse or the entrance. One that fades away, as clouds that part over a map, is judged as gone, as the
// screen stands once it has passed.
class PulsesAtHeight {
public:
    explicit PulsesAtHeight(const Node& scene) { raise(const_cast<Node&>(scene)); }
    ~PulsesAtHeight() {
        for (auto& [node, opacity, scale] : raised_) {
            if (!node) continue;
            node->setOpacity(opacity);
            node->setScale(scale.x, scale.y);
        }
    }
    PulsesAtHeight(const PulsesAtHeight&) = delete;
    PulsesAtHeight& operator=(const PulsesAtHeight&) = delete;

private:
    struct Raised {
        Weak<Node> node;
        int opacity;
        Vec2 scale;
    };

    void raise(Node& node) {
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

    std::vector<Raised> raised_;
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
