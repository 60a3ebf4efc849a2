/*
 * Checks how a grid list places, reuses and selects its cells, and how a tab table switches pages.
 * Small cell types stand in for real ones: the list hands them rows through UpdateItem, and the
 * tests read back what arrived. Placement is compared with sums worked out by hand for a panel of
 * 400 by 300, where y grows upwards. Selections and tab changes are both logged in one vector, so
 * order and repeats show.
 */
#include "ui/grid_list.h"

#include <numeric>

#include "engine/widgets/button.h"
#include "engine/widgets/panel.h"
#include "support/scene_test.h"
#include "ui/page_table.h"

namespace {

using testing::ElementsAre;

struct NumberCell : Widget {
    using Row = int;
    NumberCell() { setContentSize(86, 86); }
    void UpdateItem(int row) { number = row; }
    void setSelected(bool on) { selected = on; }

    // Stays at -1 until the list hands the cell a row.
    int number = -1;
    bool selected = false;
};

class GridLists : public SceneTest {
protected:
    ZEKList<NumberCell>* listOf(int count, GridOptions options = {.cell = {86, 86}, .lanes = 4, .gap = {14, 15}}) {
        auto* panel = scene->add<Panel>();
        panel->setContentSize(400, 300);
        auto* list = addGridList<NumberCell>(panel, options);
        list->OnSelectItem([this](int, int row) { chosen.push_back(row); });
        list->UpdateList(numbers(count));
        return list;
    }

    static std::vector<int> numbers(int count) {
        std::vector<int> rows(count);
        // Rows start at 100 so that a row can't be mistaken for its index: item 5 carries 105.
        std::iota(rows.begin(), rows.end(), 100);
        return rows;
    }

