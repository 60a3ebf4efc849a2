/*
 * Shows the tutorial's status and step, and lets a developer type in another position or stop what
 * is running. Whether the edit panel is open is kept in process-wide state, which showCenter()
 * writes along with the panel's visibility. Jump and stop both toggle the panel through
 * showCallback() before they take down the running guide; a jump then sets the typed position and
 * has the guide check it.
 */
#include "features/guide/debug_overlay.h"

#include "base/number.h"
#include "base/state.h"
#include "features/guide/guide_manager.h"
#include "routes/guide.h"

namespace {

// Whether the edit panel is open; a new overlay opens it as the last one left it.
struct EditPanelShown {
    static constexpr Scope scope = Scope::Process;
    bool isCenterShow = false;
};

bool& isCenterShow() { return state<EditPanelShown>().isCenterShow; }

// Text that yields no integer counts as 0, so a jump with a blank step field goes to step 0.
int numberIn(const EditBox& field) { return static_cast<int>(parseInteger(field.getText()).value_or(0)); }

}  // namespace

GuideTestLayer::GuideTestLayer() : Screen("ui_main/GuideTest/GuideTestNode", {.name = REGISTRY_NAME, .order = ORDER}) {
    showCenter(isCenterShow());
    button_show->setCallback([this] { showCallback(); }, feedback::none);
    onTap(
        "center.cover", [this] { showCallback(); }, feedback::none);
    button_jump->setCallback([this] { jumpCallback(); }, feedback::none);
    button_stop->setCallback([this] { stopCallback(); }, feedback::none);
    updateTextField();
    updateLeftText();
}

void GuideTestLayer::updateTextField() {
    const GuidePosition position = guideManager().getGuide();
    text_field_big->setText(std::to_string(position.status));
    text_field_small->setText(std::to_string(position.step));
}

void GuideTestLayer::updateLeftText() {
    const GuidePosition position = guideManager().getGuide();
    text_guide->setString(fmt::format("({}-{})", position.status, position.step));
}

void GuideTestLayer::showCenter(bool shown) {
    isCenterShow() = shown;
    panel_center->setVisible(shown);
}

void GuideTestLayer::showCallback() {
    showCenter(!isCenterShow());
    // Filled again at each opening, so the fields start from the present position and not from
    // earlier typing.
    if (isCenterShow()) updateTextField();
}

void GuideTestLayer::jumpCallback() {
    // The button lies in the open panel, so this toggle closes it. Closing leaves the fields
    // alone, and the typed numbers can still be read on the next line; opening would have
    // overwritten them.
    showCallback();
    const int status = numberIn(*text_field_big), step = numberIn(*text_field_small);
    GuideManager& guide = guideManager();
    // The old guide is taken down before the position changes, and checkGuide() comes after
    // setGuide() because it has to find the new position.
    guide.setIsInGuide(false);
    guide.remove();
    guide.setGuide(status, step);
    guide.checkGuide();
    updateLeftText();
}

// The position stays where it is, here and on the server.
void GuideTestLayer::stopCallback() {
    showCallback();
    GuideManager& guide = guideManager();
    guide.setIsInGuide(false);
    guide.remove();
}

void routes::guide::showTestPanel() {
    // Closes an overlay that is still open, so that two do not stand under the one name by which
    // updateTestPanel() finds it.
    helper::UIManager::closeLayer(GuideTestLayer::REGISTRY_NAME);
    make<GuideTestLayer>()->show(helper::UIManager::getScene());
}

void routes::guide::updateTestPanel() {
    // Without an open overlay this does nothing, so callers need not check for one.
    if (auto* overlay = getDialog<GuideTestLayer>(GuideTestLayer::REGISTRY_NAME)) overlay->updateLeftText();
}
