/*
 * Declares the dialog that shows the challenge modes and leads into them. Callers choose a tab
 * through show or showChallengByType, and a mode is entered from a tapped card through
 * OnChallengeListItemActivate or directly through enterMode. The private enter_ methods take what
 * their mode is started with.
 */
#pragma once

#include <memory>

#include "features/challenge/challenge_cards.h"
#include "routes/challenge.h"
#include "ui/screen.h"

class ScrollView;

// "CHALLENGE_LAYER": the door to every challenge mode, as a row of cards under two tabs.
class ChallengeLayer : public ZEKDialogBase {
public:
    ChallengeLayer();

    void show(int tab = 1);
    void showChallengByType(int tab);
    void UpdateChallengeLayer();
    ScrollView* getSbChallenge() const { return m_SbChallenge.lock(); }

    void OnChallengeListItemActivate(const ChallengeEntry& card);
    void enterMode(ChallengeMode mode, int functionId);

private:
    void scrollBackToChosenCard();
    void fitStrip();
    void centreFewCards();
    void updateTypeBtnRed();
    void pushBackToTab(std::function<void()> close);

    void enter_pvp_level(int functionId);
    void enter_wuxian_level(int functionId);
    void enter_ruhua_level(int functionId);
    void enter_paoma_level(int functionId);
    void enter_zhanjiang_level(int functionId);
    // Takes the whole card, as enter_rankpick does, whereas enterMode is given just a mode and a
    // functionId.
    void enter_zhiye_level(const ChallengeEntry& card);
    void enter_climbtower_level(int functionId);
    void enter_pvpterritory(int functionId);
    void enter_fiarchallenge(int functionId);
    void enter_entirewar();
    void enter_rankpick(const ChallengeEntry& card);
    void enter_teamwar();
    void enter_qiyu();

    Weak<ScrollView> m_SbChallenge = widget("center.m_SbChallenge");
    Weak<Widget> m_PlChallengeList = widget("center.m_SbChallenge.m_PlChallengeList");
    Weak<ImageView> type1 = widget("center.type1");
    Weak<ImageView> type2 = widget("center.type2");
    // Owned by the dialog and destroyed with it, unlike the Weak widget handles above.
    std::unique_ptr<ChallengeList> list_;
};
