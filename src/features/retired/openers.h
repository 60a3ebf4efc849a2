#pragma once

class Node;
class RetiredStage;

// How the catalogue puts each retired screen or widget on its stage; each is defined beside what it opens.
Node* openHufuStore(RetiredStage& stage);
Node* openHeroCards(RetiredStage& stage);
Node* openSoulBox(RetiredStage& stage);
Node* openGiftBox(RetiredStage& stage);
Node* openGiftBoxResult(RetiredStage& stage);
Node* openThreeStarBox(RetiredStage& stage);
Node* openWarGodUnlock(RetiredStage& stage);
Node* openLevelRaceRank(RetiredStage& stage);
Node* openTalentList(RetiredStage& stage);
Node* openTalentRing(RetiredStage& stage);
Node* openTeamFormation(RetiredStage& stage);
Node* openMoneyNode(RetiredStage& stage);
Node* openTemplates(RetiredStage& stage);
Node* openRetiredLevelGifts(RetiredStage& stage);
Node* openSecondLoginDays(RetiredStage& stage);
Node* openStagePage(RetiredStage& stage);
Node* openRedeemPage(RetiredStage& stage);
Node* openSubPackage(RetiredStage& stage);
