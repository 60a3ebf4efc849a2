/*
 * Shows the recommended teams on four tabs, with a text page on the fifth, and pays out the reward
 * of a completed team. Whether a reward was taken is read from the player's bitmap by line-up id;
 * filling a row turns that and the team's completeness into a box state. A tap on the box hands
 * this state to a popup, which sends the claim and on the reply marks the box and refreshes the
 * tab badges.
 */
#include "features/hero_extras/line_ups_layer.h"

#include "base/bitmap.h"
#include "engine/sound.h"
#include "net/send_message.h"
#include "player/base.h"
#include "player/events/play_hub.h"
#include "player/heros.h"
#include "player/item_lists.h"
#include "player/item_rules.h"
#include "protocol/line_ups.h"
#include "routes/hero.h"
#include "routes/hero_extras.h"
#include "rules/badges/heroes.h"
#include "tables/heroes.h"
#include "ui/game_effect.h"
#include "ui/game_notice.h"
#include "widgets/icon_spots.h"

namespace {

constexpr int LINEUP_TYPES = 4, CLASSROOM_TAB = 5;
constexpr int MOST_HEROES = 5, MOST_STARS = 6;
constexpr double BADGE_SCALE = 0.9;

// Takes the name from the player's own hero if there is one, else from the card table, as a
// line-up may hold heroes the player lacks.
std::string heroName(int cardId) {
    const Found<HeroInfo> hero = qxdata::Heros().getHero(cardId);
    return hero ? hero->getName() : card_xml_data(cardId)->card_name;
}

void shakeForEver(Node& box) {
    // Ends an earlier run first, so that two endless shakes don't work on one box.
    box.stopAllActions();
    box.runAction(act::repeatForever(act::sequence({act::createShake(0.7, 2, 2), act::delay(2.5)})));
}

// The box's callback keeps the state from when the row was filled. The tag left here tells openBox
// that the reward has since been taken.
void markTaken(Widget& box) {
    box.setTag(static_cast<int>(LineupBox::Taken));
    box.stopAllActions();
    static_cast<Button&>(box).setImages("ui_main/GeneralRecommend/boxopen.png");
    GameEffect::RemoveCircle(&box);
}

}  // namespace

RecommendLayer::RecommendLayer()
    : Screen("ui_main/GeneralRecommend/RecommendLayer", {.name = "recommend_layer"}), lineups_(getRecommendedLineup()) {
    for (int tab = 1; tab <= CLASSROOM_TAB; ++tab)
        onTap(formatText("tab_%d", tab), [this, tab] { chooseCallback(tab); });
    closeOnTap("btn_close");
    // This node is just a pattern: it stays hidden, and fillSlot shows clones of it.
    at("question")->setVisible(false);
    textAt("classroom.classroom_text")->setString(textByKey("recommend_classroom"));
    updataRed();
    chooseCallback(1);
}

void RecommendLayer::chooseCallback(int tab) {
    for (int other = 1; other <= CLASSROOM_TAB; ++other) {
        buttonAt(formatText("tab_%d", other))
            ->setImages(other == tab ? "ui_main/common_btn/xuanze.png" : "ui_main/common_btn/weixuanze.png");
    }
    tab == CLASSROOM_TAB ? showBlackboard() : showRecommend(tab);
}

void RecommendLayer::showBlackboard() {
    list_->setVisible(false);
    at("classroom")->setVisible(true);
}

void RecommendLayer::showRecommend(int type) {
    list_->setVisible(true);
    at("classroom")->setVisible(false);
    // Read anew on each call, so that a reward taken meanwhile shows as taken. The list gets
    // pointers into lineups_, which must therefore not change while rows are filled.
    const std::string bitmap = qxdata::Base().getRecommendedLineupBitmap();
    std::vector<const RecommendedLineup*> shown;
    for (const RecommendedLineup& lineup : lineups_) {
        if (lineup.type == type) shown.push_back(&lineup);
    }
    list_->setItems(shown,
                    [this, &bitmap](Widget& row, const RecommendedLineup* lineup) { fillRow(row, *lineup, bitmap); });
    list_->jumpToTop();
}

void RecommendLayer::fillRow(Widget& row, const RecommendedLineup& lineup, std::string_view bitmap) {
    row.textAt("name")->setString(lineup.name);
    row.textAt("difficulty")->setString(lineup.difficulty);
    row.textAt("instructions")->setString(lineup.instructions);
    for (int star = 1; star <= MOST_STARS; ++star)
        row.at(formatText("star%d", star))->setVisible(star <= lineup.star_level);
    for (int slot = 1; slot <= MOST_HEROES; ++slot) {
        Widget& place = *row.at(formatText("slot%d", slot));
        const Found<const RecommendedLineup::Member> member = atPosition(lineup.heroids, slot);
        place.setVisible(static_cast<bool>(member));
        if (member) fillSlot(place, *member);
    }
    const bool complete = isRecommendedLineupComplete(lineup);
    // Completeness is asked first, so the bit of an incomplete team has no say.
    const LineupBox state = !complete                     ? LineupBox::NotClaimable
                            : isBitSet(bitmap, lineup.id) ? LineupBox::Taken
                                                          : LineupBox::Claimable;
    Button& box = *row.buttonAt("box");
    // Clears a Taken mark that the box may still carry from an earlier fill; 0 matches no
    // LineupBox value.
    box.setTag(0);
    box.setImages(state == LineupBox::Taken ? "ui_main/GeneralRecommend/boxopen.png"
                                            : "ui_main/GeneralRecommend/boxclose.png");
    if (state == LineupBox::Claimable) {
        shakeForEver(box);
        GameEffect::ShowCircle(&box, true, {}, BADGE_SCALE);
    }
    // The line-up is copied into the callback, which can run long after this call has ended.
    box.setCallback([this, &box, lineup, state] { openBox(box, lineup, state); }, feedback::click);
}

