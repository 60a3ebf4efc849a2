/*
 * Offers a hero's next star and then celebrates it. UpgradeStarLayer compares the present star
 * with the next, checks the souls and sends the request. The reply handler raises the stored star,
 * closes that dialog and opens UpgradeStarSuccessLayer with the same comparison. So the hero's
 * star means the old one in the first class and the new one in the second, which is why one adds 1
 * and the other subtracts 1.
 */
#include "features/hero/growth/star_layers.h"

#include "engine/figure.h"
#include "engine/layout/layout_loader.h"
#include "engine/readable.h"
#include "features/hero/growth/growth_common.h"
#include "features/hero/growth/universal_layers.h"
#include "features/hero/growth/upgrade_main_layer.h"
#include "net/send_message.h"
#include "player/heros.h"
#include "protocol/hero_growth.h"
#include "tables/hero_training.h"
#include "tables/heroes.h"
#include "ui/common_tip.h"
#include "ui/layout_paths.h"

namespace {

// Needs a star row above the present one, so it is not for a hero already at the highest star.
UpgradeDisplay predictNextStar(int heroId) {
    HeroInfo& hero = *qxdata::Heros().getHero(heroId);
    return UpgradeDisplay::predict(hero, *card_star_data(heroId, hero.getStar()),
                                   *card_star_data(heroId, hero.getStar() + 1));
}

Widget& starImage(const Widget& panel, int star) { return *panel.at("star" + std::to_string(star)); }

void showStars(const Widget& panel, int stars) {
    // Sets every star image both ways, so what the layout shows at first does not matter. With 3
    // stars, images 1 to 3 show and the rest are hidden.
    for (int star = 1; star <= MAX_HERO_STAR; ++star) starImage(panel, star).setVisible(star <= stars);
}

// Empty both for a hero without mysteries and for a star that unlocks none; showMysteryPreview has
// to tell these two apart and looks the hero's mysteries up itself.
Record<NormalMystery> mysteryOfStar(int heroId, int star) {
    const Record<HeroMystery> mysteries = getHeroMysteryData(heroId);
    if (!mysteries) return {};
    return findFirst(mysteries->normal, [star](const NormalMystery& mystery) { return mystery.need_star == star; });
}

void describeMystery(const Widget& panel, const NormalMystery& mystery) {
    panel.imageAt("image")->setImage(mysteryImage(mystery));
    panel.textAt("name")->setString(mystery.name);
    panel.textAt("desc")->setString(mystery.desc);
}

}  // namespace

UpgradeStarLayer::UpgradeStarLayer(int heroId)
    : UpgradeComparison("ui_main/GeneralStar/StarUpNode", {.name = "UPGRADE_STAR", .order = ASKING_LAYER_ORDER},
                        predictNextStar(heroId)) {
    closeOnTap("btn_close");
    onTap("btn_upgrade", [this] { upgradeCallback(); });
    onTap(
        "btn_source", [heroId] { openSoulSourcesOf(heroId); }, feedback::effectOnly);
    // The exchange is built once, hidden, and shown on demand. After a trade its callback
    // refreshes the soul bar here.
    m_UniversalLayer = add<UniversalLayer>(ifOpen([this] { UpdateUniversal(); }));
    onTap("btn_universal", [this, heroId] {
        m_UniversalLayer->SetHeroID(heroId);
        m_UniversalLayer->Show();
    });

    const int now_star = hero().getStar();
    // A hero with 2 stars stands on the left with 2 and on the right with 3.
    for (const auto& [panel, stars] : {std::pair{at("now"), now_star}, {at("next"), now_star + 1}}) {
        // What a refusal tells of him may rise over his feet, clear of the stars and the rows below.
        letNoticesOver(*standHeroOn(*panel->at("figure"), hero(), 0.5));
        showStars(*panel, stars);
    }
    timeline()->play(0, 60, true);
    textAt("cost")->setString(card_soul_xml_data(now_star)->star_up_consume_gold);
    UpdateUniversal();
    showMysteryPreview();
}

void UpgradeStarLayer::UpdateUniversal() {
    // The need is empty when no further star can be bought, and then counts as 0.
    at<LoadingBar>("souls")->setProgress(hero().getSoul(), hero().getUpgradeNeedSoul().value_or(0));
}

// A star that brings no mystery shows the first one, with the lock line in place of its name.
void UpgradeStarLayer::showMysteryPreview() {
    Widget& panel = *at("mystery");
    const Record<HeroMystery> mysteries = getHeroMysteryData(display_.main_id);
    panel.setVisible(static_cast<bool>(mysteries));
    // Without mysteries the panel stays hidden, and the lines below would have no first entry to
    // fall back on.
    if (!mysteries) return;
    const Record<NormalMystery> brought = mysteryOfStar(display_.main_id, hero().getStar() + 1);
    describeMystery(panel, brought ? *brought : *atPosition(mysteries->normal, 1));
    panel.at("name")->setVisible(static_cast<bool>(brought));
    panel.at("lock")->setVisible(!brought);
}

void UpgradeStarLayer::upgradeCallback() {
    // A shortfall is told at once and nothing is sent; with 20 souls of 30 the player gets the
    // tip.
    if (hero().getSoul() < hero().getUpgradeNeedSoul()) return helper::CommonTip::show(textByKey("hun_star_uo_bu_zu"));
    sendMessage(UpgradeCardStar{display_.main_id});
}

UpgradeStarSuccessLayer::UpgradeStarSuccessLayer(const UpgradeDisplay& display)
    : UpgradeSuccess(common::res::starup_animation_csb_res, "UPGRADE_STAR_SUCCESS", display,
                     &UpgradeMainLayer::updateUIAfterUpgradeStar) {
    const int now_star = hero().getStar();
    standHeroOn(*at("figure"), hero(), 0.7);
    // The reply has already raised the star, so a hero now at 4 starts with 3 shown, and the
    // fourth waits for revealStar.
    showStars(*at("stars"), now_star - 1);
    // Hooked up before play, so that the frame event finds its listener.
    timeline()->onFrameEvent([this, now_star](const std::string& event) {
        if (event == "start_partice") revealStar(now_star);
    });
    timeline()->play(0, 40, false);

    // Asks for the star just reached, the same one the preview looked up as the present star plus
    // 1.
    const Record<NormalMystery> brought = mysteryOfStar(display.main_id, now_star);
    at("gain")->setVisible(static_cast<bool>(brought));
    at("no_gain")->setVisible(!brought);
    if (brought) describeMystery(*at("gain"), *brought);
}

void UpgradeStarSuccessLayer::revealStar(int star) {
    Widget& image = starImage(*at("stars"), star);
    image.setVisible(true);
    // The image starts clear so that the fade has something to bring in. The rest of the timeline,
    // from frame 50, follows 0.9 seconds later: 0.4 of fade and 0.5 of pause.
    image.setOpacity(0);
    image.runAction(
        act::sequence({act::fadeIn(0.4), act::delay(0.5), act::call([this] { timeline()->play(50, 360, false); })}));
    at("light")->addChild(readLayoutFile(common::res::starup_animation_csb_res2));
}