    std::vector<int> chosen;
};

TEST_F(GridLists, ALongListReusesItsCellsAndKeepsTheSelectionWithItsRow) {
    auto* list = listOf(4000);
    game.tap("item_5");
    list->jumpToItem(3002);
    // 24 cells are six lanes of four, enough for the view and far below the 4000 rows.
    EXPECT_LE(list->getChildrenCount(), 24);
    EXPECT_EQ(game.find<NumberCell>("item_3002")->number, 3102);
    // The cell that showed row 105 may now show another row, so the mark must follow the row and
    // not the cell.
    EXPECT_TRUE(std::ranges::none_of(game.findAll<NumberCell>(), &NumberCell::selected));
    list->jumpToTop();
    game.frame();
    EXPECT_TRUE(list->GetItem(5)->selected);
    game.drag("item_5", 0, 150);
    // Neither the return of the selected row nor the scrolling drag reports a selection again.
    EXPECT_THAT(chosen, ElementsAre(105));
}

TEST_F(GridLists, ASelectionPastTheEndWaitsForItsRowAndSurplusCellsVanish) {
    auto* list = listOf(2);
    // Index 3 doesn't exist among two rows. The choice is kept and reported when the update to
    // five rows brings row 103.
    list->SelectItem(3);
    EXPECT_FALSE(list->GetSelectData());
    list->UpdateList(numbers(5));
    EXPECT_THAT(chosen, ElementsAre(103));
    list->UpdateList(numbers(1));
    EXPECT_EQ(game.findAll<NumberCell>().size(), 1);
}

TEST_F(GridLists, CellsStandByTheOptions) {
    // 17 cells in 4 lanes make 5 rows: 5 * 86 + 4 * 15 = 490, with no gap after the last.
    EXPECT_EQ(listOf(17)->GetListHeight(), 490);
    EXPECT_EQ(listOf(7, {.cell = {80, 60}, .lanes = 3, .gap = {10, 10}})->slotBox(6).origin(), Vec2(0, 100));
    // Centring counts all three lanes though two are filled: (400 - 240) / 2 + 80 = 160.
    EXPECT_EQ(listOf(2, {.cell = {80, 60}, .lanes = 3, .fromBottom = true, .centerX = true})->slotBox(1).origin(),
              Vec2(160, 0));
    const GridOptions sideways{
        .cell = {80, 60}, .lanes = 2, .direction = ScrollDirection::Horizontal, .fromRight = true};
    // Cell 3 is the second from the top in the second column from the right: x = 400 - 2 * 80, y =
    // 300 - 2 * 60.
    EXPECT_EQ(listOf(4, sideways)->slotBox(3).origin(), Vec2(240, 180));
}

TEST_F(GridLists, OffsetsCountOnceAndTheGridIsCentredWithoutThem) {
    const GridOptions grid{.cell = {86, 86}, .lanes = 4, .gap = {14, 15}, .offset = {10, 0}};
    EXPECT_EQ(listOf(17, grid)->GetListWidth(), 396);
    EXPECT_EQ(listOf(17, grid)->GetListHeight(), 490);
    auto* centred = listOf(2, {.cell = {80, 60}, .lanes = 3, .offset = {10, 20}, .centerX = true, .centerY = true});
    EXPECT_EQ(centred->GetListWidth(), 250);
    EXPECT_EQ(centred->slotBox(0).origin(), Vec2(10 + 80, 300 - 20 - 120 - 60));
    // Six lanes need 480 of 400 units. The centring margin stops at 0 instead of going negative,
    // which leaves the offset of 10.
    EXPECT_EQ(listOf(9, {.cell = {80, 60}, .lanes = 6, .offset = {10, 0}, .centerX = true})->slotBox(0).x, 10);
}

struct TallCell : Widget {
    using Row = double;
    void UpdateItem(double height) { setContentSize(80, height); }
    double GetCustomHeight() const { return getContentSize().height; }
};

TEST_F(GridLists, CustomRowsAreAsTallAsTheTallestCellSoFarAndCellsStandOnTheirBottom) {
    auto* panel = scene->add<Panel>();
    panel->setContentSize(400, 300);
    auto* list = addGridList<TallCell>(panel, {.cell = {80, 60}, .lanes = 3, .gap = {10, 10}});
    list->UpdateList({50, 80, 60, 40, 40, 40, 100}, true);
    // Row heights are 80, 80 and 100, as the second row keeps the tallest height so far. With a
    // gap of 10 after each row, the last included, that makes 290.
    EXPECT_EQ(list->GetListHeight(), 290);
    EXPECT_EQ(list->slotBox(0), Rect(0, 300 - 80, 80, 50));
    EXPECT_EQ(list->slotBox(3), Rect(0, 300 - 170, 80, 40));
    EXPECT_EQ(list->slotBox(6), Rect(0, 300 - 280, 80, 100));
    EXPECT_EQ(game.find("item_5")->worldBox().y, list->slotBox(5).y);
    list->UpdateList({40, 40, 40}, true);
    // The height of 100 outlives the update, so a cell of 40 stands at the bottom of a row of 100.
    // Without the flag, the next update goes back to the fixed 60.
    EXPECT_EQ(list->slotBox(2), Rect(180, 300 - 100, 80, 40));
    list->UpdateList({40, 40, 40});
    EXPECT_EQ(list->slotBox(2), Rect(180, 300 - 60, 80, 60));
}

TEST_F(GridLists, ARevealShowsABatchATick) {
    listOf(10)->revealCells(1, 4);
    for (const std::size_t shown : {4, 8, 10, 10}) {
        EXPECT_EQ(game.findAll<NumberCell>().size(), shown);
        // Slightly longer than the one-second tick, so one batch falls into each wait. The last 10
        // shows that the reveal stops at the end.
        game.wait(1.1);
    }
}

TEST_F(GridLists, TabsMayShareAPageAndALockedOneRefuses) {
    ZEKPageTable tabs;
    auto* page = scene->add<Node>();
    for (const int index : {0, 1, 2}) {
        auto* button = scene->add<Button>(std::to_string(index), "tab");
        button->setPosition(100 + 200 * index, 500);
        tabs.AddTable({button, page, [this, index] { chosen.push_back(index); }, [index] { return index != 2; }});
    }
    // The second tap on "0" hits the open tab and calls nothing, and "2" is refused by its
    // condition. Going from 1 to 0 must leave their common page visible.
    for (const char* tab : {"1", "0", "0", "2"}) game.tapText(tab);
    EXPECT_THAT(chosen, ElementsAre(1, 0));
    EXPECT_TRUE(page->isVisible());
}

}  // namespace
