#include "features/city/back_stack.h"
#include "features/city/bottom_menu.h"
#include "features/city/jump_table.h"
#include "features/city/main_city_layer.h"
#include "features/city/notice_layer.h"
#include "features/city/top_menu.h"
#include "player/base.h"
#include "player/home/home.h"
#include "routes/city.h"

namespace routes::city {

void jumpToUI(int jumpType, const JumpParams& parameters) {
    const JumpOpener open = JumpTo(jumpType);
    // The battle's end leads where it leads: a jump asked meanwhile would take the battle's place.
    if (!open || helper::UIManager::battleHoldsWindow()) return;
    // The parameters may belong to a screen that is about to close.
    const JumpParams kept = parameters;
    helper::UIManager::cleanToMain();
    open(kept);
}

void jumpToMainCity() { jumpToUI(JUMP_TYPE_MAIN); }

void enterFullScreen(const std::string& titleImage, std::function<void()> backStep) {
    showSmallTopMenu(titleImage);
    pushBackStep(std::move(backStep));
}

void pushBackStep(std::function<void()> step) { BackManager().push(std::move(step)); }
void restartBackSteps(std::function<void()> step) { BackManager().firstPush(std::move(step)); }
bool hasBackSteps() { return !BackManager().empty(); }
void popBackStep() { BackManager().pop(); }
void clearBackSteps() { BackManager().clear(); }

void setBackVisible(bool visible) {
    if (auto* back = BackLayer::find()) back->setBackVisible(visible);
}

void setBackCircle(bool on) {
    if (auto* back = BackLayer::find()) back->SetCircle(on);
}

void showSmallTopMenu(const std::string& titleImage) {
    TopMenu& bar = TopMenu::findOrOpen();
    bar.setSmallMode();
    if (!titleImage.empty()) bar.AddTiTle(titleImage);
}

void showBigTopMenu() { TopMenu::findOrOpen().setBigMode(); }
void showHomeTopMenu(const HomeOwner& owner) { TopMenu::findOrOpen().setHomeMode(owner); }
void showBackOnlyTopMenu() { TopMenu::findOrOpen().setOnlyBackMode(); }

std::vector<Rect> keepWholeBeside(std::optional<double> edge) {
    std::vector<Rect> hidden;
    const auto add = [&hidden](const std::vector<Rect>& more) {
        hidden.insert(hidden.end(), more.begin(), more.end());
    };
    if (TopMenu* bar = TopMenu::find()) add(bar->keepCurrenciesWholeBeside(edge));
    if (BottomMenu* menu = BottomMenu::find()) add(menu->keepEntriesWholeBeside(edge));
    if (MainCityLayer* city = MainCityLayer::find()) add(city->keepEntriesWholeBeside(edge));
    return hidden;
}

// The player's own face stands over his home as over the city: his lead hero's until he picks an avatar.
void showHomeTopMenu(bool withFrame) {
    const BaseData& player = qxdata::Base();
    HomeOwner owner{player.getNick(), qxdata::Home().getHomeData().homeAllData.total, player.getShownAvatarIcon()};
    if (withFrame) owner.avatarBorder = player.getAvatarBorder();
    showHomeTopMenu(owner);
}

void addAllOtherListener() {
    if (auto* bar = TopMenu::find()) bar->addAllOtherListener();
}

void updateTask() {
    if (auto* menu = BottomMenu::find()) menu->updateBadge(MenuEntry::Task);
}

void updateCall() {
    if (auto* menu = BottomMenu::find()) menu->updateBadge(MenuEntry::Call);
}

// The marquee belongs to the game's scene, and waits behind a battle with it.
void showMarquee() {
    if (helper::UIManager::getLayer(screen_names::notice)) return;
    make<NoticeLayer>()->show(helper::UIManager::getScene());
}

void holdMarqueeWhile(const Node& prompt) { noticeQueue().holdWhile(prompt); }

}  // namespace routes::city
