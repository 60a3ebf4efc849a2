/*
 * Draws a treasure map as a three by three grid of pieces, the missing ones gray, and lets the
 * player exchange the full set. The map id comes from the open board and the owned flags from the
 * adventure store. Both are read once, in the constructor, so a later change shows only when the
 * panel is opened again. The confirm button is enabled when all nine pieces are owned.
 */
#include "features/adventure/fragments_panel.h"

#include "base/bitmap.h"
#include "features/adventure/board_layer.h"
#include "net/send_message.h"
#include "tables/items.h"
#include "ui/game_effect.h"
#include "ui/gray_manager.h"

namespace {

constexpr double FRAGMENT_STEP = 118;

class QiYu_CangBaoSuiPian : public Screen {
public:
    explicit QiYu_CangBaoSuiPian(bool bShowEffect)
        : Screen("ui_main/QiYu/CangBaoSuiPian", {.name = "cangbaosuipian", .order = LOWER_THAN_BACK_LAYER_ORDER}) {
        closeOnTap("center.closeBtn");
        onTap("center.confirmBtn", [] { sendMessage(AdventureExchangeFragments{qxdata::QiYu().getCurCangBaoTuId()}); });
        drawFragments(bShowEffect);
    }

private:
    void drawFragments(bool withEffect) {
        const QiYuMainLayer* board = QiYuMainLayer::find();
        const int mapId = board ? board->getCurMapId() : 0;
        // With no progress stored under this map id, which is 0 when no board is open, the
        // temporary bitmap is used.
        const TreasureMapProgress progress =
            qxdata::QiYu().getCangBaoInfo(mapId).value_or(qxdata::QiYu().getTempBitMap());
        const auto item = progress.treasureMapId != 0 ? get_exchange_item(progress.treasureMapId) : nullptr;
        // Without a map picture there is nothing to draw, and the button is turned off here
        // because the code that sets it below is skipped.
        if (!item || !item->mapBgKey) return enableExchange(false);
        int owned = 0;
        for (int fragment = 1; fragment <= TREASURE_MAP_FRAGMENTS; ++fragment) {
            const bool has = isFragmentOwned(progress.fragments, fragment);
            owned += has;
            auto* piece = addPiece(*item->mapBgKey, fragment);
            helper::GrayManager::setGray(piece, !has);
            if (withEffect && fragment == qxdata::QiYu().getCurSuiPianId())
                GameEffect::SetEffect("qiyu_getsuipian", piece, 0.88, Vec2{59, 56});
        }
        enableExchange(owned == TREASURE_MAP_FRAGMENTS);
        if (owned == TREASURE_MAP_FRAGMENTS && withEffect)
            GameEffect::SetEffect("qiyu_suipianjiqi", at("center"), 1, Vec2{490, 320});
    }

    Node* addPiece(const std::string& prefix, int fragment) {
        auto* piece =
            at("center.pictures")->add<ImageView>("ui_main/QiYu/" + prefix + std::to_string(fragment) + ".png");
        // Three to a row from the top left: fragment 6 gives column 2 and row 1, so it is centred
        // at x 296, y 144.
        const int column = (fragment - 1) % 3, row = (fragment - 1) / 3;
        piece->setContentSize(FRAGMENT_STEP, FRAGMENT_STEP);  // the nine tile the whole map
        piece->setFit(PictureFit::Stretch);
        piece->setAnchorPoint(0.5, 0.5);
        piece->setPosition(60 + FRAGMENT_STEP * column, 262 - FRAGMENT_STEP * row);
        piece->setName("fragment_" + std::to_string(fragment));
        return piece;
    }

    void enableExchange(bool on) {
        buttonAt("center.confirmBtn")->setEnabled(on);
        helper::GrayManager::setGray(at("center.confirmBtn"), !on);
    }
};

}  // namespace

// Fragment 1 asks for flag 8 and fragment 9 for flag 0.
bool isFragmentOwned(std::string_view bits, int fragment) { return isBitSet(bits, TREASURE_MAP_FRAGMENTS - fragment); }

void openFragmentsPanel(bool withEffect) { openScreen<QiYu_CangBaoSuiPian>(withEffect); }
void closeFragmentsPanel() { closeScreen<QiYu_CangBaoSuiPian>(); }
