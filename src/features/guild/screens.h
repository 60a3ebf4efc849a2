#pragma once

#include "base/game_constants.h"
#include "engine/widgets/list_view.h"
#include "protocol/guild.h"
#include "protocol/player_card.h"
#include "ui/layout_paths.h"
#include "ui/screen.h"

inline constexpr int WISH_GUILD_LEVEL = 2;
inline constexpr int BOSS_GUILD_LEVEL = 3;
inline constexpr int WAR_GUILD_LEVEL = 4;

// What stands in a recruit field that was left empty.
inline constexpr std::string_view RECRUIT_TEXT_PROMPT = "Nhấp nhập nội dung...";
inline constexpr std::string_view RECRUIT_LEVEL_PROMPT = "Hãy nhập cấp vào Bang thấp nhất";
inline constexpr std::string_view RECRUIT_POWER_PROMPT = "Hãy nhập chiến lực vào Bang thấp nhất";

int guildMemberCap(int guildLevel);
// A prompt text counts as 0.
std::int64_t recruitFigureValue(const RecruitFigure& figure);

enum class JoinWait { RoundedUp, RoundedDown };
// True once the player may join again; otherwise it says how long is left.
bool checkJoinTime(JoinWait rounding);

// "Bang Chủ", "Hội Phó" or "Thành viên".
std::string guildPostName(int post);
// "Online", or how long ago the member was last seen.
std::string presenceText(bool online, std::int64_t lastOnline);

// The open member detail redraws from the answer.
void askMemberDetail(std::int64_t uid, int groupId);

// A full guild screen: it hides the scene, sets the top bar and returns to the scene on Back.
template <class T, class... Args>
T* openGuildScreen(Args&&... arguments);
void enterGuildFullScreen(Screen& screen);

// The guild's scene and its full screens: the device's back key goes back as the top bar's Back does.
class GuildFullScreen : public Screen {
public:
    using Screen::Screen;
    bool handleKey(Key key) override;
};

class NoGuildLayer : public Screen {
public:
    NoGuildLayer();
    void close() override;
    void updateNoGuildInfo(const std::vector<GuildInfoRow>& guilds);
    void updateApplyInfo(const ApplyJoinGuild::Reply& reply);

private:
    void searchGuild();
    void createConfirm();
    static void quickJoin();
    Weak<ListView> list_ = widget("list");
};

class GuildRecruitLayer : public Screen {
public:
    explicit GuildRecruitLayer(std::int64_t guildId);

private:
    void initZhaoMu();
    bool passesCommonChecks() const;
    void recruitConfirm();
    void shenqingConfirm();
    std::int64_t guildId_;
};

class GuildMainLayer : public GuildFullScreen {
public:
    GuildMainLayer();
    void updateMainInfo();
    void updateNotice();
    void checkChatRedPoint();
    void showTask();
    void showBoss();

private:
    void bindBuildings();
    void openAtWholeSights();
    void showAnimation();
    void cloudMove();
    static void openGated(int level, const char* lockedKey, void (*open)());
    static void showMember();
    static void showDonate();
    static void showWish();
    static void showSkill();
    static void showRank();
    static void showShop();
    static void showFight();
    static void editNotice();
    static void clickChat();
    Weak<ScrollView> panorama_ = widget("panorama");
    Weak<Widget> bubble_ = widget("panorama.bubble");
    Size noticeRoom_ = textAt("panorama.bubble.notice")->getFittingRoom();  // as the layout gives it
    Vec2 bossHome_ = at("panorama.boss")->getPosition();  // where the layout puts it, before it floats
};

class GuildNoticeLayer : public Screen {
public:
    GuildNoticeLayer();

private:
    void editConfirm();
};

class GuildApplyListLayer : public Screen {
public:
    GuildApplyListLayer();
    void updateApplyList();

private:
    void agreeApply(int position);
    void refuseApply(int position);
    static void agreeAll();
    static void refuseAll();
    void deal(int position, bool agree);
    void removeApply(int position);
    Weak<ListView> list_ = widget("list");
};

class GuildApplyRuleLayer : public Screen {
public:
    GuildApplyRuleLayer();
    void showGuildZhaoMuData(const GuildGetZhaomuInfo::Reply& reply);

private:
    static void showGuildRule(Widget& opener);
    void chooseType(int joinType);
    int chosenType() const;
    void ruleConfirm();
};

class GuildMemberLayer : public GuildFullScreen {
public:
    GuildMemberLayer();
    void updateGuildInfo(const GuildInfoRow& info);
    void updateMemberList();
    void showZhaoMuTimes();

private:
    void bindOfficerTools();
    void openDetail(int position);
    Weak<ListView> list_ = widget("list");
    std::optional<double> scrollPercent_;
};

class GuildMemberDetailLayer : public Screen {
public:
    explicit GuildMemberDetailLayer(const GuildMemberRow& member);
    void updateMemberDetail(const PlayerDetail& detail);
    void close() override;

private:
    void showTab(bool guildPage);
    void placeCard();
    void confirm(const char* key, std::function<void()> send, bool closes);
    GuildMemberRow member_;
    Weak<Node> card_;
};

class GuildDonateLayer : public Screen {
public:
    GuildDonateLayer();
    void updateGuildDonateInfo();
    void close() override;
};

class GuildWishLayer : public Screen {
public:
    GuildWishLayer();
    void updateWishList();
    void close() override;

private:
    Weak<ListView> list_ = widget("list");
    std::optional<int> lastGiven_;  // the row, from 0
};

class GuildSendWishLayer : public Screen {
public:
    GuildSendWishLayer();
    void close() override;
};

class GuildSkillLayer : public GuildFullScreen {
public:
    GuildSkillLayer();
    void updateAfterUpgrade(int skillId);

private:
    void drawCell(int skillId);
    void showSkillDetail(int skillId);
    void showChoosedEffect(int skillId);
    int selected_ = 1;
};

class GuildTaskLayer : public GuildFullScreen {
public:
    GuildTaskLayer();
    void updateGuildTaskInfo();

private:
    void tick();
    void drawSlot(int line, const GuildTaskRow& task, int subject);
    void onTaskButton(int line);

    std::int64_t askedForRenewal_ = 0;  // the renewal time that the board was last asked for at
};

class GuildBossLayer : public GuildFullScreen {
public:
    GuildBossLayer();
    void updateGuildBossPage();
    void updateGuildBossInfo();

private:
    void drawCell(int cell, int boss);
    void updateRedPoint();
    void enterLevel(int boss);
    void showBoxReward(int boss);
    void showPrePage();
    void showNextPage();
    static void showBossRank();
    void showBossRule();
    int page_ = 1;
};

class GuildBossRankLayer : public Screen {
public:
    GuildBossRankLayer();
    void updateBossRankList();
};

template <class T, class... Args>
T* openGuildScreen(Args&&... arguments) {
    T* screen = openScreen<T>(std::forward<Args>(arguments)...);
    enterGuildFullScreen(*screen);
    return screen;
}
