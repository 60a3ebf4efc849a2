"""The homestead's buildings, garden, curio market and expeditions."""
import items as it
import roster
from home_items import BAOSHA, CURIO_SETS, FLOWER, MATERIAL_TYPE, MEDICINE, curio_ids
from items import DIAMOND, GOLD, WOOD, fields
from table import columns, table

HERO_COUNT, STAR, LEVEL, SILVER_CARD, GOLD_CARD, LUCKY_HERO, STAGE_PASSED, COLOR, JOB = range(1, 10)
EACH, SUM = 1, 2
WITH_SILVER_CARD, WITH_GOLD_CARD = (SILVER_CARD, 1, 1), (GOLD_CARD, 1, 1)

BUILDINGS = [("Ngự Viên", 1), ("Chợ Kỳ Vật", 40), ("Thăm dò", 40), ("Túi Gia Viên", 1), ("Xưởng Gia Dụng", 46),
             ("Phúc lợi thăm", 1), ("Giao diện đồ dùng kiến trúc", 46)]
PROPERTIES = {1: "Buff xu Varenth", 2: "Buff thuốc", 3: "Buff hoa", 4: "Buff Bảo Sa", 11: "Buff hiệu suất luyện công",
              12: "Buff tăng tốc thời gian luyện công", 13: "Buff độ may mắn", 14: "Giảm thời gian thăm dò",
              15: "Tăng tỉ lệ X2"}
# What a walking hero says, by the player's level: to 34, 35 to 39, 40 to 45, and above. A hero speaks only the first
# few texts of his band, as many as walk with him, so each band begins with what a player of its levels needs to hear.
HARVEST, VISIT, BLOSSOM, BARE_PLOT = ("Chúa công nhớ thu hoạch Ngự Viên nhé!", "Thăm nhà hảo hữu sẽ có quà đấy.",
                                      "Hoa đào năm nay nở đẹp quá.", "Đất trống thì phí lắm, trồng gì đi thôi.")
GUESTS, HOMECOMING = "Nhà đông khách, chủ cũng có thưởng.", "Đánh trận xong, về nhà vẫn là nhất."
CURIO_SET, CURIO_SWAP = "Gom đủ 6 kỳ vật là đổi được thưởng.", "Thiếu kỳ vật thì đổi với hảo hữu xem."
EXPEDITION, LUCKY_HERO_HINT, NEW_SITES = ("Cho mạt tướng đi thăm dò một chuyến!",
                                          "Phái đúng tướng may mắn sẽ có rương bí ẩn.",
                                          "Vượt ải tinh anh để mở nơi thăm dò mới.")
HINTS = [
    [HARVEST],
    ["Cấp 40 là mở Chợ Kỳ Vật rồi.", HARVEST, VISIT, "Cấp 40 còn mở cả nơi thăm dò.", BARE_PLOT, BLOSSOM, GUESTS],
    [CURIO_SET, EXPEDITION, "Cấp 46 là có Xưởng Gia Dụng, tích gỗ đi.", CURIO_SWAP, HARVEST, LUCKY_HERO_HINT,
     NEW_SITES, VISIT, HOMECOMING, BLOSSOM, BARE_PLOT, GUESTS, "Hết lượt thăm dò thì mai lại đi tiếp."],
    ["Xưởng Gia Dụng vừa có mẫu mới kìa.", "Đặt đồ dùng giúp kiến trúc lên cấp.", EXPEDITION, CURIO_SET,
     "Đồ dùng cũ thu hồi được gỗ đấy.", HARVEST, "Đồ dùng càng quý, môi trường càng tốt.", LUCKY_HERO_HINT,
     CURIO_SWAP, NEW_SITES, VISIT, HOMECOMING, GUESTS, BLOSSOM, BARE_PLOT, "Gỗ dư thì đem ra xưởng mà dùng.",
     "Khách đến chơi, nhớ mời ngồi chỗ đẹp."],
]
# The name, the elite chapter whose first stage opens it, and the demanding goal: its text, heroes and condition.
SITES = [("Rừng Đào Trác Quận", 1, "Phái 2 tướng từ 4 sao trở lên", 2, (STAR, EACH, 4)),
         ("Núi Ngọa Long", 3, "Phái 3 tướng từ cấp 45", 3, (LEVEL, EACH, 45)),
         ("Bến Xích Bích", 5, "Phái 2 tướng công", 2, (JOB, EACH, roster.ATTACK)),
         ("Sạn Đạo Kiếm Các", 7, "Tổng số sao đạt 16", 4, (STAR, SUM, 16)),
         ("Rừng Rậm Nam Man", 9, "Phái 2 tướng từ bậc tím", 2, (COLOR, EACH, 9)),
         ("Sa Mạc Tây Lương", 11, "Tổng cấp tướng đạt 280", 4, (LEVEL, SUM, 280))]


def conditions(*rows):
    return columns("condition_type_# condition_attach_# condition_num_#", rows)


def awards(*triples):
    return columns("award_item_type_# award_item_id_# award_item_num_#", triples)


def levels(**values):
    return [dict(env_exp=100 if index < 9 else 9999, **{key: column[index] for key, column in values.items()})
            for index in range(10)]


