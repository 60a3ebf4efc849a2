#pragma once

class Node;
class RetiredStage;

// How the catalogue puts each retired screen or widget on its stage; each is defined beside what it opens.
Node* openHufuStore(RetiredStage& stage);
Node* openHeroCards(RetiredStage& stage);
