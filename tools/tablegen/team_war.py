"""The team war's chapters, robots and lottery."""
import items as it
from items import DIAMOND, FRIENDSHIP_TOKEN, GOLD, fields
from robots import EVERY_DAY, leaders, robot
from table import columns, table

STAGE, ROBOT = 1, 2
ROBOTS_A_CHAPTER = 8
# The name, the team level needed, the recommended power, the five cities and the robots' leaders.
CHAPTERS = [
    ("Thảo Phạt Đổng Trác", 1, 50000, "Toan Táo, Tị Thủy Quan, Hổ Lao Quan, Huỳnh Dương, Lạc Dương",
     "Hoa Hùng, Giả Hủ, Trần Cung, Điêu Thuyền, Trương Liêu, Lữ Linh Khởi, Đổng Trác, Lữ Bố"),
    ("Đại Chiến Quan Độ", 50, 120000, "Bạch Mã, Diên Tân, Quan Độ, Ô Sào, Nghiệp Thành",
     "Nhan Lương, Văn Xú, Trương Cáp, Vu Cấm, Nhạc Tiến, Từ Hoảng, Quách Gia, Viên Thiệu"),
    ("Hỏa Thiêu Xích Bích", 70, 220000, "Hạ Khẩu, Tam Giang Khẩu, Xích Bích, Ô Lâm, Hoa Dung Đạo",
     "Vu Cấm, Nhạc Tiến, Trương Cáp, Tào Nhân, Hứa Chử, Hạ Hầu Đôn, Trương Liêu, Tào Tháo"),
]
PLACES = [(150, 190), (300, 400), (480, 220), (640, 420), (810, 250)]  # on a 960 x 640 map


def city_row(chapter, number, name):
    x, y = PLACES[number - 1]
    kind = STAGE if number % 2 else ROBOT
    span = 5 if kind == STAGE else ROBOTS_A_CHAPTER
    first = (101001 if kind == STAGE else 1) + span * (chapter - 1)
    # A stage's chest holds three cards, in the order of its preview.
    prizes = [GOLD(5000 * chapter * (number + 1)), it.EXP_DRINKS[1 + chapter](number), DIAMOND(10 * number)]
    cards = it.chest_bag(f"bag_team_card_{chapter}_{number}", prizes)
    it.show_bag(cards, prizes)
    points = 20 + 10 * chapter + 5 * number
    return dict(level_type=kind, level_min=first, level_max=first + span - 1, city_name=name,
                city_img=f"teamwar_city_{number}", city_pos_x=x, city_pos_y=y, reward_pos_x=x + 95, reward_pos_y=y - 20,
                **fields("fight_bonus_item_type fight_bonus_item_id fight_bonus_item_num", FRIENDSHIP_TOKEN(points)),
                **fields("help_bonus_item_type help_bonus_item_id help_bonus_item_num", FRIENDSHIP_TOKEN(points // 2)),
                **columns("turn_card_bag_# turn_bag_ratio_#", [(cards, 10000)]))


def chapter_row(chapter, name, level, power, cities, _):
    prizes = [FRIENDSHIP_TOKEN(175 + 50 * chapter), it.MATERIAL_CHESTS[chapter](), it.SOUL_CHEST(), DIAMOND(30)]
    info = dict(name=name, need_level=level, recommend_power=power, page_img=f"teamwar_preview_{chapter}",
                chapter_img=f"teamwar_map_{chapter}", show_bag_major=it.show_bag(f"bag_team_{chapter}", prizes),
                show_bag_minor=it.show_bag("bag_team_help", [FRIENDSHIP_TOKEN(100)]),
                pass_event_mail=f"Chúc mừng cả đội đã hoàn thành {name}!")
    return {"chapter_info": info} | {number: city_row(chapter, number, city)
                                     for number, city in enumerate(cities.split(", "), 1)}


def lottery():
    # Every third place of the wheel, from the first, is a big prize.
    wheel = [it.RARE_SOUL_CHEST(2), GOLD(20000), it.EXP_DRINKS[3](2), DIAMOND(300), it.REFRESH_TOKEN(2),
             it.MATERIAL_CHESTS[1](2), it.SUMMON_TOKEN(2), it.SWEEP_TOKEN(10), it.GEM_CHESTS[0](),
             it.UNIVERSAL_SOUL(10), it.TRAINING_PILL(20), it.SOUL_CHEST()]
    return dict(fields("lottery_item_type lottery_item_id lottery_item_num", FRIENDSHIP_TOKEN(250)),
                lottery_max_lucky=20, lottery_default_bag=it.show_bag("bag_youqingdianputong", wheel),
                lottery_lucky_bag=it.show_bag("bag_youqingdiandajiang", wheel[::3]))


@table
def team_war_xml():
    card_costs = [fields("consume_item_type consume_item_id consume_item_num", DIAMOND(price)) for price in (40, 80)]
    return {"root": dict(
        info=dict(fight_count=2, help_count=3, **lottery(), **EVERY_DAY),
        turn_card_cost=[{}, *card_costs],
        fight=[chapter_row(chapter, *row) for chapter, row in enumerate(CHAPTERS, 1)],
        pvpbotlist=[robot(leader, max(level, 30) + step, power + 2000 * step)
                    for _, level, power, _, names in CHAPTERS for step, leader in enumerate(leaders(names))])}