void RecommendLayer::fillSlot(Widget& slot, const RecommendedLineup::Member& member) {
    // A member is either a card id or a plain text. The text gets a question mark and a notice
    // instead of a hero icon.
    const int* cardId = std::get_if<int>(&member);
    if (!cardId) {
        Node* question = at("question")->clone();
        question->setVisible(true);
        fitIntoSpot(slot.at("icon"), question);
        static_cast<Widget*>(question)->setCallback([] { GameNotice::ShowTextNotice("Chưa mở"); }, feedback::click);
        slot.textAt("hero_name")->setString(std::get<std::string>(member));
        return;
    }
    HeadIcon* icon = addFitted<HeadIcon>(slot.at("icon"), true);
    icon->init_custom6();
    icon->setHeroId(*cardId, false, true);
    icon->setCardIconColorByQuality();
    slot.textAt("hero_name")->setString(heroName(*cardId));
    if (isHaveHeroByCardID(*cardId)) return icon->showPressTip();
    icon->setGrey(true);
    icon->setCallback([id = *cardId] { routes::hero::openHeroDetail(id); }, feedback::click);
}

void RecommendLayer::openBox(Widget& box, const RecommendedLineup& lineup, LineupBox state) {
    if (!lineup.isopen) return GameNotice::ShowTextNotice("Chưa mở thưởng, vui lòng chờ~");
    // A box filled as Claimable has tag 0 until its claim is answered, then tag 1, so the next tap
    // opens the popup as Taken without refilling the row.
    const bool takenHere = box.getTag() == static_cast<int>(LineupBox::Taken);
    make<LineupBonus>(lineup, takenHere ? LineupBox::Taken : state, weak(&box))->show(this);
}

void RecommendLayer::updataRed() {
    const std::string bitmap = qxdata::Base().getRecommendedLineupBitmap();
    for (int type = 1; type <= LINEUP_TYPES; ++type) {
        // The same test as for a Claimable box. One such team is enough for a badge, and a tab
        // without any loses its old one.
        const bool claimable = std::ranges::any_of(lineups_, [&](const RecommendedLineup& lineup) {
            return lineup.type == type && isRecommendedLineupComplete(lineup) && !isBitSet(bitmap, lineup.id);
        });
        Widget& tab = *at(formatText("tab_%d", type));
        claimable
            ? GameEffect::SetCircle(&tab, tab.getContentSize().width - 8, tab.getContentSize().height - 8, BADGE_SCALE)
            : GameEffect::RemoveCircle(&tab);
    }
}

// The box is held weakly, as its row may be gone when the claim is answered.
LineupBonus::LineupBonus(const RecommendedLineup& lineup, LineupBox state, Weak<Widget> box)
    : Screen("ui_main/GeneralRecommend/LineupBonus"), lineupId_(lineup.id), box_(std::move(box)) {
    onTap("btn_close", [this] { close(); }, {.sound = "sound_ui_button01"});
    textAt("title")->setString("Thu thập" + lineup.name + "Nhận");
    showItemRow(at("node_items"), lineup.items, {.align = TextAlign::Center});
    onTap("btn_get", [this] { claim(); }, {.sound = "sound_ui_button01"});
    showState(state);
}

void LineupBonus::showState(LineupBox state) {
    at("btn_get")->setVisible(state == LineupBox::Claimable);
    at("img_getted")->setVisible(state == LineupBox::Taken);
    at("img_unget")->setVisible(state == LineupBox::NotClaimable);
}

void LineupBonus::claim() {
    sendMessage(GetRecommendedLineupAward{lineupId_},
                [self = weak(this)](const GetRecommendedLineupAward::Reply& reply) {
                    // The rewards are added and routes::hero is told even if the popup was closed
                    // while waiting. The steps after the check need the popup.
                    AddPropData(reply.rewards);
                    routes::hero::updataRecommendLineupRed();
                    if (!self) return;
                    self->showState(LineupBox::Taken);
                    if (self->box_) markTaken(*self->box_);
                    self->close();
                    if (auto* lineups = getDialog<RecommendLayer>()) lineups->updataRed();
                },
                {.ownAnswer = true});
}

void routes::hero_extras::openRecommendedLineUps() { openScreen<RecommendLayer>(); }
