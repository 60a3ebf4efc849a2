#pragma once

#include "protocol/player_card.h"
#include "ui/screen.h"

// Another player's card: who they are and one of their line-ups, with what one can do about them.
class CheckInfoLayer : public Screen {
public:
    CheckInfoLayer(const PlayerKey& player, std::string mode);
    static CheckInfoLayer* find();

    void setInfoData(const PlayerDetail& detail) { detail_ = detail; }
    void Initplayinfo(const PlayerDetail& detail);
    void UpdataLayerState();
    void Updatafriendlayer();
    // Taken out of the scene for the caller to add where it likes; it keeps its name, buttons and replies.
    CheckInfoLayer* getClonePlayerInfo();
    void close() override;
    const PlayerKey& player() const { return player_; }

    // The card's parts stand in its frame at various depths; each name is unique.
    template <class T>
    T* part(std::string_view name) const {
        auto* found = dynamic_cast<T*>(findDescendant(name));
        if (!found) fail("the player card has no {} named {}", typeid(T).name(), name);
        return found;
    }

private:
    bool isOwn() const;
    bool isRobot() const { return player_.groupId == 0; }
    bool checkIsFriend() const;
    void InitNofriendlayer();
    void Initfriendlayer();
    void fitFrame(double height);
    void applyButtonStates();
    void showLineUp(const std::vector<HeroSummary>& heroes);

    void Pm();
    void addfriendCallback();
    void give();
    void visit();
    void clickPinBi();
    void clickJuBao();

    PlayerKey player_;
    std::string mode_;
    bool friendLayout_ = false;
    std::optional<PlayerDetail> detail_;
    Weak<Widget> frame_ = widget("center.frame"), upper_ = part<Widget>("upper"), lower_ = part<Widget>("lower");
};
