"""The activities that follow the age of the role or of the server."""
import items as it
from activity_common import (DATED, DRAW_PRIZES, MERGE_DAYS, ROLE_DAYS, SENDER, SERVER_DAYS, award, bonus,
                             days, prizes, reward, rolling, steps, unclaimed_mail)
from items import DIAMOND, GOLD, fields, hero, show_bag, souls
from mode_stages import MERGE_FIGHTS
from pay import pay_pack
from table import columns, table

PROMOTED_HERO, FIGHT_POWER_HERO = 31, 28
FEATURED_HERO = 62  # of the seven days
# Runs of thirty days each after the first month, for well over a year, so that a countdown reads a month at most.
LATER_RUNS = [(first, first + 29) for first in range(31, 421, 30)]
PAY = {"type": 7, "target": 26}

# What the server counts: type, target, amount, caption and jump.
TASKS = [(7, 24, 600, "Dùng {} thể lực", 51), (7, 17, 30, "Bồi dưỡng tướng {} lần", 88),
         (7, 7, 15, "Thắng {} ải Quá Quan", 77), (7, 16, 6, "Làm {} nhiệm vụ bang", 87),
         (7, 25, 10, "Thắng Đấu Trường {} lần", 71), (7, 23, 20, "Tặng thể lực {} lần", 93),
         (7, 13, 5, "Mua ở Chợ Đen {} lần", 44)]


def task(kind, target, amount, title, jump):
    return {"type": kind, "target": target, "target_amount": amount, "title": title.format(amount), "jump_id": jump}


@table
def activity_messy_task_xml():
    cards = [task(6, target, 1, f"Kích hoạt {card}", 31) | {"jump_parameter": 0}
             for target, card in [(3, "Thẻ Tháng"), (4, "Thẻ Bạc"), (5, "Thẻ Vàng")]]
    stars = [task(15, PROMOTED_HERO, star, "Chu Du đạt {} sao", 2) | {"jump_parameter": PROMOTED_HERO} for star in (4, 5)]
    rewards = [hero(PROMOTED_HERO)] + [souls(PROMOTED_HERO, amount) for amount in (30, 60, 40, 80)]
    return {"activity_messy_task": {1: {"desc": {"activity_type": 67} | days(ROLE_DAYS, 1, 14),
                                        "task": [row | bonus(item) for row, item in zip(cards + stars, rewards)]}}}


@table
def activity_multi_task_xml():
    def run(number, window):
        first = number % len(TASKS)
        rows = [*(TASKS * 2)[first:first + 5], (7, 26, 300, "Nạp {} KC", 31), (11, 11, 800, "Tiêu {} KC", "-1"),
                (14, 1, 7, "Hoàn thành\n{} nhiệm vụ", "-1")]
        return {"desc": days(SERVER_DAYS, *window),
                "task": [task(*row) | {"image": f"{n:03}.png"} | bonus(DRAW_PRIZES[16 - 2 * n]) for n, row in steps(rows)]}
    return {"activity_multi_task": [run(*entry) for entry in enumerate([(12, 14), (19, 21), (22, 30), *LATER_RUNS])]}


