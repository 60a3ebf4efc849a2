/*
 * Opening goes through show, which runs init: it takes the current cycle states, rebuilds the
 * button list from them and shows the bank. After that a tap runs choosePlaying, which turns the
 * button's name into a position, and gotoPlaying swaps the one child view. games_ ties names to
 * positions by its order, so init has to fill it before gotoPlaying can work. updataCircle can be
 * called again later to refresh the marks without rebuilding the list.
 */
#include "features/lottery/playing_main_layer.h"

#include "base/server_time.h"
#include "base/text.h"
#include "engine/sprite.h"
#include "features/lottery/bank_layer.h"
#include "features/lottery/joyful_layer.h"
#include "features/lottery/lantern_layer.h"
#include "host/device_store.h"
#include "routes/city.h"
#include "rules/badges/play.h"
#include "ui/game_notice.h"
#include "ui/gray_manager.h"

namespace {

constexpr const char* VIEW_NAME = "playingview";
constexpr const char* TITLE = "ui_main/common_btn/biaoti_youwan.png";
constexpr double PULSE_SECONDS = 0.3, PULSE_SCALE = 1.2;
constexpr int PULSE_TAG = 7402;
// These positions must match the order in which init fills games_, since gotoPlaying reads games_
// at position - 1.
enum GamePosition { BANK = 1, LANTERN = 2, JOYFUL = 3 };

const char* captionOf(const std::string& name) {
    return name == "bank" ? "Ngân Khố" : name == "lantern" ? "Đèn Màu" : "Lật Thẻ";
}

std::string iconOf(const std::string& name, bool shown) {
    // The shown game has its own picture: "bank" gives curbank.png while shown and bank.png
    // otherwise.
    return formatText(shown ? "ui_main/Playing/cur%s.png" : "ui_main/Playing/%s.png", name);
}

std::pair<int, int> monthAndDay(std::int64_t time) {
    const DateTime date = timestampToServerDateTime(time);
    return {date.month, date.day};
}

Sprite* addMark(Widget& button, const char* name, const char* picture) {
    auto* mark = make<Sprite>(picture);
    mark->setName(name);
    mark->setPosition({button.getContentSize().width - 44, button.getContentSize().height - 16});
    // Hidden at first; markGame decides later whether it shows.
    mark->setVisible(false);
    button.addChild(mark, 10);
    return mark;
}

}  // namespace

PlayingMainLayer::PlayingMainLayer()
    : Screen("ui_main/Playing/PlayingMainLayer.csb", {.name = "PLAYING", .order = COMMON_LAYER_ORDER}) {}

PlayingMainLayer* PlayingMainLayer::find() { return getDialog<PlayingMainLayer>(); }

void PlayingMainLayer::show() {
    Screen::show();
    routes::city::showSmallTopMenu(TITLE);
    init();
}

void PlayingMainLayer::init() {
    joyful_ = getTurnCardTimeInfo();
    lantern_ = getMulticolorLanternInfo();
    // The bank has no cycle, so it is entered as open with no next start.
    games_ = {{"bank", true, 0}, {"lantern", lantern_.open, lantern_.next}, {"joyful", joyful_.open, joyful_.next}};
    playinglist->removeAllItems();
    // Two passes put the open games above the closed ones in the list; games_ itself keeps its
    // order, so positions don't move.
    for (const Game& game : games_) {
        if (game.open) addButton(game);
    }
    for (const Game& game : games_) {
        if (!game.open) addButton(game);
    }
    gotoPlaying(BANK);
    updataCircle();
}

