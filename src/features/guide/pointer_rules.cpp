#include <fmt/format.h>

#include "base/lists.h"
#include "base/log.h"
#include "base/number.h"
#include "engine/scheduler.h"
#include "engine/widgets/widget.h"
#include "features/guide/guide_frame.h"
#include "features/guide/guide_manager.h"
#include "net/protocol_call.h"
#include "net/send_message.h"
#include "player/currency.h"
#include "player/heros.h"
#include "protocol/jump_ids.h"
#include "routes/city.h"
#include "routes/pet.h"
#include "routes/team.h"
#include "rules/badges/heroes.h"
#include "rules/pets.h"
#include "ui/layers.h"
#include "ui/ui_manager.h"
#include "widgets/team_editor/common_edit_layer.h"
#include "widgets/team_editor/edit_cells.h"

// What pointer steps look for before they point, and what some of them do in place of the button's own action.
namespace {

constexpr double REPLY_PATIENCE_SECONDS = 2 * DEFAULT_WAIT_SECONDS;
constexpr double OPENED_POLL_SECONDS = 0.1;

using PreCheck = bool (*)(std::string_view value);

bool canRaiseColour(std::string_view value) {
    if (value == "leader") {
        const auto lead = qxdata::Heros().getLeadHero();
        return lead && isHeroCanUpgrateColor(lead->getID());
    }
    return isHeroCanUpgrateColor(static_cast<int>(parseNumber(value).value_or(0)));
}

bool hasDiamonds(std::string_view value) { return qxdata::Currency().getYuanBao() >= parseNumber(value).value_or(0); }

// GuideCheck: a key and the test of its value.
constexpr std::pair<std::string_view, PreCheck> GuideCheck[] = {
    {"hero_upgrade_color", canRaiseColour},
    {"yuanbao_reach", hasDiamonds},
};

bool passes(std::string_view check) {
    const auto comma = check.find(',');
    const std::string_view key = check.substr(0, comma);
    const std::string_view value = comma == std::string_view::npos ? "" : check.substr(comma + 1);
    for (const auto& [name, test] : GuideCheck) {
        if (name == key) return test(value);
    }
    return true;
}

// Depth first, each node before its children.
Widget* findByNames(Node& node, std::string_view parent, std::string_view name) {
    for (Node* child : node.children()) {
        if (child->getName() == name && node.getName() == parent) {
            if (auto* widget = dynamic_cast<Widget*>(child)) return widget;
        }
        if (Widget* found = findByNames(*child, parent, name)) return found;
    }
    return nullptr;
}

void fightAtOnce() { routes::team::fightStageAtOnce(); }
void backToCity() { routes::city::jumpToUI(JUMP_TYPE_MAIN); }

void showTutorialPet() {
    if (helper::UIManager::getLayer("strength_layer")) {
        helper::UIManager::closeLayer("strength_layer");
        routes::pet::openPetList();
    }
    if (helper::UIManager::getLayer("pet_list_layer")) routes::pet::showTutorialPet();
}

struct Override {
    GuidePosition at;
    void (*action)();
    bool replacesButton = true;
};

constexpr Override OVERRIDES[] = {
    {{1, 6}, fightAtOnce},       {{2, 5}, fightAtOnce},
    {{3, 8}, backToCity},        {{4, 13}, backToCity},
    {{4, 19}, fightAtOnce},      {{5, 15}, backToCity},
    {{12, 22}, backToCity},      {{42, 3}, rules::_guideEggCallback, false},
    {{42, 11}, showTutorialPet}, {{42, 13}, backToCity},
};

// Every material of the lead hero's next colour is inlaid: nothing is left for the lesson's inlay to take.
bool leadHasInlaidAll() {
    const auto lead = qxdata::Heros().getLeadHero();
    return lead && !contains(lead->GetUpgradeColor(), 0);
}

// A step that asks for what a player did before he left the lesson, met with it done, goes on as if its tap had been
// answered: the button it points at has nothing left to do.
struct DoneAlready {
    GuidePosition at;
    bool (*isDone)();
};

constexpr DoneAlready DONE_ALREADY[] = {{{4, 3}, leadHasInlaidAll}};

}  // namespace

