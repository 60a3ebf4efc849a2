/*
 * Builds the base of the GetUserInfo reply from the role, the wallet, the tutorial progress and
 * the default settings. tellRole puts the profile and currency blocks together with the bag and
 * the server's times, and changes none of the player's progress.
 */
#include "localserver/user_info.h"

#include "localserver/server.h"
#include "protocol/user_info.h"
#include "tables/avatars.h"
#include "tables/settings.h"

// The role's own blocks of the login reply. Every other area fills in its share with `after<GetUserInfo>`.
namespace localserver {
namespace {

// The tutorial's status and step go out as the major and minor guide steps. The last login time is
// the moment of this request, not a stored value.
ProfileBlock profileOf(Session& s) {
    const Role& role = s.read<Role>();
    return {.m_iUin = role.uin,
            .m_iGroupID = role.groupId,
            .m_bIsMale = role.isMale,
            .m_strNick = role.name,
            .m_iVipLevel = role.vipLevel,
            .m_iMajorGuideStep = s.data<TutorialProgress>().status,
            .m_iMinorGuideStep = s.data<TutorialProgress>().step,
            .m_iLevel = role.level,
            .m_iExp = role.exp,
            .m_iLastLoginTime = s.now(),
            .m_iCreateRoleTime = role.createTime,
            .m_iVipExp = role.vipExp};
}

CurrencyBlock currenciesOf(Session& s) {
    Wallet::Counts& lastRegain = s.data<Wallet>().lastRegain;
    // Designated initializers must follow the order in which CurrencyBlock declares its fields, so
    // a new currency goes in at its declared place. Energy, skill points and vitality also carry
    // the time of their last regain, from which the next one can be counted.
    return {.m_iYuanBao = s.count(ITEM_DIAMOND),
            .m_iGold = s.count(ITEM_GOLD),
            .m_iHufu = s.count(ITEM_HUFU),
            .m_iEvilBrand = s.count(ITEM_BRAND),
            .m_iSweepToken = s.count(ITEM_SWEEP_TOKEN),
            .m_iFriendLove = s.count(ITEM_FRIEND_LOVE),
            .m_iEnergy = s.count(ITEM_ENERGY),
            .m_iLastAutoAddEnergyTime = lastRegain[ITEM_ENERGY],
            .m_iSkillPoint = s.count(ITEM_SKILL_POINT),
            .m_iLastAutoAddSkillPointTime = lastRegain[ITEM_SKILL_POINT],
            .m_iAwakeStore = s.count(ITEM_AWAKE_STONE),
            .m_iZhanJiang = s.count(ITEM_ZHANJIANG_COIN),
            .m_iYuxi = s.count(ITEM_JADE_SEAL),
            .m_iUniversal = s.count(ITEM_UNIVERSAL_SOUL),
            .m_iVitality = s.count(ITEM_VITALITY),
            .m_iLastAutoAddVitalityTime = lastRegain[ITEM_VITALITY],
            .m_iGuildCoin = s.count(ITEM_GUILD_COIN),
            .m_iTacticsCoin = s.count(ITEM_TACTICS_COIN),
            .m_iWarContribution = s.count(ITEM_WAR_CONTRIBUTION)};
}

GetUserInfo::Reply tellRole(Session& s) {
    // The bag is copied whole into itemCounts, while the currencies travel in their own block. The
    // avatar border and chat bubble are the same defaults for every role.
    const Wallet::Counts& bag = s.data<Wallet>().bag;
    return {.profile = profileOf(s),
            .currency = currenciesOf(s),
            .itemCounts = {bag.begin(), bag.end()},
            .serverTime = s.now(),
            .avatar = AvatarBlock{.m_iAvatarBorderID = DEFAULT_AVATAR_BORDER, .curUseQiPaoId = DEFAULT_CHAT_BUBBLE},
            .serverOpenDay = s.serverOpenDay(),
            .refreshHour = tables::_defaultconfig().refresh_time.day_refresh_time,
            .serverOpenTime = s.role().serverOpenTime};
}

}  // namespace

// Handlers added with after receive this reply once it is built and may change it: the tower's
// fills in reply.tower, which tellRole leaves at its default.
void addUserInfoAnswers(Server& server) { server.on<GetUserInfo>(tellRole); }

}  // namespace localserver
