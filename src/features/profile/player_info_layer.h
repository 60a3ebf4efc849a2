#pragma once

#include "ui/screen.h"

class PlayerIcon;

// The player's own profile: who the player is, the avatar and frame, the name, the sound and the account.
class PlayerInfoLayer : public Screen {
public:
    PlayerInfoLayer();
    static PlayerInfoLayer* find();

    // Redraws the portrait from the player's record, and tells the top bar to do the same.
    void update_ui();

private:
    void init();
    void init_audio_btn();
    void update_audio_btn();
    void applyServiceRules();
    void bindControls();
    void fillFields();
    Text* field(std::string_view name) const;
    void switchAudio();
    void showBulletin();
    void openService();

    Weak<PlayerIcon> portrait_;
    Weak<CheckBox> audio_ = widget("center.check_audio");
    bool muted_ = false;
};

// The rename dialog: free the first time, then at the configured price.
class PlayerInfoRenameLayer : public Screen {
public:
    PlayerInfoRenameLayer();

    void confirmRename();
    void close() override;

private:
    void init();
    void initEditBox();

    Weak<EditBox> nameBox_;
};

// The customer-service notice.
class ServiceLayer : public Screen {
public:
    ServiceLayer();
};
