/*
 * Passes icon lookups on to the game's item code, and builds an item icon from a frame, a turning
 * light and the card's head.
 */
#include "app/host_icons.h"

#include "engine/sprite.h"
#include "player/game_item.h"
#include "widgets/head_icon.h"

IdSegment get_id_segment(int type) { return getIDSegment(type); }
std::string get_item_icon(int type, int id) { return GameItem::getIcon(type, id); }
std::string getMyHeroIcon(int type, int id) { return GameItem::getMyHeroIcon(type, id); }

// Sets the scale of the caller's own node, replacing what it had. Gives 100 for any item.
int create_item_icon(Node& node, int type, int id) {
    node.setScale(0.6);
    auto* halo = node.add<Node>();
    halo->setPosition(56, 56);
    halo->add<Sprite>("images/manual/fight/item_kuang.png")->setScale(1.35);
    auto* light = halo->add<Sprite>("images/manual/fight/item_light.png");
    light->setScale(1.5);
    light->runAction(act::repeatForever(act::rotateBy(4, 360)));
    node.add<HeadIcon>(true)->setCardId(type, id);
    return 100;
}
