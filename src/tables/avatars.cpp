/*
 * Loads the avatar and honor tables into the table set and answers queries from that shared area.
 * Callers get either a whole map by reference, for lists, or one record by id, looked up in that
 * same map.
 */
#include "tables/avatars.h"

#include "tables/read_area.h"

void tables::readAvatarTables(TableSet& set) { readArea<AvatarTables>(set); }
const AvatarTables& avatarTables() { return tables::area<AvatarTables>(); }

const std::map<int, AvatarIcon>& avatar_icon_data_all() { return avatarTables().avatar_xml.avatar_config.avatar_icon; }
const std::map<int, AvatarBorder>& avatar_border_data_all() {
    return avatarTables().avatar_xml.avatar_config.avatar_border;
}
const std::map<int, ChatBubble>& get_all_chat_qipao() { return avatarTables().avatar_xml.avatar_config.talk_qipao; }
Record<AvatarIcon> avatar_icon_data_for_key(int id) { return lookup(avatar_icon_data_all(), id); }
Record<AvatarBorder> avatar_border_data_for_key(int id) { return lookup(avatar_border_data_all(), id); }
Record<ChatBubble> get_target_chat_qipao(int id) { return lookup(get_all_chat_qipao(), id); }
// Forwards to get_target_chat_qipao, so a bubble id gives the same record under both names.
Record<ChatBubble> get_target_qipao(int id) { return get_target_chat_qipao(id); }

const std::map<int, HonorRecord>& getHonorData() { return avatarTables().honor_xml.root.honor; }
Record<HonorRecord> getHonorDataByID(int id) { return lookup(getHonorData(), id); }
