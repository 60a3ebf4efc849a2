#include "engine/audit.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "base/error.h"
#include "base/state.h"
#include "base/weak.h"
#include "engine/audit/rules.h"
#include "engine/director.h"

namespace audit {
namespace {

struct Slides {
    std::vector<std::pair<Weak<const Node>, Vec2>> nodes;  // the node, then where it comes to rest
};

// Where a node that slides in comes to rest, while it is on its way.
std::optional<Vec2> restingPlace(const Node& node) {
    if (node.getNumberOfRunningActions() == 0) return std::nullopt;
    const auto& nodes = state<Slides>().nodes;
    const auto slide = std::ranges::find_if(nodes, [&](const auto& each) { return each.first == &node; });
    if (slide == nodes.end() || slide->second == node.getPosition()) return std::nullopt;
    return slide->second;
}

// A notice is judged once its pop has played, in its place among the screens as they stand then, at its popped size.
constexpr double POP_SECONDS = 0.3;

struct NoticePops {
    struct Waiting {
        Weak<const Node> notice;
        std::optional<double> shownAt;  // by the director's clock, once seen shown after a frame
    };
    std::vector<Waiting> waiting;  // not judged yet
    std::vector<std::string> faults;
};

}  // namespace

void judgeAtPop(const Node& notice) {
    auto& waiting = state<NoticePops>().waiting;
    std::erase_if(waiting, [](const auto& each) { return !each.notice; });  // where nobody judges, as in play
    waiting.push_back({&notice, std::nullopt});
}

PulsesAtHeight::PulsesAtHeight(const Node& scene, const Node* except) : except_(except) {
    raise(const_cast<Node&>(scene));
}

PulsesAtHeight::~PulsesAtHeight() {
    for (auto& [node, opacity, scale, position] : raised_) {
        if (!node) continue;
        node->setOpacity(opacity);
        node->setScale(scale.x, scale.y);
        node->setPosition(position);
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
    // Every scale that its actions bring it to is smaller than now: it shrinks in to its size, as a mark that comes in
    // large, and shows at the largest of them once it is in.
    const bool settles = grown && Action::Scaling::extent(*grown) < Action::Scaling::extent(scale);
    const std::optional<Vec2> rest = restingPlace(node);
    if (fades || goes || grows || settles || rest)
        raised_.push_back({&node, node.getOpacity(), scale, node.getPosition()});
    if (fades) node.setOpacity(*height);
    if (goes) return node.setOpacity(0);
    if (grows || settles) node.setScale(grown->x, grown->y);
    if (rest) node.setPosition(*rest);
    for (Node* child : node.children()) raise(*child);
}

void Faults::add(const std::string& fault) {
    std::string named = fmt::format("{}: {}", rule_, fault);
    if (std::ranges::find(out_, named) == out_.end()) out_.push_back(std::move(named));
}

std::vector<Rule> allRules() {
    std::vector<Rule> rules;
    for (const std::span<const Rule> family :
         {wordRules(),          geometryRules(),    badgeRules(),        tipRules(),
          controlRules(),       screenRules(),      neighbourRules(),    cutArtRules(),
          contrastRules(),      closeRules(),       figureNoticeRules(), effectRules(),
          siblingButtonRules(), bracketWrapRules(), tabTapRules(),       fingerRules(),
          groupsApartRules(),   markRules(),        widenedTipRules(),   barRules(),
          fingerMarkRules(),    noticeCoverRules(), tipBorderRules(),    controlOverIconRules(),
          borderWordRules(),    scrollSignRules(),  noticeRibbonRules(), rimWordRules(),
          walkerRules(),        hungTipRules(),     keptClearRules(),    marqueeRules(),
          loneWordRules()})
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

void auditAsSlidingTo(const Node& node, Vec2 place) {
    auto& nodes = state<audit::Slides>().nodes;
    std::erase_if(nodes, [&](const auto& each) { return !each.first || each.first == &node; });
    nodes.emplace_back(&node, place);
}

namespace audit {
namespace {

// Whether a notice waiting to be judged has played its pop; one gone, or never shown, is dropped.
bool hasPopped(NoticePops::Waiting& each) {
    if (!each.notice) return false;
    if (!each.shownAt && each.notice->isShown()) each.shownAt = director::elapsed();
    return each.shownAt && director::elapsed() - *each.shownAt >= POP_SECONDS - 1e-9;
}

std::vector<std::string> noticeFaults(const Node& node) {
    const PulsesAtHeight atHeight(node);
    Scene scene(node);
    std::vector<std::string> found;
    for (const Rule& rule : allRules()) {
        if (!rule.name.starts_with("notice")) continue;
        Faults faults(found, rule.name);
        rule.check(scene, faults);
    }
    return found;
}

}  // namespace
}  // namespace audit

void judgeNoticePops(const Node& node) {
    auto& pops = state<audit::NoticePops>();
    bool popped = false;
    std::erase_if(pops.waiting, [&](auto& each) {
        const bool judged = audit::hasPopped(each);
        popped = popped || judged;
        return judged || !each.notice;
    });
    if (!popped) return;
    for (std::string& fault : audit::noticeFaults(node)) {
        if (std::ranges::find(pops.faults, fault) == pops.faults.end()) pops.faults.push_back(std::move(fault));
    }
}

std::vector<std::string> takeFaultsAtPops() { return std::exchange(state<audit::NoticePops>().faults, {}); }

std::vector<std::string> auditScene(const Node& node, bool ownSize) {
    const audit::PulsesAtHeight atHeight(node);
    audit::Scene scene(node);
    std::vector<std::string> found;
    for (const audit::Rule& rule : audit::allRules()) {
        if (rule.drawing && !ownSize) continue;
        audit::Faults faults(found, rule.name);
        rule.check(scene, faults);
    }
    return found;
}