void PlayingMainLayer::addButton(const Game& game) {
    Widget& button = *playinglist->addItem();
    button.setName(game.name);
    button.imageAt("icon")->setImage(iconOf(game.name, game.name == "bank"));
    button.textAt("caption")->setString(captionOf(game.name));
    button.at("unopen")->setVisible(!game.open);
    button.at("unopentext")->setVisible(!game.open);
    button.setCallback([this, name = game.name] { choosePlaying(name); }, feedback::click);
    // Only open games get the two marks, which is why updataCircle checks open before it calls
    // markGame.
    if (game.open) {
        addMark(button, "circle", "ui_main/common_item/new.png");
        addMark(button, "new", "ui_main/common_item/new_word.png");
        return;
    }
    helper::GrayManager::setGray(button.at("icon"), true);
    const auto [month, day] = monthAndDay(game.nextStart);
    button.textAt("unopentext")->setString(formatText("%s/%s\nmở", month, day));
}

void PlayingMainLayer::choosePlaying(const std::string& name) {
    // Tapping the game already shown keeps its view instead of building a new one. shown_ is 0
    // until the first view is up.
    if (shown_ != 0 && games_[shown_ - 1].name == name) return;
    for (int position = 1; position <= std::ssize(games_); ++position) {
        if (games_[position - 1].name == name) return gotoPlaying(position);
    }
}

void PlayingMainLayer::gotoPlaying(int position) {
    // at() throws for a position outside 1 to 3, and also before init has filled games_.
    const Game& game = games_.at(position - 1);
    // A closed game only gives a notice; returning here leaves the current view and shown_ as they
    // were.
    if (!game.open) {
        const auto [month, day] = monthAndDay(game.nextStart);
        return GameNotice::ShowTextNotice(formatText("Lần mở tiếp theo: %s/%s", month, day));
    }
    // The old view leaves and the three layer names are cleared before the next view is made, so
    // nothing done by the new one is undone here.
    removeChildByName(VIEW_NAME);
    nilRegisterLayer();
    Screen* view = position == BANK      ? static_cast<Screen*>(make<BankLayer>())
                   : position == LANTERN ? static_cast<Screen*>(make<LanternLayer>(lantern_))
                                         : static_cast<Screen*>(make<JoyfulLayer>(joyful_));
    view->setName(VIEW_NAME);
    view->show(this);
    shown_ = position;
    for (const Game& each : games_) {
        if (Widget* button = each.open ? playinglist->at(each.name) : nullptr) {
            button->imageAt("icon")->setImage(iconOf(each.name, each.name == game.name));
        }
    }
}

void PlayingMainLayer::nilRegisterLayer() {
    for (const char* name : {"BANK", "JOYFUL", "LANTERN"}) helper::UIManager::registerLayer(name, nullptr);
}

void PlayingMainLayer::updataCircle() {
    if (lantern_.open) markGame("lantern", lantern_.cycle, "lantern_cycle", isNeedLanternRed());
    if (joyful_.open) markGame("joyful", joyful_.cycle, "joyful_cycle", isNeedJoyfulRed());
}

void PlayingMainLayer::markGame(const std::string& name, int cycle, const char* cycleKey, bool hasBadge) {
    Widget* button = playinglist->at(name);
    Node* isNew = button->getChildByName("new");
    Node* dot = button->getChildByName("circle");
    // With nothing stored the value is -1, so even cycle 0 counts as unseen. A stored 3 makes
    // cycle 4 new and cycle 3 seen.
    const bool unseen = deviceStore().getInteger(cycleKey, -1) < cycle;
    isNew->setVisible(unseen);
    // While the cycle is unseen the dot is not touched; the new mark stands for it.
    if (unseen) return;
    // A repeated call would otherwise stack a second pulse on the first, and a pulse stopped
    // halfway would leave the dot enlarged.
    dot->stopActionByTag(PULSE_TAG);
    dot->setScale(1);
    dot->setVisible(hasBadge);
    if (!hasBadge) return;
    dot->runAction(
        act::repeatForever(act::sequence({act::scaleTo(PULSE_SECONDS, PULSE_SCALE), act::scaleTo(PULSE_SECONDS, 1)}))
            .withTag(PULSE_TAG));
}
