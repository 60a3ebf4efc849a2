/*
 * Builds a popup with one button and one page for each tab of a preview, and the controller
 * chooses which preview fills it. Item tabs become a two-row grid and hero tabs a horizontal list.
 * updateUI first clears what an earlier preview left, then adds buttons and pages in step, so that
 * index i means tabButtons_[i] and the page named by pageName(i). gotoTab relies on that pairing.
 */
#include "features/summon/draw_preview.h"

#include <fmt/format.h>

#include "base/item_type.h"
#include "player/base.h"
#include "tables/heroes.h"
#include "widgets/head_icon.h"
#include "widgets/hero_figure.h"
#include "widgets/image_icons.h"

namespace {

constexpr Size PAGE_SIZE{588, 200};
constexpr double TAB_SPACING = 148;
constexpr Vec2 HERO_TIP_PLACE{480, 320};

// Maps a tab's icon to the layout button that stands for it. updateUI looks icons up with `at`, so
// an icon used in the preview table needs an entry here or the lookup throws.
const std::map<std::string_view, std::string_view> TAB_BUTTONS{{"title_daojujiangli", "m_BtnProp"},
                                                               {"title_jingongwujiang", "m_BtnAttack"},
                                                               {"title_fangyuwujiang", "m_BtnDefense"},
                                                               {"title_fuzhuwujiang", "m_BtnAssist"},
                                                               {"title_zhouredian", "m_BtnWeekHot"}};

std::string pageName(int tab) { return fmt::format("page_{}", tab + 1); }

template <class Page>
Page* makePage() {
    auto* page = make<Page>();
    page->setDirection(ScrollDirection::Horizontal);
    page->setContentSize(PAGE_SIZE);
    return page;
}

Widget* makeItemPage(const std::vector<DrawPreviewRow>& items) {
    constexpr Vec2 margin{20, 10}, pitch{113, 96};
    auto* page = makePage<ScrollView>();
    const int count = std::ssize(items);
    // Two items share a column, with an odd last one in a column of its own: 11 items need 6
    // columns, 6 * 113 = 678 wide, which scrolls in the 588 page. Fewer items keep the page's own
    // width.
    page->setInnerContainerSize({std::max(PAGE_SIZE.width, (count + 1) / 2 * pitch.x), PAGE_SIZE.height});
    for (int i = 0; i < count; ++i) {
        auto* icon = page->add<HeadIcon>(true);
        icon->setCardId(items[i].sign_in_reward_type, items[i].sign_in_reward_id);
        icon->showPressTip();
        icon->setScale(0.68);
        icon->setAnchorPoint({0, 0});
        // Fills column by column: item 5 has column 5 / 2 = 2 and row 5 % 2 = 1, which puts it at
        // x = 20 + 226 = 246 and y = 10 + 96 = 106.
        icon->setPosition(margin.x + i / 2 * pitch.x, margin.y + i % 2 * pitch.y);
    }
    return page;
}

void fillHeroCell(Widget& cell, int cardId) {
    constexpr std::array JOBS{"attack", "defense", "assist"};
    constexpr double starSpacing = 20;
    const CardMain& hero = *card_xml_data(cardId);
    // Card types run from 1 to 3 here; `at` throws for any other.
    cell.imageAt("job")->setImage(fmt::format("ui_main/common_item/{}.png", JOBS.at(hero.card_type - 1)));
    // The lead card stands for the player, so it carries the nickname and not the table's name.
    cell.textAt("name")->setString(isLeadCard(cardId) ? qxdata::Base().getNick() : hero.card_name);
    for (int star = 0; star < hero.init_star; ++star) {
        auto* image = cell.at("stars")->add<ImageView>("ui_main/xingxing/chapter_11.png");
        // Centres the stars on their node: four stand at -30, -10, 10 and 30.
        image->setPosition((star - (hero.init_star - 1) / 2.0) * starSpacing, 0);
    }
    addBigIconTouch(&cell, cardId, ITEM_HERO, HERO_TIP_PLACE);
}

void addHeroFigure(Widget& cell, int cardId) {
    Figure* figure = createCustomArmature(card_xml_data(cardId)->card_res);
    figure->setLook(figure->lookCount());
    figure->setScale(0.5);
    cell.at("stand")->addChild(figure);
}

}  // namespace

