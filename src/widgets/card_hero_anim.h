#pragma once

#include "widgets/bullet_layer.h"

class Figure;

inline constexpr int HIGHEST_HERO_STATE = 4;  // of both the weapon and the look

// The projectiles of a hero's weapon in one of its states.
Record<SkillEvent> getBulletInfoByIdState(int heroId, int weaponState);

// Stands a figure on a show's field, attacking or idle.
void placeOnField(Node* field, Figure* figure, Vec2 position, bool attacks, double speed = 0.5);

// A hero's attack show on another screen: `panel->add<CardHeroAnim>(62)->ShowZhongjiAndBisha()`.
class CardHeroAnim : public Node {
public:
    struct Staging {
        ShowPlace place{{0, 0}, 920, 330};
        int cycleTicks = 180;  // of the ultimate skill
        double finalFormSpeed = 0.1;
        bool isPreview = false;  // which also plays the events' animations
    };

    explicit CardHeroAnim(int heroId) : CardHeroAnim(heroId, Staging()) {}
    CardHeroAnim(int heroId, const Staging& staging);

    // Choosing the show that is running changes nothing.
    void ShowDandao();
    void ShowBisha();
    void ShowZhongji();
    void ShowZhongjiAndBisha();
    // The normal attack of a figure and a weapon state of the caller's choice.
    void showWeapon(Figure* figure, int weaponState);

private:
    enum SubMode { SUBMODE_NULL, SUBMODE_DANDAO, SUBMODE_BISHA, SUBMODE_ZHONGJI, SUBMODE_ZHONGJIBISHA };

    bool switchTo(SubMode mode);
    Figure* finalForm() const;
    void startUltimate();
    void _releaseSkillName();
    void _updatePerFrame();

    int m_iHeroID;
    Staging staging_;
    SubMode m_SubMode = SUBMODE_NULL;
    Record<SkillEvent> m_BattleModeBulletInfo;
    int m_BattleModeBishaGap = 0, m_BattleModeBishaTotal = 0, mTimerUpdate = 0;
    Weak<BulletField> mNodeBullet;
};
