#include "engine/audit.h"

#include <algorithm>

#include "base/error.h"
#include "engine/audit/rules.h"

namespace audit {

void Faults::add(const std::string& fault) {
    std::string named = fmt::format("{}: {}", rule_, fault);
    if (std::ranges::find(out_, named) == out_.end()) out_.push_back(std::move(named));
}

std::vector<Rule> allRules() {
    std::vector<Rule> rules;
    for (const std::span<const Rule> family : {wordRules(), geometryRules(), badgeRules(), tipRules(), controlRules(),
                                               screenRules(), neighbourRules(), contrastRules()})
        rules.insert(rules.end(), family.begin(), family.end());
    return rules;
}

std::vector<std::string> runRule(std::string_view name, const Node& node) {
    const std::vector<Rule> rules = allRules();
    const auto rule = std::ranges::find(rules, name, &Rule::name);
    if (rule == rules.end()) throw Error(fmt::format("the audit has no rule \"{}\"", name));
    Scene scene(node);
    std::vector<std::string> found;
    Faults faults(found, rule->name);
    rule->check(scene, faults);
    return found;
}

}  // namespace audit

std::vector<std::string> auditScene(const Node& node, bool judgesDrawings) {
    audit::Scene scene(node);
    std::vector<std::string> found;
    for (const audit::Rule& rule : audit::allRules()) {
        if (rule.drawing && !judgesDrawings) continue;
        audit::Faults faults(found, rule.name);
        rule.check(scene, faults);
    }
    return found;
}
