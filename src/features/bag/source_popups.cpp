/*
 * Two popups that tell where an item comes from. JumptoLayer reads the source record of an item or
 * a hero's souls and makes each way to it a row that can be tapped, which follow turns into a
 * jump. PropOriginLayer has just sentences, chosen by item type in originsOf, and its rows lead
 * nowhere.
 */
#include "player/game_item.h"
#include "player/item_rules.h"
#include "routes/bag.h"
#include "routes/hero.h"
#include "tables/soul_sources.h"
#include "ui/layout_paths.h"
#include "ui/navigation.h"
#include "ui/screen.h"
#include "widgets/icon_spots.h"

namespace {

void follow(const SoulSourceLine& line) {
    // NO_JUMP rows still get a tap callback, so this is where their taps end without effect.
    if (line.recruit == SoulSourceLine::NO_JUMP) return;
    if (line.recruit == SoulSourceLine::STAGE) return jumpToUI(JUMP_TYPE_CHAPTER, {.number = line.param});
    // A param of 0 means that the jump has no number, and is passed on as an empty optional rather
    // than as 0.
    dealJump(line.recruit, {.number = line.param != 0 ? std::optional(line.param) : std::nullopt});
}

// An item without a record of its sources is named, with no ways to it.
SoulSource sourceOf(int type, int id) {
    if (const auto source = get_soul_source_go(soulSourceKey(type, id))) return *source;
    // jump_info stays empty here, so the popup opens with a name and a count but no rows.
    return {.card_name = GetPropName(type, id), .soul_id = id, .soul_type = type};
}

// Where to get an item or a hero's souls; each row leads there.
class JumptoLayer : public Screen {
public:
    JumptoLayer(int type, int id) : Screen(common::res::jumpto_layer, {.name = "jumpto_layer"}) {
        const bool isLead = type == ITEM_LEAD_SOUL;
        const SoulSource source = sourceOf(type, id);
        // A lead soul keeps the type and id asked for. Anything else takes those of its source
        // record, and the icon and count follow them.
        item_ = isLead ? ItemTriple{type, id} : ItemTriple{source.soul_type, source.soul_id};
        closeOnTap("center.close");
        closeOnTap("mask");
        textAt("item_name")->setString(source.card_name);
        showItemIcon(at("icon"), item_);
        showCount();
        initList(source);
        // Universal souls are offered for a lead soul or hero soul, and then just when the hero
        // with this id is owned.
        at("universal")->setVisible((isLead || type == ITEM_HERO_SOUL) && isHaveHeroByCardID(id));
        // The callback is wrapped in ifOpen, so that a change of souls arriving after the popup
        // has closed doesn't touch it.
        auto showUniversal = routes::hero::keepUniversalSouls(*this, ifOpen([this] { UpdateUniversal(); }));
        onTap("universal", [showUniversal, id] { showUniversal(id); });
    }

private:
    void initList(const SoulSource& source) {
        at<ListView>("ListView_1")->setItems(source.jump_info, [](Widget& row, const SoulSourceLine& line) {
            row.setTag(line.recruit);
            row.textAt("desc")->setString(line.desc);
            row.at("arrow")->setVisible(line.recruit != SoulSourceLine::NO_JUMP);
            // The line is copied into the callback because the source it comes from is local to
            // the constructor and gone by the time of a tap.
            row.setCallbackScroll([line] { follow(line); }, feedback::click);
        });
    }

    void showCount() { textAt("num")->setString(getPropNumber(item_)); }

    void UpdateUniversal() {
        showCount();
        routes::hero::refreshStarUpSouls();
    }

    ItemTriple item_;
};

std::vector<std::string> originsOf(int type) {
    constexpr const char* byChance = "có x.suất nhận tương Trảm Tướng";
    switch (type) {
        case ITEM_EQUIP_STAR: return {"Đổi ở Shop Trảm Tướng", byChance};
        case ITEM_AWAKE_STONE: return {"Các shop đều có thể đổi", byChance};
        // The empty second text keeps the list at two rows for each type; PropOriginLayer hides a
        // row whose text is empty.
        default: return {"Ải Tinh Anh nhận", ""};
    }
}

// Says in words where a material comes from.
class PropOriginLayer : public Screen {
public:
    PropOriginLayer(int type, int id) : Screen("ui_main/PropOrigin/PropOriginLayer.csb") {
        closeOnTap("m_BtnClose");
        closeOnTap("Panel_1");
        showItemIcon(at("m_PlIcon"), {type, id});
        textAt("m_TxtName")->setString(GetPropName(type, id));
        textAt("m_TxtNum")->setString(getPropNumber(type, id));
        at<ListView>("m_SbOrigin")->setItems(originsOf(type), [](Widget& row, const std::string& text) {
            row.textAt("m_TxtOrigin")->setString(text);
            row.setVisible(!text.empty());
        });
    }
};

}  // namespace

void routes::bag::openJumpto(int type, int id) { make<JumptoLayer>(type, id)->show(helper::UIManager::getScene()); }

void routes::bag::openPropOrigin(int type, int id) { openScreen<PropOriginLayer>(type, id); }
