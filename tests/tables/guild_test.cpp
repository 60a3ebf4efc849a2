/*
 * Follows guild items, guild boss stages and friend gifts to the rows they name, then pins sample
 * rows of the guild, guild skill and guild war lookups.
 */
#include "tables/guild.h"

#include "support/fresh_state.h"
#include "tables/friends.h"
#include "tables/references.h"

void checkGuildAndFriendReferences() {
    references::allItems("guild", guildTables());
    // Stage ids are 100000 plus the boss number counted from 1, so boss 3 must exist as stage
    // 100003.
    for (int boss = 1; boss <= std::ssize(getguildbossdata()); ++boss) references::stage("guild boss", 100000 + boss);
    for (const auto& gift : get_friend_send_data()) references::item("friend gift", {gift.item_type, gift.item_id, 1});
}

namespace {

using GuildLookups = WithTables;

TEST_F(GuildLookups, LevelsJoinUpAndEveryMemberHasADamageAward) {
    const GuildRules& guild = getguilddata();
    // Level 1's nextexp must equal level 2's exp, and so on up to 12 against 13.
    for (int level = 1; level < 13; ++level) EXPECT_EQ(guild.level.at(level).nextexp, guild.level.at(level + 1).exp);
    EXPECT_EQ(guild.level.at(13).nextexp, 0);
    EXPECT_EQ(guild.level.at(9).member, 67);
    EXPECT_TRUE(guild.copy_award.contains(guild.level.at(13).member));
}

TEST_F(GuildLookups, SkillLevelsCountFromZero) {
    const GuildSkillRow& first = getguildskilldata().at(0);
    EXPECT_EQ(first.skill.at(0).upgradeCost, (ItemTriple{36, 1019, 100}));
    EXPECT_EQ(first.skill.at(1).add_attr_num, 20);
}

TEST_F(GuildLookups, TheWarHasOneWindowAndPaysMoreInTheBonusPeriod) {
    // Asserted rather than expected, because the next line indexes element 0 without a bounds
    // check.
    ASSERT_EQ(get_gvg_atk_def_time().size(), 1u);
    EXPECT_EQ(encode(get_gvg_atk_def_time()[0]), json("[2, 18, 0, 3, 18, 0]"));
    EXPECT_GT(get_gvg_atk_def_reward(true).win.rewards.at(2).amount,
              get_gvg_atk_def_reward(false).win.rewards.at(2).amount);
}

}  // namespace
