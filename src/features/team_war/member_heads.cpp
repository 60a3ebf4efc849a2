/*
 * Fits a head icon into a spot and gives it the member's hero, with the caller choosing the
 * portrait grade.
 */
#include "features/team_war/member_heads.h"

#include "protocol/team_war_blocks.h"

HeadIcon* showMemberHead(IconSpot spot, const TeamWarCard& card, int portraitGrade) {
    auto* head = addFitted<HeadIcon>(spot, true);
    head->_init_ui_card_type();
    head->setHeroId(card.cardId, false, false, portraitGrade);
    head->setIconColor(card.color);
    head->_update_ui_card_type();
    return head;
}
