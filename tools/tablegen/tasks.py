"""Daily tasks, task lines and the sign-in calendar. A task's kind is one of TaskKind in src/tables/tasks.h."""
import calendar

import items as it
import stages
from guidance import ADVENTURE, FUNCTIONS, QIYU_OPEN_LEVEL, opening_stage
from items import DIAMOND, EXP_DRINKS, GOLD, fields, souls
from table import columns, table

(TEAM_LEVEL, CLEAR_STAGES, PASS_STAGE, FIGHT_POWER, SKILLS, PAY, WAR_GOD, SUMMON, EQUIPMENT, ADVANCE, ARENA, LOG_IN,
 HERO_LEVELS, BUY_GOLD, OWN_HERO, PLAY_MODE, STORE, MONTHLY_CARD, TRAINING, DONATE, PRAISE, CHAT, COLLECT_HEROES,
 BUY_ENERGY) = range(1, 25)


def _daily(title, desc, kind, amount, function, jump, reward, target=0, exp=60, **more):
    rewards = [reward] + [it.TEAM_EXP(exp)] * (exp > 0)
    return {"type": kind, "player_level": 1, "player_max_stage": opening_stage(function) if function else 0, "title": title,
            "desc": desc.format(amount), "target": target, "target_amount": amount, "task_jump_to": jump,
            **columns("item_type# award_# amount_#", rewards), **more}


def _mode(function, jump, reward):
    name = FUNCTIONS[function - 1][0]
    task = _daily(name, f"Tham gia {name} {{}} lần", PLAY_MODE, 1, function, jump, reward, function, 100)
    return task | {"player_level": QIYU_OPEN_LEVEL} if function == ADVENTURE else task


def _card(name, index, diamonds):
    return _daily(f"Phúc Lợi {name}", f"Có {name} để nhận KC mỗi ngày", MONTHLY_CARD, 1, 0, 94, DIAMOND(diamonds), index, 0,
                  order=26)


@table
def daily_quest_xml():
    tasks = [
        _daily("Điểm Danh", "Đăng nhập hôm nay", LOG_IN, 1, 0, 0, it.SWEEP_TOKEN(10), exp=30),
        _daily("Chinh Chiến", "Vượt ải bất kì {} lần", CLEAR_STAGES, 10, 0, 51, GOLD(10000), exp=100),
        _daily("Diệt Tinh Anh", "Vượt ải tinh anh {} lần", CLEAR_STAGES, 3, 7, 52, GOLD(15000), 2, 100),
        _daily("Khổ Luyện", "Nâng kĩ năng {} lần", SKILLS, 3, 4, 23, GOLD(5000)),
        _daily("Rèn Binh Khí", "Cường hóa trang bị {} lần", EQUIPMENT, 3, 11, 24, it.ASCEND_CARD(10)),
        _daily("Thăng Bậc", "Nâng bậc tướng {} lần", ADVANCE, 1, 5, 22, EXP_DRINKS[1](5)),
        _daily("Nuôi Tinh Hồn", "Bồi dưỡng Tinh Hồn {} lần", WAR_GOD, 3, 13, 32, it.WAR_GOD_PILL(20)),
        _daily("Cầu Hiền", "Chiêu mộ {} lần", SUMMON, 3, 3, 3, EXP_DRINKS[1](5)),
        _daily("Nạp Mỗi Ngày", "Nạp một gói bất kì", PAY, 1, 0, 31, DIAMOND(50), exp=0),
        _daily("Tranh Hùng", "Đấu Trường {} trận", ARENA, 3, 14, 71, it.ARENA_COIN(50), exp=100),
        _daily("Khao Quân", "Tăng cấp tướng {} lần", HERO_LEVELS, 1, 1, 21, GOLD(5000)),
        _daily("Cây Phát Tài", "Mua Xu {} lần", BUY_GOLD, 1, 0, 33, DIAMOND(10)),
        _daily("Dưỡng Sức", "Mua thể lực {} lần", BUY_ENERGY, 1, 0, 37, DIAMOND(20)),
        _daily("Dạo Chợ", "Mua ở cửa tiệm {} lần", STORE, 1, 2, 40, it.REFRESH_TOKEN(1)),
        _mode(16, 76, GOLD(10000)), _mode(15, 75, EXP_DRINKS[2](3)), _mode(12, 74, it.HUFU(50)),
        _mode(29, 84, it.AWAKE_STONE(3)), _mode(20, 77, it.FORGE_IRON(50)),
        _card("Thẻ Tháng", 1, 100),
        _mode(30, 90, it.TACTICS_COIN(50)), _mode(23, 7, GOLD(10000)), _mode(24, 7, GOLD(10000)), _mode(25, 7, GOLD(10000)),
        _mode(22, 7, it.LEAD_SOUL(1)),
        _daily("Bồi Dưỡng", "Bồi dưỡng tướng {} lần", TRAINING, 5, 27, 88, it.TRAINING_PILL(30)),
        _daily("Vì Bang Hội", "Quyên góp bang {} lần", DONATE, 1, 28, 86, it.GUILD_COIN(50)),
        _daily("Bằng Hữu", "Khen bạn bè {} lần", PRAISE, 1, 0, 93, GOLD(5000), player_level=16),
        _daily("Luận Anh Hùng", "Trò chuyện {} lần", CHAT, 1, 0, 39, GOLD(5000), player_level=16),
        _daily("Bách Chiến", "Vượt ải bất kì {} lần", CLEAR_STAGES, 30, 7, 51, DIAMOND(30), exp=200, player_level=19),
        _card("Thẻ Bạc", 9, 150), _card("Thẻ Vàng", 10, 200), _mode(41, 118, it.SWEEP_TOKEN(5))]
    # Order 26 is kept for the card tasks, whose rows show the upgrade button.
    return {"daily_quest_list": [{"order": number + (number >= 26)} | task for number, task in enumerate(tasks, 1)]}


