#pragma once

#include <fmt/core.h>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audit/survey.h"

namespace audit {

// Where a rule tells its faults: each names its rule, and each is told once.
class Faults {
public:
    Faults(std::vector<std::string>& out, std::string_view rule) : out_(out), rule_(rule) {}

    template <class... Args>
    void operator()(fmt::format_string<Args...> format, Args&&... arguments) {
        add(fmt::format(format, std::forward<Args>(arguments)...));
    }

    void add(const std::string& fault);

private:
    std::vector<std::string>& out_;
    std::string_view rule_;
};

// A shown node, with its box in world coordinates, as the rules of controls and pictures see it: sprites too.
struct Shown {
    const Node* node;
    const Widget* widget;  // null for a node that only draws, as a sprite
    Rect box;
    Rect shown;  // what clipping leaves of the box
};

// What the rules read of one scene, each part found once.
class Scene {
public:
    explicit Scene(const Node& node) : node(node), survey(node) {}

    // Every shown node from the topmost cover up, sprites too.
    const std::vector<Shown>& onTop();

    const Node& node;
    const Survey survey;

private:
    std::optional<std::vector<Shown>> onTop_;
};

enum class Family { Words, Geometry, Badges, Tips, Contrast, Controls, Screens, Neighbours };

// The signs that the screen of a list shows of its own at its ends, as `hidden-past-end` counts them.
std::vector<const Seen*> screenSignsOfLists(const Survey& survey);

struct Rule {
    std::string_view name;  // as each of its faults begins
    Family family;
    bool drawing;  // it judges a drawing of the scene, and so the window's own size only
    void (*check)(Scene&, Faults&);
};

// The rules of each family, each table beside its checks.
std::span<const Rule> wordRules();
std::span<const Rule> geometryRules();
std::span<const Rule> badgeRules();
std::span<const Rule> tipRules();
bool isWithinTip(const Node& node);     // a tutorial tip, or what it holds
bool isWithinSpeech(const Node& node);  // a speech bubble (`auditAsSpeech`), or what it holds
std::span<const Rule> contrastRules();
std::span<const Rule> controlRules();
std::span<const Rule> screenRules();
std::span<const Rule> neighbourRules();
std::span<const Rule> cutArtRules();
std::span<const Rule> closeRules();
std::span<const Rule> figureNoticeRules();

// Has `judgeNoticePops` judge `notice` at the end of the frame that shows it.
void judgeAtPop(const Node& notice);
std::span<const Rule> effectRules();
std::span<const Rule> siblingButtonRules();
std::span<const Rule> bracketWrapRules();
std::span<const Rule> tabTapRules();
std::span<const Rule> fingerRules();
std::span<const Rule> fingerMarkRules();
std::span<const Rule> groupsApartRules();
std::span<const Rule> markRules();
std::span<const Rule> widenedTipRules();
std::span<const Rule> hungTipRules();
// The control that a tip hung from it opens (`auditAsHungFrom`): null for a node that is no such tip, or whose opener
// has gone.
const Node* openerOfHungTip(const Node& tip);
// Of those, one that its screen's layout places (`auditAsRulesOver`).
bool isLaidOutTip(const Node& tip);
// A tip hung from its opener stands against it: under or over it, across from some of it, or beside it, level with
// some of it; in world coordinates.
bool standsAgainst(const Rect& tip, const Rect& opener);
std::span<const Rule> barRules();
std::span<const Rule> noticeCoverRules();
std::span<const Rule> tipBorderRules();
std::span<const Rule> controlOverIconRules();
std::span<const Rule> borderWordRules();
std::span<const Rule> rimWordRules();
std::span<const Rule> scrollSignRules();
std::span<const Rule> noticeRibbonRules();
std::span<const Rule> walkerRules();
std::span<const Rule> keptClearRules();
std::span<const Rule> marqueeRules();
std::span<const Rule> loneWordRules();
bool isWithinKeptClear(const Node& node);  // a panel that stands clear of what it covers, or what it holds

// Whether the node is, or lies within, a copy laid over what it copies (`auditAsCopyOf`): its words are those of
// what lies under it.
bool isWithinCopy(const Node& node);
// How much of the figures a floating notice has room to keep clear of, as the game places notices: all of them; or,
// a lone notice, the figures and all of those who walk about the screen but their legs, before which it then passes;
// or none.
enum class FiguresKept { None, AboveWalkersLegs, Whole };
// What the audit judges of a floating notice, in world coordinates: the most of it that the window has room to keep
// clear of what a player reads, of the frames' edges, of the notices of other kinds and, where it can, of the
// figures, as the game places notices: what it darkens and what it draws, at the size that it popped in at
// (`auditAsPoppingIn`) and with the faint ends of its ground where there is room for that, and less where there is
// not; none where there is no room for it anywhere.
struct NoticeBoxes {
    Rect darkened;
    Rect drawn;  // what it keeps off the frames' edges: what it darkens, or that and its faint ends
    FiguresKept figures;
};
std::optional<NoticeBoxes> judgedNotice(const Survey& survey, const Seen& notice);
inline constexpr double noticeMargin = 4;  // design points that the game keeps round its notices, where it has room
// In world coordinates, what floating notices keep clear of, but for the figures: what a player reads, the frames'
// edges, the title ribbons, the words that a cover dims and what the game keeps them off.
std::vector<Rect> noticesKeptOff(const Survey& survey);

// `box`, in world coordinates, of the notice whose words are `words`, at the size that it popped in at
// (`auditAsPoppingIn`), about its node's place; as it stands, for a notice that did not pop in.
Rect poppedBox(const Widget& words, const Rect& box);

// Every rule, in the order that they judge a scene.
std::vector<Rule> allRules();

// The faults that one rule finds in a scene, for its tests; an unknown name is an error.
std::vector<std::string> runRule(std::string_view name, const Node& scene);

}  // namespace audit
