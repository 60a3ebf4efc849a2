"""The stages of the modes beside the campaign, and the challenge hall's own tables."""
import adventure
import arena
import guild
import items as it
import roster
import team_war
from enemies import BOSSES
from guidance import lock_text
from items import DIAMOND, GOLD, fields
from stages import CHAPTERS, add_stage, book_at, drink_at, material, stage, star_goals, strength, sure_bag, tier_at
from table import columns, table

CHALLENGE, FESTIVAL_DAILY, FESTIVAL, TOWER, BOSS_FIGHTS, ENTIRE_WAR = 3001, 4001, 5001, 8001, 10001, 11001
TOWER_FLOORS = 60
PLACES = [place for _, _, places in CHAPTERS for place in places]

# mode, title, tab, picture, function id
HALL = [("pvp", "Đấu Trường", 1, 1, 14), ("paoma", "Đua Ngựa Đoạt Vàng", 1, 2, 16), ("wuxian", "Vô Cảnh", 1, 3, 12),
        ("climbtower", "Trấn Hồn Tháp", 1, 10, 29), ("ruhua", "Điêu Thuyền Hiến Tửu", 1, 5, 15),
        ("zhanjiang", "Trảm Tướng", 1, 4, 20), ("zhiye1", "Tướng Công", 2, 6, 23), ("zhiye2", "Tướng Thủ", 2, 7, 24),
        ("zhiye3", "Tướng Bổ Trợ", 2, 8, 25), ("pvpterritory", "Phòng Thủ Nghiêm Ngặt", 1, 11, 30),
        ("zhiye4", "Một Đao Đến Hội", 1, 9, 22), ("entirewar", "Chiến dịch toàn server", 2, 12, 8)]
# The hall never shows rows 13 to 16, so the later cards stand at 17 and 18: mode, title, tab, picture, function id,
# lock text.
LATER_CARDS = {17: ("fairpvp", "Đấu Công Bằng", 2, 13, 40, "8-24h T4, CN mở"),
               18: ("qiyu", "Kỳ Ngộ", 1, 14, 41, "Chưa có kỳ ngộ hôm nay")}


# The merge battle's levels: the battle, its foe and level, on ids after the other boss fights.
MERGE_FIGHTS = {102021 + number: (battle, roster.named(foe), level) for number, (battle, foe, level) in enumerate(
    [("Hổ Lao Quan", "Lữ Bố", 35), ("Quan Độ", "Viên Thiệu", 45), ("Xích Bích", "Tào Tháo", 55)])}


def _kind_materials(kind):
    return lambda level: [material(level, 4 * (kind - 1) + slot)(3) for slot in range(4)]


