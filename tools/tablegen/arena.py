"""The arena, the rank rewards, pass-and-kill and the territory."""
import items as it
import roster
from items import ARENA_COIN, DIAMOND, GOLD, fields
from robots import MAIL_SENDER, brackets, costs, factors, robot
from table import columns, table

PASSES = range(1, 16)
CAMPS = ("Trác Quận, Quảng Tông, Trường Xã, Uyển Thành, Tị Thủy, Huỳnh Dương, Giới Kiều, Bộc Dương, Tiểu Bái, Hạ Bì, "
         "Thọ Xuân, Bạch Mã, Diên Tân, Ô Sào, Quan Độ, Tân Dã, Bác Vọng, Đương Dương, Ô Lâm, Giang Lăng, Đồng Quan, "
         "Lạc Thành, Hà Manh, Hợp Phì, Định Quân, Phàn Thành, Di Lăng, Nhai Đình, Trần Thương, Kỳ Sơn").split(", ")
BOSS_CAMP_STEP = 5


def pass_factors(lowest, passes_a_step, most_steps):
    return {number: factors(lowest + 0.05 * min((number - 1) // passes_a_step, most_steps)) for number in PASSES}


@table
def pvp_config_xml():
    main = dict(init_pvp_elo=0, elo_max_score_get=100, pvp_daily_challenge_time=10, pvp_challenge_cd_time=120,
                pvp_hp_factor=10, pvp_attack_factor=1, pvp_enemy_hp_factor=1.33, pvp_enemy_attack_factor=1.3,
                matchpvp_hp_factor=12, matchpvp_attack_factor=1, fairpvp_hp_factor=15, fairpvp_attack_factor=1)
    main |= fields("refresh_pvp_cd_consume_type refresh_pvp_cd_consume_id refresh_pvp_cd_consume_amount", DIAMOND(20))
    activity = {}
    for kind, extras in ("base", [it.ARENA_CHEST()]), ("victory", []):
        keys = [f"{kind}_bonus_item_{part}" for part in ("type", "id", "num")]
        main |= dict(zip(keys, ARENA_COIN(50)))
        activity |= columns(" ".join(f"{key}_#" for key in keys), [ARENA_COIN(50), *extras])
    pass_kill = {1: pass_factors(0.7, 3, 4), 35: pass_factors(0.7, 2, 6), 60: pass_factors(0.75, 2, 7),
                 80: pass_factors(0.85, 2, 7)}
    territory = {camp: factors(0.7 + 0.01 * camp) for camp in range(1, len(CAMPS) + 1)}
    return {"pvp_config": dict(main=main, activity=activity, pass_kill=pass_kill, pvp_territory=territory)}


def daily_ranking(mode, label, currency):
    rows = []
    for step, ranks in enumerate(brackets([*range(1, 11), 50, 100, 200, 500, 1000, 2000, 5000, 10000])):
        title = f"Hạng {ranks['min']}" + (f"-{ranks['max']}" if ranks["max"] > ranks["min"] else "")
        awards = [DIAMOND(max(20, 500 - 30 * step)), GOLD(100000 - 5000 * step), currency(800 - 40 * step)]
        rows.append({label: title} | ranks | columns("award_type_# award_id_# award_amount_#", awards))
    mail = dict(title=f"Thưởng xếp hạng {mode}", sender="Hệ thống", content1=f"Hôm nay bạn xếp hạng {mode} thứ ",
                content2=", phần thưởng gồm:")
    return dict(award_time=dict(award_time=21), award_mail=mail, award_list=rows)


@table
def ranklist_xml():
    return {"data_ranklist": dict(unlimit_day_reward=daily_ranking("Ải Vô Hạn", "awardname", it.HUFU),
                                  pvp_day_reward=daily_ranking("Đấu Trường", "tiptitle", ARENA_COIN))}


def record_rewards(mode, currency, last_ranks, amounts):
    mail = dict(title=f"Kỷ lục {mode}", sender=MAIL_SENDER, content="Chúc mừng chúa công lập kỷ lục mới: hạng $rank$!",
                bonus_item_type=currency.type, bonus_item_id=currency.id)
    rows = [dict(ranks, amount=amount) for ranks, amount in zip(brackets(last_ranks), amounts, strict=True)]
    return dict(record_award_mail=mail, record_award_list=rows)


@table
def rankrecord_xml():
    top = [*range(1, 31), 50]
    return {"data_rankrecord": dict(
        unlimit_rank_record_reward=record_rewards("Ải Vô Hạn", GOLD, [*top, 100],
                                                  [50000, 30000, 20000] + [10000] * 29),
        pvp_rank_record_reward=record_rewards("Đấu Trường", DIAMOND, [*top, *range(110, 10011, 60)],
                                              [300, 200, 150] + [60] * 7 + [40] * 21 + [12] * 166))}


@table
def cross_fight_xml():
    drops = it.chest_bag("bag_cross_fight", [GOLD(5000), it.EXP_DRINKS[2](3), it.MATERIAL_CHESTS[1]()])
    first_drops = it.chest_bag("bag_cross_fight_first", [DIAMOND(20), it.SOUL_CHEST()])
    awards = [fields("bonus_item_type bonus_item_id bonus_item_num", it.FORGE_IRON(200 + 50 * ((number - 1) // 3)))
              | dict(bonus_cardbag=drops, first_bonus_cardbag=first_drops) for number in PASSES]
    return {"cross_fight": dict(info=dict(play_times_per_day=1, auto_fight_level=60, auto_fight_team_count=8),
                                cost=costs([200, 400]), award=awards)}


def camp_holder(camp):
    pool = roster.of_quality(13, 14) if camp % BOSS_CAMP_STEP == 0 else roster.of_quality(11, 12)
    return pool[camp * 7 % len(pool)]


def camp_award(camp):
    is_boss = camp % BOSS_CAMP_STEP == 0
    drops = [DIAMOND(100 if is_boss else 30), it.TACTICS_BOOK(100 + 10 * ((camp - 1) // 10)), it.TACTICS_COIN(50)]
    if is_boss:
        drops.append(it.souls(camp_holder(camp).id, 5))
    return dict(tactics_coin=0, mapid=80000 + camp,
                **columns("consume_item_type_# consume_item_id_# consume_item_num_#", drops))


@table
def pvp_territory_xml():
    refresh = fields("restore_item_currency_type restore_item_cost_id restore_item_cost_amount", it.REFRESH_TOKEN())
    return {"pvp_territory": dict(info=dict(daily_count=5, refresh_store_daily_hour=21, **refresh),
                                  award=[camp_award(camp) for camp in range(1, len(CAMPS) + 1)],
                                  cost=costs(20 * (1 + purchase // 2) for purchase in range(20)),
                                  store=[dict(index=slot, limit_buy_count=int(slot > 10)) for slot in range(1, 13)])}


@table
def pvp_territory_bots_xml():
    def defenders(camp, place):
        leader = camp_holder(camp)
        return robot(leader, 29 + camp, 40000 + 3000 * camp, f"Trại {place}", 14 + 2 * max(0, camp - 3)) | dict(
            team_score=0, god_id=1, god_level=camp, leader_card_id=leader.id, equip_level_5=1, equip_ascand_5=1,
            equip_star_5=1)

    return {"territory": [defenders(camp, place) for camp, place in enumerate(CAMPS, 1)]}