bool GuideManager::isDoneAlready() const {
    return std::ranges::any_of(DONE_ALREADY,
                               [at = getGuide()](const DoneAlready& done) { return done.at == at && done.isDone(); });
}

Widget* GuideManager::findButton(Node& scene, std::string_view buttonName) {
    const auto comma = buttonName.find(',');
    const std::string_view name = comma == std::string_view::npos ? "" : buttonName.substr(comma + 1);
    return findByNames(scene, buttonName.substr(0, comma), name);
}

Widget* GuideManager::checkTheButtonValid(const GuideStep& step) {
    const GuidePosition at = getGuide();
    Widget* button = scene_ ? findButton(*scene_, step.button_name) : nullptr;
    if (!button) {
        vip_log(fmt::format("Error {}-{}:button not exist,buttonname = {}", at.status, at.step, step.button_name));
        removeAllGuideUI();
        return nullptr;
    }
    if (!step.check.empty() && !passes(step.check)) {
        vip_log(fmt::format("Error {}-{}:not fit the check,check type = {}", at.status, at.step, step.check));
        removeAllGuideUI();
        return nullptr;
    }
    return button;
}

// A hero cell's tap takes a fielded hero out of the team, so a step that asks for the new hero to be put in, met by
// a player who put him in before he left the lesson, keeps him and goes on.
bool GuideManager::fieldsItsHeroAlready(const Widget* real) {
    const EditCell* cell = nullptr;
    for (const Node* node = real; node; node = node->getParent()) {
        if (!cell) cell = dynamic_cast<const EditCell*>(node);
        if (const auto* editor = dynamic_cast<const CommonEditLayer*>(node); editor && cell) {
            const LineUp team = editor->storedTeam();
            return cell->getName().starts_with("hero_cell_") && std::ranges::find(team, cell->id()) != team.end();
        }
    }
    return false;
}

bool GuideManager::customCallback() {
    for (const Override& override : OVERRIDES) {
        if (override.at != getGuide()) continue;
        override.action();
        return override.replacesButton;
    }
    return false;
}

// The step ends with the command's next reply. A refusal ends the status, so that the frame lets go of the screen.
// A screen that comes up under the frame while the server owes nothing, as the offer to buy the diamonds that a draw
// lacks, tells that the tap did not bring what the step waits for: the status ends at once, as a missing button ends
// it, so that the player can answer what came rather than find it under the cover.
void GuideManager::endIfAScreenComesInstead(std::shared_ptr<bool> waiting, std::vector<Weak<Node>> before) {
    scheduler::after(
        OPENED_POLL_SECONDS, whileMade([this, waiting, before = std::move(before), at = getGuide()] {
            if (!*waiting || getGuide() != at || !isNowInGuide()) return;
            if (!ProtocolCall().owesPlayerAnswers() && anOpenedScreen(screensUnder(frame_.get()), before)) {
                *waiting = false;
                return exit();
            }
            endIfAScreenComesInstead(waiting, before);
        }));
}

void GuideManager::awaitReply(Command command, std::vector<Weak<Node>> before) {
    const auto waiting = std::make_shared<bool>(true);
    const GuidePosition at = getGuide();
    auto ends = whileMade<bool>([this, waiting, at](bool refused) {
        if (!std::exchange(*waiting, false) || getGuide() != at || !isNowInGuide()) return;
        refused ? exit() : nextStep();
    });
    // A refusal drops the oldest call that waits, which may be the sender's own: each of them tells the step.
    CallQueue::Calls calls = ProtocolCall().removeAllCalls(command);
    for (CallQueue::Call& call : calls) {
        call.onError = [previous = std::move(call.onError), ends](ResponseCode code) {
            previous(code);
            ends(true);
        };
        ProtocolCall().addCall(command, std::move(call));
    }
    ProtocolCall().addCall(command, {.callback = [ends](ReceivedReply&) { ends(false); },
                                     .onError = [ends](ResponseCode) { ends(true); }});
    // A reply that never comes, as when the tap sent another request than the one awaited, ends the status too,
    // rather than leaving the player behind the frame.
    scheduler::after(REPLY_PATIENCE_SECONDS, [ends] { ends(true); });
    endIfAScreenComesInstead(waiting, std::move(before));
}