def slots(first_type):
    return [dict(equip_type=first_type + slot // 3) for slot in range(9)]


@table
def home_main_xml():
    gifts = [(GOLD(5000), 3000), (WOOD(20), 2500), (FLOWER(500), 1500), (BAOSHA(500), 1500), (it.ENERGY(5), 1000),
             (DIAMOND(10), 500)]
    return {"home": dict(
        builds=[fields("name open_level", building) for building in BUILDINGS],
        build_visit=dict(
            info=dict(visit_count=5, visit_intimacy=5, visited_count=20, award_time=86400, hero_probability=2000),
            visit_awards=[fields("award_item_type award_item_id award_item_num probability", (*gift, chance))
                          for gift, chance in gifts],
            visited_awards=awards(DIAMOND(50), WOOD(200), GOLD(50000))))}


@table
def home_addition_xml():
    names = PROPERTIES | {number: f"Buff {name}" for number, (name, _) in enumerate(CURIO_SETS, 101)}
    ranges = {grade: [dict(add_min_num=10 * grade + 1, add_max_num=10 * grade + 10, probability=1000)]
              for grade in range(1, 11)}
    return {"root": {"property_name": {number: dict(name=name) for number, name in names.items()}} | ranges}


@table
def home_bubble_tip():
    return {"bubble_tip": dict(
        hero_tip=[columns("tip#", band) for band in HINTS],
        btn_tip=[dict(heros=[hero], **columns("tip#", (HARVEST, VISIT, BLOSSOM, BARE_PLOT)))
                 for hero in (roster.LEAD_MALE, roster.LEAD_FEMALE)])}


@table
def home_garden_xml():
    plots = [1, 1, 1, WITH_SILVER_CARD, 3, 5, WITH_GOLD_CARD, 7, 9]
    plants = [("Xu Varenth", 1, GOLD), ("Thuốc", 5, MEDICINE), ("Hoa", 1, FLOWER), ("Bảo Sa", 1, BAOSHA)]
    return {"garden": dict(
        garden_level=levels(reserves=[8, 8, 9, 9, 10, 10, 11, 11, 12, 14], add_speed=[*range(0, 4001, 500), 5000]),
        garden_slots=slots(1),
        garden_land=[conditions((LEVEL, 11, plot) if isinstance(plot, int) else plot) for plot in plots],
        garden_plant=[fields("name open_level plant_type plant_id grow_speed", (name, level, *crop(5000)))
                      for name, level, crop in plants])}


@table
def home_exchange_xml():
    prizes = [GOLD(100000), WOOD(500), it.EXP_DRINKS[3](20), it.TRAINING_PILL(100), it.AWAKE_STONE(30),
              it.UNIVERSAL_SOUL(20), DIAMOND(300)]

    def exchange(number, name):
        curios = [(MATERIAL_TYPE, item_id, 1) for item_id in curio_ids(number)]
        return dict(open_level=max(1, number - 1), type_name=name, probability=2400 - 250 * number,
                    **columns("consume_item_type_# consume_item_id_# consume_item_num_#", curios),
                    **awards(prizes[number - 1]))

    return {"store": dict(
        info=dict(mail_title="Trao đổi kỳ vật thành công", mail_content="$nick$ đã dùng $item_1$ đổi $item_2$ của bạn."),
        explore_level=levels(double=range(2, 21, 2)), store_slots=slots(4),
        exchanges=[exchange(number, name) for number, (name, _) in enumerate(CURIO_SETS, 1)])}


def site_finds(number):
    """What the first two goals show, and the curios of the lucky hero's box."""
    curios = [(MATERIAL_TYPE, item_id, 1) for item_id in (*curio_ids(number), *curio_ids(number + 1))]
    return [WOOD(80 + 20 * number), GOLD(10000 * number)], [curios[0], WOOD(40 + 10 * number)], curios


def site_row(number, name, chapter, demand, heroes, condition):
    plain, rare, curios = site_finds(number)
    it.show_bag(f"tanxianyulan{number}", [*plain, *curios[:3]])
    pool = dict(columns("lucky_# award_pool_#", [(10000, it.chest_bag(f"bag_explore_{number}", curios))]), award_num=1)
    goals = [dict(name="Thăm dò thường", desc="Phái 4 tướng", **conditions((HERO_COUNT, 1, 4)), **awards(plain[0])),
             dict(name="Thăm dò cao cấp", desc=demand, **conditions((HERO_COUNT, 1, heroes), condition), **awards(rare[1])),
             dict(name="Thăm dò siêu cấp", desc="Phái tướng may mắn", **conditions((LUCKY_HERO, 1, 0)))]
    info = dict(name=name, bg=f"explore_bg_{number}", time=21600 + 3600 * (number - 1),
                open_notice="Mặc định mở" if number == 1 else f"Vượt ải tinh anh {chapter}-1 mở",
                **conditions((STAGE_PASSED, 6, 10001 + 20 * (chapter - 1))))
    return dict(info=info, build_achieve=[goal | pool for goal in goals],
                heros={hero.id: {} for hero in roster.RECRUITS[number - 1::len(SITES)]})


def site_preview(number):
    plain, rare, _ = site_finds(number)
    return [dict(awards(*plain), other_desc="Chắc chắn nhận được."),
            dict(awards(*rare), other_desc="Độ may mắn càng cao càng dễ nhận được kỳ vật."),
            dict(awardshow_name="Rương Bí Ẩn", awardshow_num=1, other_desc="Mở ra một kỳ vật ngẫu nhiên.")]


@table
def home_explore_xml():
    return {"explore": dict(
        explore_level=levels(lucky=[*range(10000, 18001, 1000), 20000]), explore_slots=slots(7),
        explore_team=[conditions(team) for team in ((LEVEL, 12, 0), (LEVEL, 12, 4), WITH_SILVER_CARD, WITH_GOLD_CARD)],
        builds=[site_row(number, *site) for number, site in enumerate(SITES, 1)],
        awardshow=[site_preview(number) for number in range(1, len(SITES) + 1)])}
