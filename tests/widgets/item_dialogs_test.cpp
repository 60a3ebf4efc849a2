/*
 * Opens the shared item dialogs and the floating gain texts on a scene and checks what the player
 * reads, what a tap still reaches and which callback answers. Purchase dialogs stack, so there the
 * order of opening decides which one a tap goes to, while a second award call leaves the first
 * dialog as it was. The callbacks write into locals captured by reference, and the tests compare
 * these once the taps are done.
 */
#include "widgets/item_dialogs.h"

#include "engine/director.h"
#include "engine/sound.h"
#include "engine/widgets/panel.h"
#include "player/game_item.h"
#include "player/heros.h"
#include "support/game_test.h"
#include "tables/heroes.h"
#include "ui/color_text.h"
#include "ui/dialog.h"
#include "ui/screen.h"
#include "ui/ui_manager.h"
#include "widgets/item_gain_texts.h"
#include "widgets/quality_color.h"

namespace {

constexpr int TOKEN = 32, SINGLE_SUMMON = 8004, TEN_SUMMONS = 8005;

struct ItemDialogs : GameTest {
    ItemDialogs() { helper::UIManager::getScene(); }
};

TEST_F(ItemDialogs, OnlyTheFirstAwardOfTheFirstCallIsShown) {
    int closed = 0;
    const std::string name = GameItem::getName(TOKEN, SINGLE_SUMMON);
    helper::Dialog::ShowAwards({{TOKEN, SINGLE_SUMMON, 12}, {TOKEN, TEN_SUMMONS, 34}}, name, [&] { closed += 1; });
    // The two callbacks add different amounts, so the total tells which of them ran: 1 is the
    // first alone, 10 the second alone, 11 both.
    helper::Dialog::ShowAwards({{TOKEN, TEN_SUMMONS, 56}}, "", [&] { closed += 10; });
    // The call that puts nothing new on screen plays its sound all the same, hence two.
    EXPECT_EQ(std::ranges::count(sound::recentEffects(), "sound_ui_end_levelup"), 2);
    EXPECT_EQ(game.textOf("text_num"), "12");
    EXPECT_FALSE(game.shows("x12")) << "the icon leaves the count to the text beside it";
    game.look("frame/award");
    game.tap("btn_ok");
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(game.shows(name));
}

TEST_F(ItemDialogs, StackedPurchasesEachBuyTheirOwnGoods) {
    std::vector<int> bought;
    addPropNumber(TOKEN, SINGLE_SUMMON, 7);
    // The dialog opened last lies on top: btn_close drops the third unbought, the first btn_buy
    // buys TEN_SUMMONS from the second, and the last buys SINGLE_SUMMON from the first.
    for (const int id : {SINGLE_SUMMON, TEN_SUMMONS, TEN_SUMMONS}) {
        // id is captured by value, since the loop variable is gone by the time a button is tapped.
        helper::Dialog::ShowShopBuy({TOKEN, id, 5, 12000, "ui_main/common_item/zuanshi.png"},
                                    [&bought, id] { bought.push_back(id); });
    }
    game.tap("btn_close");
    game.tap("btn_buy");
    EXPECT_EQ(game.textOf("text_has_num_gain"), std::to_string(getPropNumber(TOKEN, SINGLE_SUMMON)));
    game.look("frame/purchase");
    game.tap("btn_buy");
    EXPECT_EQ(bought, (std::vector{TEN_SUMMONS, SINGLE_SUMMON}));
}

// The standard dialogs lie over every screen without dimming it, and keep the player's taps from it until answered.
TEST_F(ItemDialogs, EveryStandardDialogLeavesTheScreenBeneathInSightButOutOfReach) {
    openScreen<Screen>("ui_main/GoldEgg/GoldEggLayer.csb", ScreenOptions{.order = COMMON_LAYER_ORDER});
    const std::pair<const char*, std::function<void()>> kinds[] = {
        {"one button", [] { helper::Dialog::ShowSingle("Sự kiện chưa mở"); }},
        {"two buttons", [] { helper::Dialog::ShowDouble("Dùng 1288 KC mua gói quà VIP này?"); }},
        {"check box", [] { helper::Dialog::ShowDoubleCheck("Tiêu 600 KC đập vỡ cả 10 quả trứng?"); }},
        {"award",
         [] {
             helper::Dialog::ShowAwards({{TOKEN, SINGLE_SUMMON, 2}}, "Lệnh chiêu mộ");
         }},
        {"purchase",
         [] {
             helper::Dialog::ShowShopBuy({TOKEN, SINGLE_SUMMON, 1, 60, "ui_main/common_item/zuanshi"});
         }},
    };
    Node& scene = *director::runningScene();
    for (const auto& [kind, open] : kinds) {
        // Shows that the button can be tapped before the dialog opens, so that the refusal below
        // is the dialog's doing; it also fails if the previous kind was left standing.
        ASSERT_TRUE(game.canTap("m_BtnClose")) << kind;
        open();
        game.frame();
        Node* dialog = scene.getChildren().back();
        EXPECT_EQ(dialog->getLocalZOrder(), TIP_MSG_LAYER_ORDER) << kind;
        EXPECT_EQ(dialog->getChildByName<Panel>("cover")->getBackGroundColor().a, 0) << kind;
        EXPECT_FALSE(game.canTap("m_BtnClose")) << kind;
        // Taken down without an answer, so that the next kind opens over a bare screen.
        dialog->removeFromParent();
    }
}

TEST_F(ItemDialogs, AGainFloatsUpInItsItemsColour) {
    ShowAddText(ITEM_HERO_SOUL, LEAD_MALE_CARD, 3);
    helper::CommonTip::showItem(TOKEN, TEN_SUMMONS, 2, colors::green);
    const auto tips = game.findAll<helper::ColorText>();
    ASSERT_EQ(tips.size(), 2);
    EXPECT_EQ(tips[0]->getTextColor(), GameColor::cardQualityColor(card_xml_data(LEAD_MALE_CARD)->quality));
    EXPECT_EQ(tips[1]->getString(), GameItem::getName(TOKEN, TEN_SUMMONS) + " x2");
    // The text's last run is white, although the tip was given green.
    EXPECT_EQ(tips[1]->getRuns().back().color, colors::white);
}

}  // namespace