@table
def activity_revelry_xml():
    def series(number):
        regular = [prizes(number + gift // 3, 5)[gift % 5] for gift in range(6)]
        return [{"is_final": 1, "cost_score": 0} | bonus(DRAW_PRIZES[4 - number])] + [
            {"is_final": 0, "cost_score": 5 * number} | bonus(gift) for gift in regular]
    content = {"task": [task(*row) | {"bonus_score": 30 + 5 * n} for n, row in enumerate(TASKS)],
               "gifts": [series(number) for number in range(1, 5)]}
    return {"activity_revelry": [{"desc": days(SERVER_DAYS, *window)} | content
                                 for window in [(8, 11), (12, 30), *LATER_RUNS]]}


def goal(tab, kind, title, column, values, shown=lambda value: value, **fixed):
    return tab, kind, [{"title": title.format(shown(value)), column: value} | fixed for value in values]


def chapter_goal(tab, kind, title, first_stage, chapters):
    stages = [first_stage + 20 * (chapter - 1) for chapter in chapters]
    return goal(tab, kind, title, "level_id", stages, lambda stage: (stage - first_stage) // 20 + 1)


# The second and third tab of each of the seven days.
DAY_GOALS = [
    (chapter_goal("Vượt Ải", 10, "Vượt chương {}", 1, [1, 2, 3, 5]),
     goal("Cấp Tướng", 19, "{} tướng đạt Lv15", "hero_num", [1, 3, 5], level=15)),
    (goal("Đấu Trường", 12, "Đạt hạng {} Đấu Trường", "rank", [2000, 1000, 500]),
     goal("Nâng Bậc", 18, "{} tướng đạt bậc Lam", "hero_num", [1, 3, 5], color=5)),
    (chapter_goal("Tinh Anh", 11, "Vượt chương Tinh Anh {}", 10001, [1, 2, 4]),
     goal("Trang Bị", 16, "{} tướng có mọi trang bị Lv20", "hero_num", [1, 3, 5], equipment_level=20)),
    (goal("Đập Trứng", 47, "Đập {} trứng vàng", "break_egg_count", [1, 10, 30]),
     goal("Tinh Hồn", 21, "Tinh Hồn đạt Lv{}", "level", [5, 10, 20])),
    (goal("Chiêu Mộ", 48, "Chiêu mộ KC {} lần", "yuanbao_recruit_count", [5, 10, 30]),
     goal("Tăng Sao", 20, "{} tướng đạt 4 sao", "hero_num", [1, 3, 5], star=4)),
    (goal("Leo Tháp", 50, "Vượt tầng {} của tháp", "climb_tower_order", [5, 10, 20]),
     goal("Thể Lực", 49, "Dùng {} thể lực", "consume_energy_value", [1000, 2000, 3000])),
    (goal("Lực Chiến", 24, "Lực chiến đạt {}", "fight_power", [10000, 20000, 40000]),
     goal("Sao Ải", 14, "Nhận {} sao vượt ải", "star", [60, 100, 150])),
]
PURCHASE_TYPE = 9


@table
def open_server_activity_xml():
    week = range(1, 8)
    lists = [(8, "Đăng Nhập", [{"title": f"Đăng nhập ngày {day}", "day": day, "tab": 1, "order": 1}
                               | bonus(*prizes(day), *([souls(FEATURED_HERO, 50)] if day == 7 else []))
                               for day in week]),
             (3, "Tích Nạp", [{"title": f"Tích lũy nạp {60 * day * day} KC", "add_up_rmb": 60 * day * day, "day": day,
                               "tab": 1, "order": 2} | bonus(*prizes(day + 2, 4, it.SUMMON_TOKEN(day))) for day in week]),
             (PURCHASE_TYPE, "Nửa Giá", [{"title": "Gói quà nửa giá", "day": day, "tab": 4, "order": 1, "ibuy": 1,
                                          "fDiscount": 200 * day} | bonus(*prizes(day + 3, 3, DRAW_PRIZES[11 - day]))
                                         | columns("consume_item_type_# consume_item_id_# consume_item_num_#",
                                                   [DIAMOND(100 * day)]) for day in week])]
    for day, goals in steps(DAY_GOALS):
        for tab, (name, kind, rows) in enumerate(goals, 2):
            lists.append((kind, name, [row | {"day": day, "tab": tab, "order": order} | bonus(*prizes(order + day // 3))
                                       for order, row in steps(rows)]))
    names = [columns("tab_name_#", ["Phúc Lợi", second[0], third[0], "Nửa Giá"]) for second, third in DAY_GOALS]
    return {"activity_config": {"activityname": names} | {
        10000 + number: {"desc": {"type": kind, "activity_name": name}, "data": rows}
        for number, (kind, name, rows) in steps(lists)}}


def merge_pages():
    token = it.EXCHANGE_TOKEN

    def cost(triple):
        return fields("consume_iterm_type_1 consume_item_id_1 consume_item_num_1", triple)

    def paid_gift(index, name, price, step):
        return {"desc": name, "gift_type": 1, "gift_price": price * 50, "res": 1,
                "deposit_id": pay_pack(index, name, price, prizes(step, 3, token(price)))}

    yield "Phúc Lợi", "Mừng gộp máy chủ, đội đạt Lv50 nhận quà ngay.", [
        {"desc": "Đội đạt Lv50", "type": 1, "target": 1, "target_amount": 50} | reward(token(20), *prizes(6, 4))]
    yield "Tích Nạp", "Nạp đủ mốc trong thời gian sự kiện để nhận thưởng.", [
        {"desc": f"Nạp {amount} KC", "target_amount": amount} | PAY | reward(token(20 * step), *prizes(2 * step))
        for step, amount in steps([300, 1000, 3000, 10000, 20000])]
    yield "Đổi Quà", "Dùng Lệnh Hợp Phục đổi vật phẩm quý.", [
        {"desc": "Đổi quà", "exchange_count": limit} | cost(token(price)) | reward(DRAW_PRIZES[prize])
        for prize, price, limit in [(0, 200, 1), (3, 80, 3), (5, 40, 5), (8, 30, 5), (7, 10, 10), (15, 5, 0)]]
    yield "Tranh Bá", "Anh hùng hội tụ, hãy cùng bang hội tranh ngôi bá chủ.", []
    yield "Gói Quà", "Gói quà giá trị chỉ bán trong sự kiện.", [
        paid_gift(45, "Quà Tương Phùng", 30, 4), paid_gift(46, "Quà Kết Nghĩa", 98, 9),
        {"desc": "Quà Đoàn Viên", "gift_type": 2, "gift_price": 1500, "res": 0, "exchange_count": 3}
        | cost(DIAMOND(500)) | reward(*prizes(6, 4, token(30)))]
    yield "Khiêu Chiến", "Đánh bại thủ lĩnh để nhận Lệnh Hợp Phục.", [
        {"desc": name, "level_id": level_id, "need_vip": 3 * (step - 1),
         "show_bag": show_bag(f"merge_fight_{step}", prizes(step, 3, token(5 * step)))}
        for step, (level_id, (name, _, _)) in steps(MERGE_FIGHTS.items())]


@table
def merge_activity_xml():
    pages = {page: {"desc": {"merge_type": page, "title_text": title, "desc_text": text}}
             | {1000 * page + number: row for number, row in steps(rows)}
             for page, (title, text, rows) in steps(merge_pages())}
    return {"merge_activity": [{"info": days(MERGE_DAYS, 2, last) | {"daily_level_count": 2}} | pages for last in (8, 15)]}


@table
def online_bonus_xml():
    treasure = {"showbag": {"bag": show_bag("baozangyulan", DRAW_PRIZES[4:]), "free_dig_count": 2},
                "treasure": [{"treasure_bag": it.chest_bag("treasure_dig", DRAW_PRIZES[4:])}] * 16,
                "online": [{"minute": minute, "digging_count": 1 + step // 3} | bonus(*prizes(step)[1:])
                           for step, minute in steps([5, 15, 30, 60])]}
    gifts = [{"minute": minute} | bonus(*prizes(step, 4)) for step, minute in steps([10, 20, 30, 45, 60, 90])]
    return {"online_bonus": {"new_user_online": gifts, "time_treasure": treasure}}


@table
def target_activity_config_xml():
    desc = {"type": 1, "activity_icon": "hide", "is_hide": 1, "start_date_delay": "00:00:00",
            "end_date_delay": "144:00:00"}
    rows = [{"main_story_level_id": stage} | reward(*prizes(step, 4)) for step, stage in steps([4, 24])]
    return {"target_activity_config": {1: {"desc": desc, "data": rows}}}


@table
def fight_power_rank_active_xml():
    desc = {"begin_day": 2, "end_day": 7, "show_day": 2, "show_lv": 30, "hero_id": FIGHT_POWER_HERO,
            "rank_bonus_day": 8, "rank_bonus_time": 0, "rank_bonus_min": 100000, "title": "Thưởng Đua Lực Chiến",
            "sender": SENDER, "content1": "Chúc mừng Chúa Công đạt hạng", "content2": "trong cuộc đua lực chiến."}
    ranks = [bonus(*prizes(12 - rank, 3, souls(FIGHT_POWER_HERO, 110 - 10 * rank))) for rank in range(1, 11)]
    ranks[0] |= bonus(hero(FIGHT_POWER_HERO)) | {"word": "Vô địch"}
    stages = [{"fight_power": 1000 * power} | bonus(*prizes(step)) for step, power in steps([3, 6, 10, 15, 22, 30, 45, 60])]
    return {"fight_power_rank_active": {"desc": desc, "rank_bonus": ranks, "stage_bonus": stages}}


def serial_period(first_day, length, boxes, image=None):
    """A period without a title image is shown as five day boxes and the grand box."""
    def box(day):
        contents = prizes(day + 1, 3, DRAW_PRIZES[0] if day == 6 else None)
        return {"info": {"name": f"Rương ngày {day}", "icon": f"chest_{day}", "color": 9, "pay_day": min(day, 5),
                         "desc": f"Nạp đủ ngày thứ {day}" if day < 6 else "Nạp đủ 5 ngày"},
                "items": [fields("item_type item_id num", item) for item in contents]}
    info = {"start_time": first_day, "activity_day": length, "pay_day": boxes + 1 if image else 6, "pay_money": 30,
            "grand_prix_index": 1, "show_type": 0 if image else 1, "show_img": image or ""}
    return {"info": info, "reward": [box(day) for day in range(1, boxes + 1)]}


@table
def activity_serial_pay_xml():
    later = [(8, 14), (15, 21), (22, 30), *LATER_RUNS]
    return {"serial_pay": [serial_period(1, 3, 3, "title_1"), serial_period(4, 4, 4, "title_2")]
            + [serial_period(first, last - first + 1, 6) for first, last in later]}


@table
def day_single_recharge_activity_xml():
    # A season's run, as the festivals have, so that its countdown reads months rather than decades.
    season = {"start_date": DATED["start_date"], "end_date": "2027-06-27 23:59:59"}
    desc = season | {"order": 77, "activity_icon": "activity_singlepay"} | unclaimed_mail("Nạp Đơn Mỗi Ngày")
    tiers = [{"rmb": amount, "task_num": 3 if step < 4 else 1} | award(*prizes(2 * step - 1))
             for step, amount in steps([6, 30, 98, 198, 328, 648])]
    return {"day_single_recharge_config": [{"desc": desc, "data": tiers}]}


@table
def activity_gold_egg_xml():
    windows = [(3, 7), (11, 14)] + [(first, first + 2) for first in range(17, 375, 7)]
    cost = {"single_break": 60, "all_break": 600, "grand_prix": 9999} | fields("item_type card_id", it.EGG_HAMMER)
    pools = {1: [*DRAW_PRIZES[6:], GOLD(5000)], 9999: DRAW_PRIZES[:6]}
    return {"gold_egg": {"cost": cost, "time": [days(ROLE_DAYS, *window) for window in windows],
                         "pool": {key: [fields("item_type card_id num", item) for item in pool]
                                  for key, pool in pools.items()}}}