DrawPreviewLayer::DrawPreviewLayer() : Screen("ui_main/DrawPreview/DrawPreview.csb", {.tag = BULLET_SHOW_LAYRE_TAG}) {
    closeOnTap("btn_close");
}

void DrawPreviewLayer::updateUI(const DrawPreview& preview) {
    // Old pages must go first, because the new ones reuse the names "page_1" and so on, and
    // gotoTab finds pages by name.
    node_tabs->removeAllChildren();
    for (const auto& [icon, button] : TAB_BUTTONS) at(button)->setVisible(false);
    tabButtons_.clear();
    // Without this reset, a refill while tab 0 is open would make gotoTab(0) return early and
    // leave the new pages and buttons unset.
    currentTab_ = -1;

    for (int tab = 0; tab < std::ssize(preview.desc.tabs); ++tab) {
        const DrawPreviewTab& kind = preview.desc.tabs[tab];
        Button* button = buttonAt(TAB_BUTTONS.at(kind.tab_icon));
        // The place follows the tab's order in the preview, not the button's in the layout, so the
        // third tab stands 296 right of the first whichever button it uses.
        button->setPositionX(at("tab_slots")->getPositionX() + tab * TAB_SPACING);
        button->setCallback([this, tab] { gotoTab(tab); }, feedback::click);
        button->setVisible(true);
        tabButtons_.emplace_back(button);

        // The preview must hold a row list for each tab, at the same index.
        Widget* page = kind.listsHeroes() ? makeHeroPage(preview.data.at(tab)) : makeItemPage(preview.data.at(tab));
        page->setName(pageName(tab));
        node_tabs->addChild(page);
    }
    // A preview without tabs leaves currentTab_ at -1 and no button lit.
    if (!tabButtons_.empty()) gotoTab(0);
}

void DrawPreviewLayer::gotoTab(int tab) {
    // Stores the new tab and compares the old one in a single step, so a tap on the open tab
    // changes nothing.
    if (std::exchange(currentTab_, tab) == tab) return;
    for (int i = 0; i < std::ssize(tabButtons_); ++i) {
        tabButtons_[i]->setLight(i == tab);
        node_tabs->at(pageName(i))->setVisible(i == tab);
    }
}

// The figures follow one a frame, so that the popup opens at once.
Widget* DrawPreviewLayer::makeHeroPage(const std::vector<DrawPreviewRow>& heroes) const {
    constexpr double frame = 1.0 / 60;
    auto* page = makePage<ListView>();
    std::vector<Action> steps;
    for (const DrawPreviewRow& hero : heroes) {
        const int cardId = hero.sign_in_reward_id;
        const Weak<Widget> cell = static_cast<Widget*>(at("layout_jiang")->clone());
        cell->setName(fmt::format("layout_{}", page->getItemCount() + 1));
        cell->setVisible(true);
        // Texts, stars and the touch tip are ready at once; only the figure waits for its turn
        // below.
        fillHeroCell(*cell, cardId);
        page->pushBackCustomItem(cell.lock());
        // The delay precedes each figure, so the first waits a frame too, and a list of 30 heroes
        // is complete after about half a second.
        steps.push_back(act::delay(frame));
        // Holds the cell weakly and checks it, so a turn whose cell has gone adds no figure.
        steps.push_back(act::call([cell, cardId] {
            if (cell) addHeroFigure(*cell, cardId);
        }));
    }
    page->runAction(act::sequence(std::move(steps)));
    return page;
}

void DrawPreviewController::show(Node* scene) {
    view_ = make<DrawPreviewLayer>();
    view_->show(scene);
}

void DrawPreviewController::goToCoinMode() {
    goToMode(PREVIEW_GOLD);
    // The title is set separately because updateUI leaves it alone.
    view_->setTitle("Chiêu mộ vàng");
}

void DrawPreviewController::goToYuanbaoMode() {
    goToMode(PREVIEW_DIAMOND);
    view_->setTitle("Chiêu KC");
}
