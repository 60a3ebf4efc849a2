"""The guild's levels, bosses, skills, tasks and war."""
import items as it
from items import DIAMOND, GOLD, GUILD_COIN, fields
from robots import bonus, factors, leaders
from table import columns, table

LEVEL_STARTS = [0, 200000, 500000, 1000000, 2000000, 3500000, 6000000, 9500000, 14000000, 20000000, 28000000, 40000000,
                99999999]
MEMBER_CAPS = [*range(50, 65, 2), 67, 70, 73, 76, 80]
OPENED_AT = {2: "Kĩ năng bang", 3: "Phó bản bang", 4: "Bang chiến"}
BOSSES = leaders("Trương Giác, Hoa Hùng, Nhan Lương, Văn Xú, Mạnh Hoạch, Viên Thiệu, Đổng Trác, Tư Mã Ý, Lữ Bố")
# Four for attack, defence and support heroes in turn, raising attack, defence, HP and crit.
SKILLS = ("Anh Dũng, Thiết Giáp, Cường Thể, Phá Quân, Phản Kích, Kim Cang, Bất Khuất, Trấn Nhạc, Mưu Lược, Hộ Thân, "
          "Dưỡng Sinh, Thần Cơ").split(", ")
GAIN_A_LEVEL = [20, 10, 160, 5]
SUBJECTS = ["Chăm Chỉ", "Khổ Luyện", "Tham Quan", "Kết Bạn", "Huấn Luyện", "Nghiên Cứu", "So Tài"]
TASK_GRADES = [("Lục", 40, 100, 100, 300), ("Lam", 24, 150, 150, 600), ("Tím", 16, 200, 200, 900),
               ("Vàng", 2, 250, 250, 1200), ("Đỏ", 1, 300, 300, 1800)]


def level_row(level, start, end, members):
    row = dict(exp=start, nextexp=end, member=members, admin_count=2)
    if level in OPENED_AT:
        row |= dict(mail_title="Bang thăng cấp", mail_content=f"Bang đã đạt cấp {level}, mở {OPENED_AT[level]}!")
    return row


def boss_row(number, hero):
    first = [DIAMOND(50 + 25 * number), GUILD_COIN(500 * number), it.souls(hero.id, 5), GOLD(50000 * number)]
    weekly = [GUILD_COIN(200 * number), GOLD(20000 * number), it.SOUL_CHEST(1 + number // 3), (0, 0, 0)]
    return dict(boss_id=hero.figure, **columns("box_item_type_# box_item_id_# box_item_amount_#", first),
                **columns("normal_item_type_# normal_item_id_# normal_item_amount_#", weekly))


def damage_award(rank):
    share = max(2, 21 - rank)
    return columns("award_item_type_# award_item_id_# award_item_amount_#", [GUILD_COIN(50 * share), GOLD(5000 * share)])


@table
def guild_xml():
    levels = zip(LEVEL_STARTS, [*LEVEL_STARTS[1:], 0], MEMBER_CAPS, strict=True)
    return {"root": dict(
        info=dict(create_cost=300, create_level=15, update_bulletin_level=30, daily_copy_count=3, daily_donate_count=5,
                  daily_gift_count=5, copy_get_exp=200, copy_get_coin=200, join_guild_cd=3600, zhaomu_cd=300,
                  gift_mail_title="Quà cầu nguyện", gift_mail_content="$nick$ tặng bạn hồn $hero$."),
        level=[level_row(level, *row) for level, row in enumerate(levels, 1)],
        wish={quality: dict(wish_count=count) for quality, count in {11: 8, 12: 5, 13: 3, 14: 2, 15: 1}.items()},
        donate=[fields("guild_exp guild_coin consume_item_amount", row) for row in ((100, 100, 20000), (300, 300, 50))],
        copy=[boss_row(number, hero) for number, hero in enumerate(BOSSES, 1)],
        copy_award=[damage_award(rank) for rank in range(1, MEMBER_CAPS[-1] + 1)])}


@table
def guild_skill_xml():
    def skill(index, name):
        kind, attribute = divmod(index, len(GAIN_A_LEVEL))
        info = dict(name=name, guild_level=1 + attribute, max_level_modulus=10 if attribute == 0 else 5,
                    hero_card_type=kind + 1, add_attr_type=attribute + 1)
        return dict(info=info, skill={
            level: fields("add_attr_num upgrade_item_type upgrade_item_id upgrade_item_num",
                          (GAIN_A_LEVEL[attribute] * level, *GUILD_COIN(100 + 50 * level))) for level in range(51)})

    return {"root": [skill(index, name) for index, name in enumerate(SKILLS)]}


@table
def guild_task_xml():
    awards = [GUILD_COIN(1000), DIAMOND(100), it.SOUL_CHEST(2), GOLD(100000)]
    return {"guild_task": dict(
        desc=dict(task_line_count=4, accept_task_count=8, refresh_interval=3600, member_award_complete_count=100),
        refresh=[fields("refresh_item_currency_type refresh_item_cost_id refresh_item_cost_amount", it.REFRESH_TOKEN())],
        subject=[dict(name=name) for name in SUBJECTS],
        color=[fields("name rate guild_exp guild_coin complete_time", grade) for grade in TASK_GRADES],
        member_award=[fields("award_item_type award_item_id award_item_num", award) for award in awards])}


def war_fight(kind, difficulty):
    row = dict(type=kind, difficult=difficulty, **factors(1.15 + 0.15 * difficulty))
    for period, multiple in ("", 1), ("activity_", 2):
        for action, coins in ("fight", 50 + 30 * difficulty), ("repair", 60):
            row[f"{period}{action}_award_bag"] = it.chest_bag(f"bag_guild_coin_{multiple * coins}",
                                                              [GUILD_COIN(multiple * coins)])
    return row


def war_awards(multiple):
    outcomes = dict(win=("Thưởng thắng", 4), lose=("Thưởng thua", 1), draw=("Thưởng hòa", 2))
    return {outcome: dict(tiptitle=title, **bonus(DIAMOND(50 * share * multiple), GUILD_COIN(500 * share * multiple),
                                                  GOLD(50000 * share * multiple)))
            for outcome, (title, share) in outcomes.items()}


@table
def guild_war_xml():
    window = columns("start_week_day_# start_hour_# start_minute_# end_week_day_# end_hour_# end_minute_#",
                     [(2, 18, 0, 3, 18, 0)])
    return {"guild_war": dict(
        guild_war_time=dict(attack_defense=window),
        attack_defense_info=dict(init_army_point=5, max_army_point=5, army_point_interval=7200, fight_fail_cd=120,
                                 remove_cd_cost=20, fight_cost_army_point=1, repair_cost_army_point=2,
                                 fight_guild_level=4, fight_guild_member=30),
        attack_defense_fight=[war_fight(kind, difficulty) for kind in (1, 2) for difficulty in range(1, 6)],
        attack_defense_award=war_awards(1), activity_attack_defense_award=war_awards(2))}
