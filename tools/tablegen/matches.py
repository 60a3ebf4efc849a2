"""The ranked match and fair PVP."""
import items as it
import roster
from items import ARENA_COIN, DIAMOND, GOLD, fields
from robots import EVERY_DAY, MAIL_SENDER, bonus, factors
from table import columns, table

LEAGUES = ("Hắc Thiết, Thanh Đồng, Bạch Ngân, Hoàng Kim, Bạch Kim, Phỉ Thúy, Kim Cương, Đại Sư, Tông Sư, Vương Giả, "
           "Chiến Thần, Chí Tôn").split(", ")
DIVISIONS = 5
TIERS = range(1, DIVISIONS * len(LEAGUES) + 1)


def tier_row(tier):
    league, division = divmod(tier - 1, DIVISIONS)
    return dict(name=f"{LEAGUES[league]} {division + 1}", segments=division + 1, score=30 * (tier - 1), win_score=10,
                lose_score=5 if league else 0, enemy_hp_ratio=round(1.36 + 0.01 * league, 2),
                enemy_atk_ratio=round(1.33 + 0.01 * league, 2), match_min_level=max(1, tier - 2),
                match_max_level=min(TIERS[-1], tier + 2))


def store_rows():
    # The goods, their price, the tier needed, and the overall and daily limits.
    offers = [(GOLD(50000), 200, 1, 0, 3), (it.EXP_DRINKS[3](5), 150, 1, 0, 5), (it.REFRESH_TOKEN(2), 100, 2, 0, 2),
              (it.SUMMON_TOKEN(), 600, 4, 3, 0), (it.GEM_CHESTS[0](), 300, 6, 0, 2), (it.AWAKE_STONE(10), 400, 11, 0, 2),
              (it.UNIVERSAL_SOUL(5), 800, 16, 0, 1), (it.RARE_SOUL_CHEST(), 1000, 21, 0, 1),
              (it.TEN_SUMMON_TOKEN(), 5000, 31, 1, 0), (it.souls(roster.named("Lữ Bố").id, 5), 2000, 41, 10, 0)]
    return [fields("item_type card_id num price_type price_id price_num match_level_limit total_count daily_count",
                   (*goods, *ARENA_COIN(price), *limits)) for goods, price, *limits in offers]


@table
def match_pvp_xml():
    return {"root": dict(
        match_info=dict(match_min_level=62, daily_award_count=5, baodi_match_level=21, baodi_fail_count=3,
                        baodi_match_robot_delta="-20"),
        match_level=[tier_row(tier) for tier in TIERS],
        match_store=store_rows(),
        daily_award={tier: bonus(ARENA_COIN(190 + 10 * tier), GOLD(19000 + 1000 * tier)) for tier in TIERS},
        max_award={tier: bonus(DIAMOND(40 + 10 * tier), ARENA_COIN(100 * tier), it.SOUL_CHEST(1 + tier // 10))
                   for tier in (2, 4, *TIERS[DIVISIONS::DIVISIONS], TIERS[-1])})}


def win_rows(multiple):
    def row(wins):
        rewards = [GOLD(multiple * 10000 * (wins + 1)), ARENA_COIN(multiple * 50 * (wins + 1)),
                   DIAMOND(multiple * 20 * max(wins, 1))]
        return dict(factors(0.95 + 0.01 * wins), **bonus(*rewards), box_icon=f"winbox_{1 + wins // 3}",
                    show_client=int(wins < 2 or wins % 3 == 0), sender=MAIL_SENDER, title="Thưởng Đấu Công Bằng",
                    content=f"Chúa công đã thắng {wins} trận, xin nhận phần thưởng.")

    return {wins: row(wins) for wins in range(13)}


@table
def fair_pvp_xml():
    return {"root": dict(
        fair_info=dict(total_quality=65, total_win_count=12, total_fail_count=3, option_card_count=16,
                       **fields("refresh_item_type refresh_item_id refresh_item_amount", it.REFRESH_TOKEN(5))),
        fair_open=EVERY_DAY,
        fair_attr=dict(card_color=14, card_star=7, card_level=100, **columns("skill_level#", [100] * 4)),
        win_data=win_rows(1), activity_win_data=win_rows(2))}
