#pragma once

#include "base/game_constants.h"
#include "ui/screen.h"

// The kind of run whose lost HP the heroes carry; nothing in a mode where they always start unhurt.
using HpKeeping = std::optional<UsedHpKind>;

bool isHeroDead(int heroId, HpKeeping hp);

// A hero or a war god in one of the team editor's lists.
class EditCell : public View {
public:
    static EditCell* ofHero(int heroId, HpKeeping hp);
    static EditCell* ofWarGod(int godId, int row);

    explicit EditCell(int id);

    int id() const { return id_; }
    Widget* icon() const { return icon_.get(); }
    void setOnTap(const std::function<void()>& onTap);
    void setInBattle(bool inBattle);
    // A copy of its icon without labels, to fly between the list and the row.
    Node* makeFlyingCopy() const;

private:
    void setIcon(Widget* icon, std::string name, int level);

    int id_;
    bool isWarGod_ = false;
    Weak<Widget> icon_;
};

// The icons of the line-up row.
Widget* makeHeroSlotIcon(int heroId, HpKeeping hp);
Widget* makeWarGodSlotIcon(int godId);
