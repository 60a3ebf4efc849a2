#include <algorithm>

#include "base/item_type.h"
#include "base/utf8.h"
#include "localserver/heroes.h"
#include "localserver/login.h"
#include "localserver/looks.h"
#include "localserver/server.h"
#include "protocol/login_follow_ups.h"
#include "protocol/profile.h"
#include "protocol/user_info.h"
#include "tables/avatars.h"
#include "tables/settings.h"

// The player's avatar, frame and name. A monster's picture is the player's from the start, a boss's from a team level,
// a hero's once the hero is recruited; frames are items of the bag. The first rename is free.
namespace localserver {
namespace {

constexpr int FREE_MONSTER_ICONS = 12;
constexpr int FIRST_BOSS_LEVEL = 15, LEVELS_PER_BOSS = 5;
constexpr int VETERAN_FRAMES[] = {20002, 20003, 20006};

struct Looks {
    static constexpr const char* savedAs = "looks";
    std::optional<int> icon;  // none until the player picks one
    int border = DEFAULT_AVATAR_BORDER;
    int renames = 0;
    FIELDS(icon, border, renames)
};

bool ownsIcon(Session& s, int id) {
    const auto record = lookup(avatar_icon_data_all(), id);
    if (!record) return false;
    if (!record->isMonster()) return isRecruited(s, record->unlock_value);
    return id <= FREE_MONSTER_ICONS ||
           s.role().level >= FIRST_BOSS_LEVEL + LEVELS_PER_BOSS * (id - 1 - FREE_MONSTER_ICONS);
}

bool ownsBorder(Session& s, int id) { return id == DEFAULT_AVATAR_BORDER || s.count(ITEM_AVATAR_BORDER, id) > 0; }

void tellIcons(Session& s, const GetAvatarInfo&, GetAvatarInfo::Reply& reply) {
    reply.icons.clear();
    for (const auto& [id, record] : avatar_icon_data_all()) {
        if (ownsIcon(s, id)) reply.icons.push_back(id);
    }
}

void tellLooks(Session& s, const GetUserInfo&, GetUserInfo::Reply& reply) {
    const Looks& looks = s.read<Looks>();
    reply.avatar.m_iAvatarIconID = looks.icon;
    reply.avatar.m_iAvatarBorderID = looks.border;
    reply.profile.m_iChangeNickCount = looks.renames;
}

// The name is stored without the spaces around it.
ChangeNick::Reply rename(Session& s, const ChangeNick& request) {
    require(isValidUtf8(request.name), PARAMETER_ERROR);
    const auto first = request.name.find_first_not_of(' ');
    const std::string name =
        first == std::string::npos ? "" : request.name.substr(first, request.name.find_last_not_of(' ') - first + 1);
    checkNick(name);
    Looks& looks = s.data<Looks>();
    if (looks.renames > 0) s.pay({ITEM_DIAMOND, 0, tables::_defaultconfig().config.change_nick_yuanbao});
    ++looks.renames;
    s.role().name = name;
    return {name};
}

}  // namespace

// Until the player picks an avatar, others see his lead hero's face.
AvatarLooks ownLooks(Session& s) {
    const Looks& looks = s.data<Looks>();
    const int leadsFace = HERO_AVATAR_ICONS + leadCardOf(s);
    const int unpicked = avatar_icon_data_all().contains(leadsFace) ? leadsFace : DEFAULT_AVATAR_ICON;
    return {looks.icon.value_or(unpicked), looks.border};
}

void addProfileAnswers(Server& server) {
    server.onVeteran([](Session& s) {
        for (const int frame : VETERAN_FRAMES) s.grant({ITEM_AVATAR_BORDER, frame, 1});
    });
    server.after<GetAvatarInfo>(tellIcons);
    server.after<GetUserInfo>(tellLooks);
    server.on<SetAvatarIcon>([](Session& s, const SetAvatarIcon& request) {
        require(ownsIcon(s, request.iconId), PARAMETER_ERROR);
        s.data<Looks>().icon = request.iconId;
    });
    server.on<SetAvatarBorder>([](Session& s, const SetAvatarBorder& request) {
        require(ownsBorder(s, request.borderId), PARAMETER_ERROR);
        s.data<Looks>().border = request.borderId;
    });
    server.on<ChangeNick>(rename);
}

}  // namespace localserver
