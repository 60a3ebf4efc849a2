#pragma once

#include "tables/challenges.h"
#include "ui/view.h"

class ChallengeLayer;

// One mode of the hall: its picture, today's entries, the arena's cool-down, the lock and the open days.
class ChallengeListItem : public View {
public:
    ChallengeListItem();

    // None hides the card.
    void UpdateItem(const ChallengeEntry* card);
    void ClearItem() { setVisible(false); }
    static bool isInCD(const ChallengeEntry& card);

private:
    void drawCountdown(const ChallengeEntry& card);
    void ShowTime(bool on);
    void startCountdown();
    void TimeCallBack();
    static int countOf(const ChallengeEntry& card);
    void drawLock(const ChallengeEntry& card, bool open);
    bool drawOpenDays(const ChallengeEntry& card, bool open);
    void drawAdventure(const ChallengeEntry& card);
    void drawCircle(const ChallengeEntry& card, bool open, bool inToday, int count);

    Weak<Widget> m_PlBg = widget("m_PlBg");
    Weak<ImageView> m_PlBtnBg = widget("m_PlBg.m_PlBtnBg");
    Weak<Text> m_TxtRemainNum = widget("m_PlBg.m_TxtRemainNum");
    Weak<Text> m_timeText = widget("m_PlBg.m_timeText");
    Weak<Text> m_lockText = widget("m_PlBg.m_lockText");
    Weak<Widget> dailybuff = widget("m_PlBg.dailybuff");
    Weak<Text> m_TxtRemainTime = widget("m_TxtRemainTime");
    Weak<Text> m_TxtTimeDesc = widget("m_TxtTimeDesc");
    Weak<Text> m_TxtOpenDesc = widget("m_TxtOpenDesc");
    std::int64_t m_iCDTime = 0;
};

// The cards of one tab in a row, in the table's order. Its row is as long as the first tab's.
class ChallengeList {
public:
    ChallengeList(ChallengeLayer& hall, Widget& panel);

    void UpdateChallengeListByType(int tab);
    void UpdateChallengeList();
    double GetListW() const;
    double shownWidth() const;  // of the cards of the tab shown
    double GetListH() const;

private:
    static std::vector<const ChallengeEntry*> cardsOf(int tab);
    void InitChallengeData(int tab);

    ChallengeLayer& hall_;
    Weak<Widget> panel_;
    std::vector<const ChallengeEntry*> m_arrData;
    std::vector<Weak<ChallengeListItem>> cells_;
    int rowLength_ = 0;
};
