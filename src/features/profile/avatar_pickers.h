#pragma once

#include <set>
#include <vector>

#include "features/profile/player_info_layer.h"

class PlayerInfoIconChangeLayer;

// One avatar of a picker's group: `active` is 1 when the player owns it.
struct IconEntry {
    int id = 0;
    int active = 0;
};

struct IconGroups {
    std::vector<IconEntry> monsters, champions;
};

// The icons of the avatar table that the player may see, each group owned first and then by id. Of the two lead
// heroes' pictures only the player's own lead hero's is listed.
IconGroups avatarIconGroups(const std::set<int>& owned, int leadCardId);

// One row of at most five icons: the entries `istart` to `iend`, counted from 0 and `iend` not included.
class PlayerInfoIconItemNode : public Widget {
public:
    PlayerInfoIconItemNode();

    void init_icon_data(std::size_t istart, std::size_t iend, int current, const std::vector<IconEntry>& avatar_tbl,
                        PlayerInfoIconChangeLayer* parent, std::string_view icon_type, const std::set<int>& active_arr);
    void update_ui() {}
    void hide_test() {}
};

// Every avatar icon: the owned ones are chosen with a tap, the others are grey.
class PlayerInfoIconChangeLayer : public Screen {
public:
    PlayerInfoIconChangeLayer();

    void init_parent_layer(PlayerInfoLayer* parent) { parent_ = parent; }
    PlayerInfoLayer* get_parent_layer() const { return parent_.get(); }
    void choose(int iconId);

private:
    void init_list_view();
    void init_icon_items();
    void addRows(const std::vector<IconEntry>& group, std::string_view type);

    Weak<ListView> list_;
    Weak<PlayerInfoLayer> parent_;
    std::set<int> owned_;
};

// One avatar frame, with its name, its lock and the mark of the frame in use.
class PlayerInfoKuangItemNode : public View {
public:
    PlayerInfoKuangItemNode();

    void set_kuang_id(int id);
    int get_kuang_id() const { return id_; }
    void show_lock(bool flag) { at("lock")->setVisible(flag); }
    void show_selected_img(bool flag);
    void set_callback(std::function<void()> callback);
    void update_ui() {}
    void hide_test() {}

private:
    int id_ = 0;
};

// Every avatar frame, the owned ones first.
class PlayerInfoKuangChangeLayer : public Screen {
public:
    PlayerInfoKuangChangeLayer();

    void init_parent_layer(PlayerInfoLayer* parent) { parent_ = parent; }
    void choose(int borderId);

private:
    void init_list_view();
    void init_kuang_items();
    void addCells(const std::vector<int>& frames, bool owned);

    Weak<ListView> list_;
    Weak<PlayerInfoLayer> parent_;
};
