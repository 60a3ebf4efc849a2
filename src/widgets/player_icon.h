#pragma once

#include <memory>

#include "widgets/framed_icon.h"

struct OpponentRecord;
struct PlayerIconData;

// A player: the chosen avatar in the chosen frame, with the level in a corner.
class PlayerIcon : public SquareIcon {
public:
    PlayerIcon();

    void setPlayerData(const PlayerIconData& player);  // an avatar id of 0 counts as not given
    void update_icon(int iconId);
    void update_border(int borderId);
    int getAvatarIconId() const { return iconId_; }
    int getAvatarBorderId() const { return borderId_; }
    void setHead(std::string_view path);
    void setLevel(int level);
    void showLevel(bool shown);
    void hide_level() { showLevel(false); }

    // What a tap opens for the model: the arena's opponent tip, or the player's details.
    void setModel(const OpponentRecord& model);
    void showPlayerTip();
    void showPlayerTipWithWidget(const Weak<Widget>& widget);
    void showPlayerinfo();

private:
    bool hasModel() const;

    Weak<ImageView> head_, frame_;
    Weak<Text> level_;
    int iconId_ = 0, borderId_ = 0;
    std::shared_ptr<const OpponentRecord> model_;
};