# level id: name, description, settlement, the first difficulty's level, its drops by level
TRIALS = {
    30001: ("Điêu Thuyền Hiến Tửu", "Hạ địch để nhận rượu EXP.", 2, 23, lambda level: [drink_at(level)(10 + level // 4)]),
    30002: ("Đua Ngựa Đoạt Vàng", "Phi ngựa nhặt thật nhiều Xu.", 3, 10, lambda level: [GOLD(2000 * level)]),
    30004: ("Tướng Công", "Chỉ tướng Công được ra trận.", 1, 25, _kind_materials(1)),
    30005: ("Tướng Thủ", "Chỉ tướng Thủ được ra trận.", 1, 25, _kind_materials(2)),
    30006: ("Tướng Bổ Trợ", "Chỉ tướng Bổ Trợ được ra trận.", 1, 25, _kind_materials(3)),
    30007: ("Một Đao Đến Hội", "Nhân vật chính một mình ra trận.", 1, 40, lambda level: [it.LEAD_SOUL(level // 20)]),
}


def _boss(number):
    return BOSSES[number % len(BOSSES)]


def _difficulty(level_id, hard):
    name, desc, settlement, first_level, drops = TRIALS[level_id]
    trial, level = level_id - 30000, first_level + 12 * (hard - 1)
    bonus = {"activity_perfect_bag_id": sure_bag("trial_bonus", DIAMOND(20))} if 4 <= trial <= 6 else {}
    return stage(name, desc, level, trial + hard, _boss(3 * trial + hard) if settlement == 1 else None,
                 player_rank=level if hard > 1 else 1, config=f"event_{trial}_{hard}",
                 settlement_type=settlement, enter_times=2, consume=6, bonus_exp=6,
                 monster_gold=30 * level, cardbag_id=sure_bag(f"act_bag_{trial}_{hard}", *drops(level)),
                 perfect_bag_id=sure_bag("normal_perfect_31", GOLD(5000)), **bonus, **star_goals())


def _add_tower_and_territory():
    for floor in range(1, TOWER_FLOORS + 1):
        level, band = 17 + floor * 4 // 3, (floor + 9) // 10
        add_stage(TOWER, 70000 + floor, stage(
            f"Tầng {floor}", "Hạ hết quân giữ tầng để lên cao.", level, floor, _boss(floor // 5) if floor % 5 == 0 else None,
            "mountain", first=DIAMOND(50) if floor % 5 == 0 else it.AWAKE_STONE(5 * band), player_rank=1, config="tower",
            cardbag_id=sure_bag(f"tower_{band}", it.TRAINING_PILL(5 * band), GOLD(2000 * band)),
            perfect_bag_id=sure_bag("tower_perfect", it.AWAKE_STONE(1))))
    for camp, name in enumerate(arena.CAMPS, 1):
        add_stage(TOWER, 80000 + camp, {
            "level_name": name, "level_desc": "Chiếm doanh trại để thu quân nhu.",
            "enter_times": "-1", "cardbag_id": sure_bag("territory", it.TACTICS_COIN(20)),
            **fields("first_bonus_item_type first_bonus_id bonus_num", it.TACTICS_BOOK(100))})


def _add_boss_fight(chapter, level_id, name, level, boss, difficulty, *drops):
    bag = sure_bag(f"boss_bag_{level_id}", *drops) if drops else ""
    add_stage(chapter, level_id, stage(name, f"{boss.name} trấn giữ nơi này.", level, level_id, boss, difficulty=difficulty,
                                       player_rank=1, config="boss", boss_fury_time=60, cardbag_id=bag))


def _add_boss_fights():
    for number, boss in enumerate(guild.BOSSES):
        _add_boss_fight(BOSS_FIGHTS, 100001 + number, boss.name, 20 + 8 * number, boss, 1, it.GUILD_COIN(100))
    for number in range(5 * len(team_war.CHAPTERS)):
        _add_boss_fight(BOSS_FIGHTS, 101001 + number, team_war.CHAPTERS[number // 5][0], 30 + 4 * number, _boss(number), 1.2)
    for number in range(20):
        _add_boss_fight(BOSS_FIGHTS, 102001 + number, _boss(number).name, 25 + 10 * (number % 5), _boss(number), 1.2)
    for level_id, (battle, foe, level) in MERGE_FIGHTS.items():
        _add_boss_fight(BOSS_FIGHTS, level_id, battle, level, foe, 1.2)
    for level, guard, bandit in zip(adventure.FIGHT_LEVELS, adventure.GUARDS, adventure.BANDITS, strict=True):
        _add_boss_fight(BOSS_FIGHTS, guard, "Thủ Vệ Bảo Tàng", level, adventure.GUARDS[guard], 1.2)
        add_stage(BOSS_FIGHTS, bandit, stage("Sơn Tặc", "Dẹp đám cướp chặn đường.", level, bandit,
                                             monster_1=adventure.BANDITS[bandit]))
    for number in range(10):
        _add_boss_fight(ENTIRE_WAR, 110001 + number, f"Chiến tuyến {number + 1}", 40 + 5 * number, _boss(number), 1)


def _festival_stage(name, level, number, *drops, **more):
    return stage(name, "Vượt ải lễ hội để nhận tín vật.", level, number, _boss(number), consume=2, monster_gold=30 * level,
                 config=f"hd_ch01_{number:03}", cardbag_id=sure_bag(f"hdbag_1_{number}", drink_at(level)(2)),
                 perfect_bag_id=sure_bag(f"hd_perfect_{number}", *drops), **star_goals(), **more)


def _add_festival():
    for number, rank in enumerate(["Sơ", "Trung", "Cao"], 1):
        add_stage(FESTIVAL, 9000 + number, _festival_stage(f"Hồ Lô {rank} Cấp", 5 + 5 * number, number, GOLD(5000 * number)))
    for number in range(1, 13):
        level, token = 17 + 5 * number, it.FESTIVAL_TOKENS[number % 4]
        add_stage(FESTIVAL, 50000 + number, _festival_stage(
            f"Hội {PLACES[number]}", level, 3 + number, token(5), book_at(level)(1), first=DIAMOND(30),
            pre_level=9003 if number == 1 else 49999 + number))
        if number % 2:
            add_stage(FESTIVAL_DAILY, 40001 + number // 2, _festival_stage(
                f"Chợ {PLACES[number]}", level, 20 + number, it.FESTIVAL_TOKENS[number // 2 % 4](2 + tier_at(level)),
                pre_level=50000 + number))


for _trial in TRIALS:
    add_stage(CHALLENGE, _trial, _difficulty(_trial, 1))
_add_tower_and_territory()
_add_boss_fights()
_add_festival()


@table
def challenge_xml():
    rows = {number: {"name": mode, "desc": title, "type": tab, "imgbtn": f"challenge_{picture:02}.png", "open": function,
                     "lockdesc": lock_text(function) or "Vượt chương 11 ải 3 mở"}
            for number, (mode, title, tab, picture, function) in enumerate(HALL, 1)}
    for number, (mode, title, tab, picture, function, lock) in LATER_CARDS.items():
        rows[number] = {"name": mode, "desc": title, "type": tab, "imgbtn": f"challenge_{picture:02}.png",
                        "open": function, "lockdesc": lock}
    return {"challenge_data": rows}


@table
def event_level_xml():
    return {"event_level": {trial: [_difficulty(trial, hard) for hard in range(1, 6)] for trial in TRIALS}}


@table
def new_level_mode_config_xml():
    hints = [TRIALS[trial][1] for trial in range(30004, 30008)] + ["Chọn tướng trong số được phát.", "Cùng đồng đội ra trận."]
    days = ["Hoạt động mở T3, T6, CN", "Hoạt động mở T2, T5, CN", "Hoạt động mở T4, T7, CN", "Chỉ nhân vật tham chiến",
            "8-24h T4, CN mở", "8-24h T2, T6 mở"]
    return {"event_level": {
        30003 + kind: {"champion_type_can_enter": kind, "champion_gender_can_enter": 0, "champion_can_enter_hint": hint,
                       "day_can_enter": "0,1,2,3,4,5,6", "day_can_enter_hint": day}
        for kind, (hint, day) in enumerate(zip(hints, days, strict=True), 1)}}


@table
def climb_tower_xml():
    return {"root": {"info": {"cost": 5, "time": 30},
                     "list": [{"mapid": 70000 + floor} for floor in range(1, TOWER_FLOORS + 1)],
                     "refresh": [{"cost": cost} for cost in (0, 150, 300, 450)]}}


@table
def pass_kill_xml():
    # Where each stage's button and its box stand on the map: a road that winds along it, each box beside its stage.
    # Each turn of the road holds five stages; the first stage of all stands alone under the sky at the map's upper
    # left, with room beside it for a card about it, and the later turns begin a little lower.
    stages = [(0, 190), (85, 50), (175, 140), (347, 150), (503, 72)]
    boxes = [(13, 110), (215, 40), (268, 190), (408, 87), (584, 150)]
    stretch = 671
    spots = [(x + turn * stretch, y, box_x + turn * stretch, box_y)
             for turn in range(3) for (x, y), (box_x, box_y) in zip(stages, boxes, strict=True)]
    spots[0] = (0, 225, 13, 164)
    return {"pass_kill_data": [{"teamid": number, "desc": f"Ải {number}", "imgbtn": "icon_chengchi.png",
                                "icon": f"number_{number:02}.png", "iboxid": 1, **fields("x y xbox ybox", spot)}
                               for number, spot in enumerate(spots, 1)]}


# The title, then the name, picture and item of its grand prize. Four chapters make a road.
ROAD = [("Liên Hoàn Kế", "Điêu Thuyền", "hero29", it.hero(roster.named("Điêu Thuyền").id)),
        ("Rời Lạc Dương", "Lệnh Thần Tướng", "token_5", it.TEN_SUMMON_TOKEN(1)),
        ("Về Giang Đông", "Đại Kiều", "hero37", it.hero(roster.named("Đại Kiều").id)),
        ("Qua Năm Ải", "Quan Vũ", "hero12", it.hero(roster.named("Quan Vũ").id)),
        ("Ba Lần Cầu Hiền", "Hồn Vạn Năng", "soul_5", it.UNIVERSAL_SOUL(30)),
        ("Mượn Gió Đông", "Chu Du", "hero31", it.hero(roster.named("Chu Du").id)),
        ("Vào Tây Xuyên", "Trang Bị Vạn Năng", "armor_5", it.UNIVERSAL_EQUIPMENT(2)),
        ("Định Thiên Hạ", "Gia Cát Lượng", "hero62", it.hero(roster.named("Gia Cát Lượng").id))]


# The five cities of each chapter, in road order.
ROAD_CITIES = [["Trường An", "Mi Ổ", "Vị Thủy", "Lam Điền", "Vũ Quan"],
               ["Lạc Dương", "Hổ Lao", "Huỳnh Dương", "Trần Lưu", "Toan Táo"],
               ["Thọ Xuân", "Lịch Dương", "Ngưu Chử", "Khúc A", "Ngô Quận"],
               ["Hứa Xương", "Đông Lĩnh", "Nghi Thủy", "Hoạt Châu", "Cổ Thành"],
               ["Tân Dã", "Phàn Thành", "Uyển Thành", "Tương Dương", "Long Trung"],
               ["Giang Hạ", "Hạ Khẩu", "Ô Lâm", "Thất Tinh Đàn", "Xích Bích"],
               ["Kinh Châu", "Bạch Đế", "Phù Thủy", "Lạc Thành", "Miên Trúc"],
               ["Hán Trung", "Định Quân Sơn", "Kỳ Sơn", "Ngũ Trượng Nguyên", "Thành Đô"]]


def _road_steps(number):
    """The city, picture and reward of a chapter's five steps, and whether it is the grand prize; the first road's
    hero comes after only two seals."""
    small = [("diamond_5", DIAMOND(50 * number)), ("coin_3", GOLD(30000 * number)), ("soul_4", it.LEAD_SOUL(10)),
             ("token_4", it.SUMMON_TOKEN(number))]
    grand = 1 if number == 1 else 4
    small.insert(grand, ROAD[number - 1][2:])
    return [(city, icon, reward, step == grand)
            for step, (city, (icon, reward)) in enumerate(zip(ROAD_CITIES[number - 1], small))]


@table
def save_road_xml():
    def node(step_id, name, icon, prize, is_grand):
        return {"id": step_id, "name": name, "icon": icon} | ({"bigIcon": f"big_{icon}", "show_name": prize} if is_grand else {})

    return {"save_road": [
        {"desc": {"title": title, "map_x": 120 * ((number - 1) % 4), "map_y": 60 * (number % 2), "section": (number + 3) // 4},
         "data": [node(step_id, name, icon, prize, is_grand)
                  for step_id, (name, icon, _, is_grand) in enumerate(_road_steps(number), 5 * number - 4)]}
        for number, (title, prize, _, _) in enumerate(ROAD, 1)]}


@table
def redemption_road_xml():
    return {"redemption_road": [{"consume_amount": 1} | fields("bonus_item_type bonus_item_id bonus_item_num", reward)
                                for number in range(1, len(ROAD) + 1) for _, _, reward, _ in _road_steps(number)]}


def _endless(levels, **tiers):
    main = {"mode_no_end_daily_challenge_time": 99999, "factor_coin_to_score": 1, "factor_distance_to_score": 1,
            "factor_monster_to_score": 5, "factor_elite_to_score": 25, "factor_boss_to_score": 500,
            "score_reward_type": 13, "score_reward_id": 1006, "factor_score_to_reward_amount": 0, "jump_level_from_max": 3}
    maps = [fields("day_reward_type day_reward_id day_reward_amount", it.HUFU(10 * number)) | strength(level)
            | {"time_limit": 90, "boss_fury_time": 60} for number, level in enumerate(levels, 1)]
    return {"unlimit_level": {"main": main, "map": maps, **tiers}}


def _score_tiers(score_step, first_prize):
    return [{"need_total_score": score_step * tier * (tier + 1) // 2}
            | columns("award_type_# award_id_# award_amount_#", [first_prize(tier), GOLD(5000 * tier), it.WAR_GOD_PILL(5 * tier)])
            for tier in range(1, 9)]


@table
def unlimit_level_xml():
    return _endless([17, 22, 29, 34, 39, 44, *range(50, 125, 5)],
                    daily_phase_reward=_score_tiers(2000, lambda tier: it.HUFU(50 * tier)),
                    daily_activity_phase_reward=_score_tiers(2000, lambda tier: it.HUFU(100 * tier)),
                    max_phase_reward=_score_tiers(1500, lambda tier: DIAMOND(30 * tier)))


GOURD_LEVELS = [17, 29, 39, *range(50, 130, 10)]


@table
def unlimit_level1_xml():
    return _endless(GOURD_LEVELS)


@table
def unlimit_level2_xml():
    return _endless(GOURD_LEVELS)


@table
def unlimit_level3_xml():
    return _endless(GOURD_LEVELS)
