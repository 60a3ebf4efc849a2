/*
 * Joins the list of slots with the strengthen, gem and awake pages for one hero. A tap on a slot,
 * a change of tab and a refresh from outside all read the piece from the hero again, so no page
 * works on an old copy. The hero id and the selected slot are the state they share. Only a visible
 * page is filled, which is why switching tabs must run the page update once more.
 */
#include "engine/readable.h"
#include "features/hero/equipment/awake_table.h"
#include "features/hero/equipment/gem_table.h"
#include "features/hero/equipment/strengthen_table.h"
#include "features/hero/growth/equip_page.h"
#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "player/function_open.h"
#include "rules/badges/heroes.h"
#include "tables/equipment.h"
#include "ui/game_effect.h"
#include "ui/page_table.h"
#include "widgets/icon_spots.h"
#include "widgets/item_cells.h"

namespace {

constexpr double WALK_LENGTH = 120, WALK_SECONDS = 1.8;
constexpr Vec2 SLOT_BADGE{90, 98}, SLOT_ARROW{18, 20};

// The equipment tab of hero growth: the six pieces, and three pages for the selected one.
class GeneralEquipLayer : public HeroEquipPage {
public:
    explicit GeneralEquipLayer(int heroId)
        : HeroEquipPage("ui_main/GeneralEquip/EquipStrengthen", LayoutWidth::Stretches), current_id(heroId) {
        setName("equip_layer");  // the tutorial points at its tabs
        for (int slot = 1; slot <= EQUIP_SLOTS; ++slot) {
            cellOf(slot)->setCallback([this, slot] { OnEquipListClick(slot); }, feedback::soundOnly);
        }
        addTab("tab_strengthen", strengthen_.lock(), {});
        addTab("tab_gem", gems_.lock(), FUNCTION_GEMS);
        addTab("tab_awake", awakening_.lock(), FUNCTION_AWAKENING);
        // Chosen after all tabs are added and before the first refresh, because that refresh fills
        // only the pages it finds visible.
        tabs_.OnTableBtnClick(0);
        UpdateEquipLayer();
    }

    // The selected slot stays as it was, so a change of hero shows the same slot on the new one.
    void updateUI(int heroId) override {
        current_id = heroId;
        UpdateEquipLayer();
    }

    void UpdateEquipLayer() override {
        UpdateEquipItemList();
        UpdateEquipPage();
        UpdateHeroBg();
    }

    // Each flag reaches its own page whether or not that page is the one on view.
    void ShowEquipEffect(bool levelled, bool awakened) override {
        if (levelled) strengthen_->ShowEquipEffect();
        if (awakened) awakening_->ShowEquipEffect();
    }

    // A new gem changes the badges too.
    void refreshCurGemPanel() override { UpdateEquipLayer(); }

private:
    HeroInfo& hero() const { return SelectedPiece{current_id, {}}.hero(); }
    // Reads the hero at each call, so a piece taken after an upgrade already carries the new
    // values.
    SelectedPiece pieceAt(int slot) const { return {current_id, hero().GetEquipInfo(slot)}; }
    Widget* cellOf(int slot) const { return at("slot_" + std::to_string(slot)); }

    // A tab without a function id has no lock and accepts every tap.
    void addTab(std::string_view name, Node* page, std::optional<int> functionId) {
        Button* button = buttonAt(name);
        Widget* lock = button->at("m_ImgLock");
        lock->setVisible(functionId && !isFunctionOpen(*functionId));
        // Checked again at each tap, so a function that opened after this page was built unlocks
        // its tab here and the lock picture goes.
        const auto accepts = [lock, functionId] {
            const bool open = !functionId || checkFunctionOpen(*functionId);
            lock->setVisible(!open);
            return open;
        };
        tabs_.AddTable({button, page, [this] { UpdateEquipPage(); }, accepts});
    }

    void OnEquipListClick(int slot) {
        selectedSlot_ = slot;
        UpdateEquipLayer();
    }

    void UpdateEquipItemList() {
        for (int slot = 1; slot <= EQUIP_SLOTS; ++slot) showSlot(*cellOf(slot), pieceAt(slot));
    }

    void showSlot(Widget& cell, const SelectedPiece& shown) {
        const auto& [slot, level, grade, star] = shown.piece;
        auto* item = make<EquipItem>();
        item->SetBgMode(true);
        item->SetItemData(current_id, slot, star, grade, level);
        item->ShowEffect(slot == selectedSlot_);
        fitIntoSpot(cell.at("icon"), item);
        cell.at("chosen")->setVisible(slot == selectedSlot_);

        // This check counts slots from 0 and the next one from 1, so the first slot is passed as 0
        // here and as 1 there. Mixing them up would put the badge on a neighbour.
        const bool canRise = isHeroCanSingleEquipeAscand(current_id, slot - 1) ||
                             isAEquipGemUpLevel(current_id, slot) || shown.hasAwakeBadge();
        GameEffect::ShowCircle(&cell, canRise, SLOT_BADGE, 0.68);
        // Removed first on every refresh, so an arrow from an earlier state doesn't outlast its
        // reason.
        GameEffect::RemoveNewArrow(&cell);
        // The lower of the two limits decides. With a cap of 40 and a hero of level 35, a piece at
        // 34 gets the arrow and one at 35 doesn't.
        if (level < std::min(shown.levelCap(), hero().getLevel())) {
            GameEffect::SetNewArrow(&cell, SLOT_ARROW.x, SLOT_ARROW.y, 0.8);
        }
    }

    // Hidden pages keep their old content until their tab is chosen. The badges on the tabs are
    // set regardless, since they must also draw attention to a page that isn't open.
    void UpdateEquipPage() {
        const SelectedPiece shown = pieceAt(selectedSlot_);
        if (strengthen_->isVisible()) strengthen_->UpdateStrengthenTable(shown);
        if (gems_->isVisible()) gems_->UpdateGemTable(shown);
        if (awakening_->isVisible()) awakening_->UpdateAwakeTable(shown);
        // The weapon's star can complete a bond.
        if (auto* screen = getDialog<UpgradeMainLayer>()) screen->CheckJiBanCircle();
        GameEffect::ShowCircle(at("tab_gem"), isAEquipGemUpLevel(current_id, selectedSlot_));
        GameEffect::ShowCircle(at("tab_awake"), shown.hasAwakeBadge());
    }

    void UpdateHeroBg() {
        showKindMark(*imageAt("hero.kind"), current_id);
        showGradedName(*textAt("hero.name"), hero());
        walkHeroOn(*at("hero.walk"), hero(), WALK_LENGTH, WALK_SECONDS);
        letNoticesOver(*at("hero.garden"));
    }

    int current_id;
    int selectedSlot_ = EQUIP_WEAPON;
    ZEKPageTable tabs_;
    // The pages are built as member initialisers, before the constructor's body runs, so addTab
    // can already lock them.
    Weak<EquipStrengthenTable> strengthen_ = at("page")->add<EquipStrengthenTable>();
    Weak<EquipGemTable> gems_ = at("page")->add<EquipGemTable>();
    Weak<EquipAwakeTable> awakening_ = at("page")->add<EquipAwakeTable>();
};

}  // namespace

HeroEquipPage* createEquipPage(int heroId) { return make<GeneralEquipLayer>(heroId); }
