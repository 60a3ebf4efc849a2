#include "ui/screen.h"

#include <algorithm>

#include "engine/director.h"
#include "engine/layout/layout_element.h"
#include "engine/layout/layout_loader.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/panel.h"
#include "routes/city.h"

namespace {

constexpr int coverOrder = -100;

// The box that a screen draws in: its framed panels and pictures that show, or the window under a cover.
Rect drawnBox(const Node& node) {
    Rect box;
    for (const Node* child : node.getChildren()) {
        if (!child->isVisible()) continue;
        const auto* panel = dynamic_cast<const Panel*>(child);
        if (dynamic_cast<const Cover*>(child)) return director::visibleRect();
        if (dynamic_cast<const ImageView*>(child) || (panel && panel->isOpaque()))
            box = box.isEmpty() ? child->worldBox() : box.united(child->worldBox());
        const Rect inner = drawnBox(*child);
        if (!inner.isEmpty()) box = box.isEmpty() ? inner : box.united(inner);
    }
    return box;
}

// A drawer, slid out flush with the window's side, as the chat, covers the bar only where it reaches: it leaves the
// bar's currencies in sight unless it reaches over their middle.
bool isDrawerBesideCurrencies(const Node& screen, const Node& bar) {
    const Node* currencies = bar.findDescendant("currencies");
    if (!currencies || !currencies->isVisible()) return false;
    const Rect window = director::visibleRect();
    const Rect box = drawnBox(screen);
    const bool flush = box.x <= window.x + 1 || box.right() >= window.right() - 1;
    return !box.isEmpty() && flush && box.width < window.width && !box.contains(currencies->worldBox().center());
}

// Whether a screen stands open over the top bar, as a popup above the back button or a screen that covers the bar; the
// back button's own layer, always there, is none.
bool coversTopBar(const Node& scene) {
    const Node* bar = scene.getChildByTag(TOP_MENU_TAG);
    return std::ranges::any_of(scene.getChildren(), [&](const Node* child) {
        const int order = child->getLocalZOrder();
        return order > TOP_MENU_LAYER_ORDER && order < CHAT_LAYER_ORDER && child->getTag() != BACK_LAYER_TAG &&
               child->isVisible() && !(bar && isDrawerBesideCurrencies(*child, *bar));
    });
}

}  // namespace

View::View(std::string_view layout, LayoutWidth width) { loadLayoutInto(*this, layout, width); }

Screen::Screen(std::string_view layout, ScreenOptions options)
    : View(layout, options.stretches ? LayoutWidth::Stretches : LayoutWidth::Own), options_(options) {
    if (getName().empty()) setName(std::filesystem::path(layout).stem());
    if (!options.name.empty()) helper::UIManager::registerLayer(std::exchange(options_.name, {}), this);
    fitWindow();
    director::onVisibleSizeChanged(this, [this] { fitWindow(); });
}

void Screen::fitWindow() {
    if (options_.stretches) {
        const Size window = director::visibleSize();
        for (const char* name : {"center", "up", "down"}) {
            if (Node* panel = getChildByName(name)) layOutAtWidth(*panel, window.width / getPlatformScale(window));
        }
    }
    if (!initPanelLayout(*this, {.insetOnWideWindows = options_.insetOnWideWindows, .extra = options_.extraPanels}))
        return pinToWindow(*this, {0.5, 0.5});
    setContentSize(director::visibleSize());
    pinToWindow(*this, {0, 0});
}

void Screen::show(Node* parent) {
    if (getParent()) return;
    Node* scene = parent ? parent : helper::UIManager::sceneForScreen(options_.order);
    // A dialog that asks for a currency opens over whatever is open, and under the top bar only when nothing covers it.
    const bool overCover = options_.order == ASKING_LAYER_ORDER && coversTopBar(*scene);
    scene->addChild(this, overCover ? HIGHER_THAN_BACK_LAYER_ORDER : options_.order, options_.tag);
}

void Screen::closeOnTap(std::string_view path, TapFeedback feedback) {
    if (dynamic_cast<Cover*>(at(path))) feedback.pressEffect = false;
    onTap(
        path, [this] { close(); }, feedback);
}

Widget* Screen::addCover(int opacity) {
    if (!getChildByName("cover")) addChild(make<Cover>(opacity), coverOrder);
    return at("cover");
}

Widget* Screen::getPanelByName(std::string_view name) const {
    auto* panel = getChildByName<Widget>(name);
    return panel ? panel : at("center");
}

void Screen::replaceWidget(std::string_view layout) {
    if (layoutFileOf(layout) == layoutFile()) return;
    removeAllChildren();
    loadLayoutInto(*this, layout);
    fitWindow();
}

Screen* createWidgetFromFile(Node* parent, std::string_view layout, int tag, int order) {
    auto* screen =
        make<Screen>(layout, ScreenOptions{.order = order, .tag = tag, .extraPanels = ExtraPanels::scaledStrips});
    screen->setTag(tag);
    if (parent) screen->show(parent);
    return screen;
}

UIFrame::UIFrame(const FrameRecord& record)
    : Screen(record.json,
             {.name = record.name, .order = record.order, .tag = record.tag, .extraPanels = ExtraPanels::fixHigh}),
      isPopUp_(record.isPopUp) {
    if (record.cover) addCover(*record.cover);
}

Node* UIFrame::show(Node* scene) {
    if (isPopUp_) {
        Screen::show(scene);
    } else {
        auto* own = make<Scene>();
        Screen::show(own);
        runAppScene(own);
    }
    return getParent();
}

void ZEKDialogBase::ShowZEKLayer(const ZEKLayerOptions& options) {
    options_.order = options.popup ? HIGHER_THAN_BACK_LAYER_ORDER : COMMON_LAYER_ORDER;
    // One that a reply opens during a battle waits behind it with the game's scene.
    if (!getParent()) show(helper::UIManager::sceneForScreens());
    Show();
    if (!options.noBack) routes::city::pushBackStep([] { routes::city::jumpToUI(JUMP_TYPE_MAIN); });
    if (options.withTopMenu) routes::city::showSmallTopMenu(options.titleImage);
}

void ZEKDialogBase::SetCloseBtn(Widget* button) {
    if (button) button->setCallback([this] { Close(); });
}
