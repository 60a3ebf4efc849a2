/*
 * Turns souls into a hero, pays out the score boxes of the talent album, and undoes a hero's
 * growth for a refund. The album score is worked out anew from the held heroes at each use; only
 * the boxes taken are stored, as a bitmap that the login answer also carries. A restore picks one
 * of four undo functions, which lowers the hero's row in place and lists what that growth had
 * cost. The lists are then merged by item and granted in one go.
 */
#include "protocol/hero_roster.h"

#include "base/bitmap.h"
#include "localserver/heroes.h"
#include "localserver/server.h"
#include "protocol/user_info.h"
#include "tables/equipment.h"
#include "tables/heroes.h"
#include "tables/items.h"
#include "tables/skills.h"
#include "tables/talents.h"

namespace localserver {
namespace {

constexpr int GOLD_ID = 1001;

CombineCardSoul::Reply recruit(Session& s, const CombineCardSoul& request) {
    const auto card = card_xml_data(request.cardId);
    require(static_cast<bool>(card), HERO_CARD_IS_NOT_CONFIGED);
    require(!isRecruited(s, request.cardId), ALREADY_DONE);
    s.pay(ItemTriple{ITEM_HERO_SOUL, request.cardId, soulsToRecruit(card->init_star)});
    s.grant(ItemTriple{ITEM_HERO, request.cardId, 1});
    // Read after both the payment and the grant, so the reply shows the souls that are left.
    return {request.cardId, recruitedHero(s, request.cardId).m_iHeroSoul};
}

int talentScore(Session& s) {
    int score = 0;
    for (const auto& [id, hero] : s.data<HeroRoster>().heroes) {
        // A hero without a talent row, or held as souls alone at level 0, adds nothing. The others
        // add the score of their present star only.
        const auto talent = lookup(gettalentdata(), id);
        if (talent && hero.m_iLevel > 0) score += atPosition(talent->star, hero.m_iStar)->score_num;
    }
    return score;
}

GetTalentAward::Reply claimBox(Session& s, const GetTalentAward& request) {
    const auto box = atPosition(gettalentawarddata(), request.box);
    std::string& taken = s.data<TalentBoxes>().taken;
    // An unknown box is refused before its score is read, since the condition stops at the empty
    // `box`.
    require(box && talentScore(s) >= box->score_num, PARAMETER_ERROR);
    require(getBitMapStatusByIndex(taken, request.box) == 0, ALREADY_DONE);
    setBitMapStatusByIndex(taken, request.box);
    s.grant(box->bonus);
    return {{}, taken, box->bonus};
}

// The sample veteran has opened each box of the album that his heroes reached.
void takeVeteransBoxes(Session& s) {
    // These boxes are only marked as taken; their bonus is not granted here.
    const int score = talentScore(s);
    for (int box = 1; box <= std::ssize(gettalentawarddata()); ++box) {
        if (atPosition(gettalentawarddata(), box)->score_num <= score)
            setBitMapStatusByIndex(s.data<TalentBoxes>().taken, box);
    }
}

// Lists the materials of each colour step already passed, with its gold, and for the current
// colour only the slots that were filled. A hero of colour 3 gives back the gold and all slots of
// steps 1 and 2, and the filled slots of step 3.
ItemTriples undoColor(HeroRow& hero) {
    ItemTriples returned;
    for (int color = 1; color <= hero.m_iColor; ++color) {
        const auto step = evolution_xml_data(card_xml_data(hero.m_iHeroCardID)->card_type, color);
        if (!step) continue;
        if (color < hero.m_iColor) returned.push_back({ITEM_GOLD, GOLD_ID, step->consume_item_num});
        for (std::size_t slot = 0; slot < step->slots.size(); ++slot) {
            if (color < hero.m_iColor || hero.m_iUpgradeColor.at(slot) > 0)
                returned.push_back(step->slots[slot].material());
        }
    }
    // The loop compares with the old colour and slots, so both are reset only after it.
    hero.m_iColor = 1;
    hero.m_iUpgradeColor = {};
    return returned;
}

// Walks back through the table that `addHeroExp` charges from, adds the unfinished part of the
// level, and pays the sum out in drinks. If the drinks were worth 1000 and 100, 2350 experience
// would give two and three of them, and the last 50 would be dropped.
ItemTriples undoLevel(HeroRow& hero) {
    std::int64_t exp = std::exchange(hero.m_iExp, 0);
    while (hero.m_iLevel > 1) exp += tables::_card_exp(--hero.m_iLevel);
    // Sorted from the highest value down, so that the large drinks are divided out first. Only
    // values above 0 enter, as each one becomes a divisor.
    std::map<int, int, std::greater<>> drinkByValue;
    for (const auto& [id, drink] : exp_drink_xml_all_data()) {
        if (drink.target == ExpDrink::Target::Hero && drink.value > 0) drinkByValue[drink.value] = id;
    }
    ItemTriples returned;
    for (const auto& [value, id] : drinkByValue) {
        returned.push_back({ITEM_EXP_DRINK, id, exp / value});
        exp %= value;
    }
    return returned;
}

ItemTriples undoSkills(HeroRow& hero) {
    std::int64_t gold = 0;
    for (int slot = 0; int& level : hero.m_iCardSkillLevel) {
        // The price is looked up by the level below: a skill at 4 adds rows 3, 2 and 1. One at 1
        // or less adds nothing and keeps its level.
        for (++slot; level > 1;) gold += skill_consume_xml_data(--level)->ofSlot(slot);
    }
    return {{ITEM_GOLD, GOLD_ID, gold}};
}

ItemTriples undoEquipment(HeroRow& hero) {
    ItemTriples returned;
    // Steps a value down to `first` and collects the price stored at each lower value: from 3 down
    // to 1 it takes the prices at 2 and 1. `reached` refers into the hero's row, so the row is
    // lowered in the same pass.
    const auto undo = [&returned](int& reached, int first, const auto& priceFrom) {
        while (reached > first) std::ranges::copy(priceFrom(--reached), std::back_inserter(returned));
    };
    for (int slot = 1; slot <= EQUIP_SLOTS; ++slot) {
        const EquipGrowth& growth = *equip_data(card_xml_data(hero.m_iHeroCardID)->card_type, slot);
        undo(hero.m_iEquipmentLevel[slot - 1], 1, [&](int level) { return atPosition(growth.level, level)->consume; });
        undo(hero.m_iEquipmentColor[slot - 1], 1, [&](int rank) { return atPosition(growth.rank, rank)->consume; });
        undo(hero.m_iEquipmentStar[slot - 1], 1,
             [&](int star) { return equipStarStep(hero.m_iHeroCardID, slot, star)->consume; });
        // Gems go down to 0, where the other values stop at 1, so the first gem level is refunded
        // too.
        for (const auto& [socket, levels] : *get_quip_gem(slot)) {
            undo(hero.m_iEquipGem[HeroRow::gemPosition(slot, socket) - 1], 0, [&levels = levels](int below) {
                return ItemTriples{levels.at(below).gem, levels.at(below).coins};
            });
        }
    }
    return returned;
}

RestoreHeroCard::Reply restore(Session& s, const RestoreHeroCard& request) {
    // The order is what the request's kind counts on: 1 is colour, 2 level, 3 skills and 4
    // equipment.
    static constexpr std::array UNDO{undoColor, undoLevel, undoSkills, undoEquipment};
    const auto undo = atPosition(UNDO, request.kind);
    require(static_cast<bool>(undo), PARAMETER_ERROR);
    s.pay(get_card_restore(request.kind)->cost);
    std::map<std::pair<int, int>, std::int64_t> totals;
    for (const ItemTriple& item : (*undo)(recruitedHero(s, request.cardId)))
        totals[{item.type, item.id}] += item.amount;
    ItemTriples returned;
    for (const auto& [item, amount] : totals) {
        // Undoing what never grew gives zero amounts, such as 0 gold for skills at level 1; those
        // are left out of the grant and the reply.
        if (amount > 0) returned.push_back({item.first, item.second, amount});
    }
    s.grant(returned);
    return {request.cardId, request.kind, returned};
}

}  // namespace

void addRecruitAndRestoreAnswers(Server& server) {
    server.onPlainVeteran(takeVeteransBoxes);
    server.after<GetUserInfo>([](Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) {
        reply.avatar.m_sTalentScoreBoxReward = s.data<TalentBoxes>().taken;
    });
    server.on<CombineCardSoul>(recruit);
    server.on<GetTalentAward>(claimBox);
    server.on<RestoreHeroCard>(restore);
}

}  // namespace localserver
