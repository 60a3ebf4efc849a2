#pragma once

#include "tables/items.h"

inline constexpr int DEFAULT_AVATAR_ICON = 1;
inline constexpr int DEFAULT_AVATAR_BORDER = 20001;
inline constexpr int DEFAULT_CHAT_BUBBLE = 30001;
inline constexpr int HERO_AVATAR_ICONS = 10000;  // a hero's picture is this plus the card id

struct AvatarIcon {
    std::string avatar_type;
    std::string avatar_icon;  // a monster's: "images/ChapterIcon/" + avatar_icon + ".png"
    int unlock_value = 0;     // a hero's: its card id
    FIELDS(avatar_type, avatar_icon, unlock_value)

    bool isMonster() const { return avatar_type == "monster"; }
};

struct AvatarBorder {
    std::string border_img;   // a full path
    std::string border_desc;  // the name
    FIELDS(border_img, border_desc)
};

struct ChatBubble : AvatarBorder {
    int qiPaoIndex = 0;     // the bubble's id
    std::string border_bg;  // behind its cell in the picker
    int border_type = 0;    // the item type of its tip
    FIELDS(border_img, border_desc, qiPaoIndex, border_bg, border_type)
};

struct HonorTarget {
    std::int64_t amount = 0;
    int type = 0;  // a TaskKind
    int target = 0;
    FIELDS(amount, type, target)
};

struct HonorBonus {
    enum class Scale { Percent = 1, Fixed = 2 };

    int attr_type = 0;
    Scale num_type = Scale::Fixed;
    double attr_value = 0;
    FIELDS(attr_type, num_type, attr_value)
};

struct HonorRecord {
    int order = 0;
    std::string name;
    std::string desc;  // with several targets, a format text with one number for each
    int type = 0;      // the tab
    std::vector<HonorTarget> targets;
    std::optional<ItemTriple> consume;  // in place of targets: the item that unlocks it
    int card_type = 0;                  // whose bonuses: 0 every hero, 1 to 3 a kind, 11 male, 12 female
    std::vector<HonorBonus> bonuses;
    FIELDS(order, name, desc, type, columns(targets, "task_target_amount_#", "task_type_#", "task_target_#").upTo(5),
           group(consume, "consume_item_type", "consume_item_id", "consume_item_num"), card_type,
           columns(bonuses, "attr_type_#", "num_type_#", "attr_value_#").upTo(4))
};

struct AvatarTables {
    struct {
        struct {
            std::map<int, AvatarIcon> avatar_icon;
            std::map<int, AvatarBorder> avatar_border;
            std::map<int, ChatBubble> talk_qipao;
            FIELDS(avatar_icon, avatar_border, talk_qipao)
        } avatar_config;
        FIELDS(avatar_config)
    } avatar_xml;
    struct {
        struct {
            std::map<int, HonorRecord> honor;
            FIELDS(honor)
        } root;
        FIELDS(root)
    } honor_xml;
    FIELDS(avatar_xml, honor_xml)
};

const AvatarTables& avatarTables();

const std::map<int, AvatarIcon>& avatar_icon_data_all();
const std::map<int, AvatarBorder>& avatar_border_data_all();
const std::map<int, ChatBubble>& get_all_chat_qipao();
Record<AvatarIcon> avatar_icon_data_for_key(int id);
Record<AvatarBorder> avatar_border_data_for_key(int id);
Record<ChatBubble> get_target_chat_qipao(int id);
Record<ChatBubble> get_target_qipao(int id);

const std::map<int, HonorRecord>& getHonorData();
Record<HonorRecord> getHonorDataByID(int id);