def _line(kind, level, jump, steps):
    """Each step is its title, text, target, amount and reward."""
    return {"main": {"player_level": level, "type": kind},
            "step": {2 * index + 1: fields("title desc target target_amount", step) | fields("item_type award amount", reward)
                     | {"task_jump_to": jump} for index, (*step, reward) in enumerate(steps)}}


def _counting_line(kind, level, jump, title, text, goals, reward):
    return _line(kind, level, jump, [(f"{title} {step}", text.format(goal), 0, goal, reward(step))
                                     for step, goal in enumerate(goals, 1)])


@table
def main_line_quest_xml():
    chapters = [(number, name) for number, (name, _, _) in enumerate(stages.CHAPTERS, 1)]
    return {"main_line_data": [
        _line(PASS_STAGE, 1, 51, [(name, f"Vượt hết chương {number}", stages.level_id(number, stages.stage_count(number)), 1,
                                   it.TEAM_EXP(10 * number ** 2 * (1 + number // 3))) for number, name in chapters]),
        _line(PASS_STAGE, 12, 52, [(name, f"Vượt hết chương tinh anh {number}",
                                    stages.ELITE_IDS + stages.level_id(number, stages.ELITE_STAGES), 1, it.LEAD_SOUL(5))
                                   for number, name in chapters]),
        _counting_line(TEAM_LEVEL, 1, 51, "Thăng Tiến", "Đạt cấp đội {}", range(10, 100, 5), lambda step: it.ENERGY(60)),
        _counting_line(COLLECT_HEROES, 1, 3, "Tụ Nghĩa", "Có {} tướng", [3, 5, 8, 12, 16, 20, 30, 40], lambda step: DIAMOND(50 * step)),
        _counting_line(ADVANCE, 1, 22, "Thăng Bậc", "Nâng bậc tướng {} lần", [1, 5, 10, 20, 40, 80], lambda step: GOLD(20000 * step)),
        _counting_line(ARENA, 10, 71, "Tranh Hùng", "Đấu Trường {} trận", [1, 10, 50, 200], lambda step: DIAMOND(30 * step))]}


@table
def achievement_quest_xml():
    return {"achievement_data": {100: _counting_line(FIGHT_POWER, 1, 2, "Uy Chấn", "Lực chiến đạt {}",
                                                     [1000 * step * (step + 1) for step in range(1, 18)],
                                                     lambda step: souls(26, 5))}}


@table
def quest_xml():
    return {"quest_list": {1: {10000 + number: {"mode_seque": number, "task_name": f"Vượt ải {number}", "task_type": "level_victory",
                                                "task_object": number, "task_amount": 1, "task_award": GOLD.id, "award_amount": 1000}
                               for number in (1, 2)}}}


@table
def main_quest_xml():
    return {"main_quest_list": {2 * number - 1: {"level_id": number, "desc": "Rương vượt ải", "award_1": GOLD.id, "amount_1": 1000}
                                for number in (1, 2)}}


@table
def player_lv_award_xml():
    return {"player_lv_award": {level: fields("award_type award_id award_amount", DIAMOND(5 * level)) for level in range(5, 55, 5)}}


def _sign_in_day(month, day):
    week = 1 + (day - 1) // 7
    gifts = [souls((26, 24, 37, 45)[month % 4], 2 + week), GOLD(20000 * week), DIAMOND(25 * week), EXP_DRINKS[2](3 * week),
             it.SWEEP_TOKEN(20), it.LEAD_SOUL(week), it.SUMMON_TOKEN(1)]
    doubled = {"double_sign_viplevel": 1 + day // 3} if day % 2 else {}
    return fields("sign_in_reward_type sign_in_reward_id sign_in_reward_amount", gifts[day % 7]) | doubled


@table
def daily_sign_xml():
    def luxury(day, **when):
        extra = [it.SOUL_CHEST(2), it.GEM_CHESTS[1](2), it.AWAKE_STONE(10), it.BIG_MEAL(2)][day % 4]
        return when | {"reward_num": 3} | columns("reward_type_# reward_id_# reward_amount_#", [DIAMOND(60), extra, GOLD(100000)])

    leap_year = 2028
    return {"daily_sign": {
        "info": {"receive_deadline": 2, "recharge_sign_cash": 1, "strSender": "Tiểu Kiều", "strSendTitle": "Quà điểm danh",
                 "strSendContent": "Xin gửi Chúa Công quà điểm danh hào hoa chưa nhận."},
        "rewards": [[_sign_in_day(month, day) for day in range(1, calendar.monthrange(leap_year, month)[1] + 1)]
                    for month in range(1, 13)],
        "recharge_rewards": [luxury(day, start_day=day, end_day=day + 1) for day in range(1, 8)]
        + [luxury(day, week_day=day % 7) for day in range(1, 8)]}}
