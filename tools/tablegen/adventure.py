"""The adventure's boards, events and challengers."""
import enemies
import items as it
import roster
from guidance import QIYU_OPEN_LEVEL
from items import DIAMOND, GOLD, fields
from robots import bonus, factors, leaders, robot
from table import columns, table

# Cells are numbered in reading order, and the paths spread from "S".
BOARDS = [["###.####", "..#.#..#", "..###..#", "#.#S....", "#..#####", "####.###"],
          ["###..####.", "#.#..#..#.", "#.####S###", "#..#..#..#", "####..####", "......#..."],
          ["####.#####", "#..#.#...#", "#..##S.###", "##.#####..", ".#.#.#.##.", ".##......."]]
# The kind of event and how many of it a board holds; plain rewards fill the rest.
EVENT_COUNTS = {1: 3, 2: 2, 3: 2, 4: 1, 5: 1, 6: 1, 7: 1, 8: 1, 9: 1, 10: 1, 11: 3, 12: 1, 13: 3, 14: 1, 16: 2}
DESTINY, RIDDLE, HEALING_SPRING, WAR_TOTEM, ULTIMATE_TREASURE, EXCHANGE, INSIGHT, FURNACE, VAULT = 2, 3, 4, 5, 6, 7, 8, 9, 10
TREASURE_GUARD, TOMBSTONE, PLAIN_REWARD = 12, 14, 15
# An event of each of these kinds waits near the start, right behind the start or an event that one step ends, so that
# a walk of a few cells meets each, on every board the same way: the kind, and the kind that it waits behind.
NEAR_START = ((HEALING_SPRING, PLAIN_REWARD), (WAR_TOTEM, PLAIN_REWARD), (TOMBSTONE, PLAIN_REWARD),
              (ULTIMATE_TREASURE, HEALING_SPRING), (DESTINY, WAR_TOTEM), (RIDDLE, WAR_TOTEM), (EXCHANGE, TOMBSTONE),
              (VAULT, ULTIMATE_TREASURE), (TREASURE_GUARD, DESTINY), (INSIGHT, EXCHANGE), (FURNACE, INSIGHT))
CHALLENGERS = dict(enumerate(leaders("Quan Bình, Hoàng Trung, Mã Siêu, Chu Du, Triệu Vân, Điển Vi, Tôn Sách, "
                                     "Trương Liêu, Lục Tốn, Thái Sử Từ, Khương Duy, Lữ Bố"), 130001))
# By stage, each for the team levels of FIGHT_LEVELS in turn.
FIGHT_LEVELS = (60, 75, 90)
GUARDS = dict(enumerate(leaders("Hoa Hùng, Điển Vi, Mạnh Hoạch"), 103001))
BANDITS = {103011 + number: enemies.monster_id(number) for number in range(len(FIGHT_LEVELS))}

TEXTS = dict(
    hongyun_content=["Một đoàn thương nhân cảm kích ơn hộ tống, xin dâng chút lễ mọn.",
                     "Dân làng nghe danh chúa công, mang sản vật ra tận cổng đón mừng.",
                     "Ngựa vấp phải tảng đá, bên dưới lộ ra một vò báu vật."],
    hide_hongyun_content=["Một tay nải bị bỏ quên bên đường, không biết bên trong có gì.",
                          "Lão đạo sĩ trao một túi gấm rồi biến mất trong sương."],
    baozang=["Sau tảng đá lớn ven đường, kho báu nhà Hán rực sáng trước mắt."],
    ganwu_content=["Ngồi thiền dưới thác, võ tướng chợt ngộ ra cảnh giới mới."],
    qiangzhetiaozhan_content=["Nghe danh đã lâu, hôm nay xin được lĩnh giáo vài chiêu!",
                              "Muốn qua nơi này, hãy hỏi binh khí trong tay ta trước!"],
    maozei_content=["Núi này ta mở, cây này ta trồng. Muốn qua thì nộp tiền mãi lộ!",
                    "Tàn quân Khăn Vàng chặn đường, đòi chúa công để lại lộ phí."],
    mubei_content=["Tấm bia phủ rêu khắc rằng: trời xanh đã chết, trời vàng nên dựng.",
                   "Nơi đây yên nghỉ một dũng sĩ vô danh. Bên mộ còn vật gì đó lấp lánh."])
# The text and its options; the n-th riddle's right option is its n-th.
CHOICES = dict(
    miti_content=[("Ai ba lần đến lều tranh mời Khổng Minh?", "Lưu Bị", "Tào Tháo", "Tôn Quyền"),
                  ("Con ngựa của Lữ Bố tên là gì?", "Đích Lư", "Xích Thố", "Tuyệt Ảnh"),
                  ("Ai dùng khổ nhục kế trong trận Xích Bích?", "Cam Ninh", "Lỗ Túc", "Hoàng Cái")],
    zhiyu=[("Dòng suối trong vắt tỏa hương dược thảo, có thể chữa lành thương tích.", "Uống nước suối", "Rời đi")],
    zhanzheng=[("Cột đá cổ khắc hình chiến thần, chạm vào thấy sĩ khí dâng trào.", "Tế bái", "Rời đi")])
# The question, two options and their outcomes.
FATES = [("Một cụ già gánh củi ngã bên đường.", "Đỡ cụ dậy", "Gánh củi giúp cụ",
          "Cụ già cảm ơn và tặng bạn món đồ gia truyền.", "Trong bó củi hóa ra có giấu báu vật."),
         ("Đường chia hai ngả, một ngả có khói bốc lên.", "Đi đường lớn", "Đi đường có khói",
          "Đường lớn yên bình, bạn nhặt được túi tiền rơi.", "Bạn gặp doanh trại bỏ hoang còn đầy quân nhu.")]


def cells_of(drawing):
    """The cells by number, nearest to the start first."""
    marks = {(x, len(drawing) - 1 - line): mark
             for line, text in enumerate(drawing) for x, mark in enumerate(text) if mark != "."}
    numbers = {place: number for number, place in enumerate(marks, 1)}
    queue = [(place, 0) for place, mark in marks.items() if mark == "S"]
    cells = {}
    for (x, y), before in queue:
        if (x, y) in numbers and numbers[x, y] not in cells:
            cells[numbers[x, y]] = dict(pre_node=before, pos_x=x, pos_y=y)
            queue += [(place, numbers[x, y]) for place in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1))]
    return cells


def near_start(cells):
    """The cells of the events of NEAR_START, by kind."""
    followers = {number: [later for later, cell in cells.items() if cell["pre_node"] == number] for number in cells}

    def place(kinds, rest):
        if not rest:
            return kinds
        (kind, behind), *later = rest
        free = [number for number in followers[kinds[behind]] if number not in kinds.values()]
        for number in sorted(free, key=lambda number: -len(followers[number])):
            if placed := place(kinds | {kind: number}, later):
                return placed
        return None

    kinds = place({PLAIN_REWARD: list(cells)[0]}, NEAR_START)
    assert kinds, "the board has too few cells near its start"
    return {kind: number for kind, number in kinds.items() if kind != PLAIN_REWARD}


def board(number, drawing):
    cells = cells_of(drawing)
    counts = EVENT_COUNTS | {PLAIN_REWARD: len(cells) - sum(EVENT_COUNTS.values())}
    pool = {f"qiyu_pool_100_{kind}": dict(type=kind, type_id=1, count=count) for kind, count in counts.items()}
    for kind, cell in near_start(cells).items():
        pool[f"qiyu_pool_100_{kind}"]["node_1"] = cell
    preview = it.show_bag(f"qiyuyulan{number}", [DIAMOND(100), it.RARE_SOUL_CHEST(), it.GEM_CHESTS[number - 1](),
                                                 it.AWAKE_STONE(10), GOLD(100000)])
    return dict(info=dict(mapBg=f"mapBg_{number}", award_preview=preview, lifetime=0, jingjie_hero_num=7,
                          cangbaotu_id=it.TREASURE_MAPS[number - 1].id),
                node=dict(sorted(cells.items())), qiyu_pool={200: pool})


def event_texts():
    groups = {group: [dict(str=text) for text in texts] for group, texts in TEXTS.items()}
    for group, rows in CHOICES.items():
        groups[group] = [dict(str=text, **columns("answer_#", options)) for text, *options in rows]
    return dict(groups, mingyun_content=[fields("str answer_1 answer_2 res_1 res_2", fate) for fate in FATES],
                miti=[dict(right_content="Chính xác! Chúa công quả là uyên bác.", wrong_content="Tiếc quá, sai rồi.")])


def reward_groups():
    groups = dict(hongyun_1=[GOLD(20000), it.EXP_DRINKS[3](2)], hongyun_2=[DIAMOND(20), it.SWEEP_TOKEN(5), GOLD(10000)],
                  hongyun_3=[it.GEM_CHESTS[0](), it.TRAINING_PILL(10)], mingyun_1=[it.MATERIAL_CHESTS[2]()],
                  mingyun_2=[GOLD(30000)], miti_1=[DIAMOND(30)], mubei_1=[it.AWAKE_STONE(5)], maozei_1=[GOLD(40000)],
                  putong_1=[GOLD(8000)], mibaoku_1=[it.SOUL_CHEST()], mibaoku_2=[it.GEM_CHESTS[1]()],
                  mibaoku_3=[it.RARE_SOUL_CHEST()],
                  baozang_1=[DIAMOND(100), it.RARE_SOUL_CHEST(), it.AWAKE_STONE(10), GOLD(100000)])
    groups |= {f"qiangzhe_{hero.id}": [it.souls(hero.id, 2)] for hero in CHALLENGERS.values()}
    return {name: bonus(*triples) for name, triples in groups.items()}


def trades():
    offers = [([GOLD(50000), it.EXP_DRINKS[1](5)], [it.SOUL_CHEST()]), ([DIAMOND(100)], [it.AWAKE_STONE(10)]),
              ([it.MATERIAL_CHESTS[0](3)], [it.MATERIAL_CHESTS[1](), GOLD(5000)]),
              ([it.SWEEP_TOKEN(20), GOLD(20000)], [it.REFRESH_TOKEN(3)])]
    return [columns("source_type_# source_id_# source_amount_#", given) | columns("des_type_# des_id_# des_amount_#", got)
            for given, got in offers]


def insight(hero):
    offers = [(*it.souls(hero.id, amount), amount * 10 * (hero.quality - 9)) for amount in (1, 3, 5)]
    return columns("reward_item_type_# reward_item_id_# reward_item_num_# item_num_#", offers)


def guard():
    bands = [(1, 80, it.show_bag("show_qiyu_guard_1", [it.SOUL_CHEST(2), it.GEM_CHESTS[0](), GOLD(50000)])),
             (80, 200, it.show_bag("show_qiyu_guard_2", [it.RARE_SOUL_CHEST(2), it.GEM_CHESTS[1](), GOLD(80000)]))]
    return dict(consume_item_num_1=10, **columns("start_level_# end_level_# showbag_#", bands))


def furnace():
    fuel = [*it.EXP_DRINKS[:4], *it.MATERIAL_CHESTS]
    preview = it.show_bag("show_qiyu_ronglian", [it.UNIVERSAL_SOUL(3), it.AWAKE_STONE(10), it.GEM_CHESTS[1]()])
    return dict(ronglian=[dict(award_preview=preview)],
                ronglian_item=[fields("item_type item_id ronglian_value", item(value))
                               for item, value in zip(fuel, (1, 3, 10, 30, 5, 15, 40, 100), strict=True)])


@table
def qiyu_xml():
    # The daily board is the first, laid out anew each day; the others are the boards of the treasure maps.
    days = {f"day_{day}_1": 1 for day in range(7)}
    targets = {bot: dict(picId=hero.figure) for bot, hero in CHALLENGERS.items()}
    targets |= {stage: dict(picId=enemies.boss_id(hero)) for stage, hero in GUARDS.items()}
    targets |= {stage: dict(picId=monster) for stage, monster in BANDITS.items()}
    return {"qiyu_config": {number: board(number, drawing) for number, drawing in enumerate(BOARDS, 1)} | dict(
        day_qiyu=dict(days, openLevel=QIYU_OPEN_LEVEL), reward_group=reward_groups(), jiaoyi_items=trades(),
        consume_group=[columns("consume_item_type_# consume_item_id_# consume_item_num_#", [price])
                       for price in (GOLD(20000), DIAMOND(20))],
        ganwu_hero={hero.id: insight(hero) for hero in roster.HEROES.values()},
        mibaoku=[dict(box_2_cash=50, box_3_cash=100)], baozangshouwei=[guard()], pic_challenge=targets,
        **furnace(), **event_texts())}


@table
def qiyu_bots_xml():
    def challenger(hero, step):
        return dict(robot(hero, 71 + 5 * step, 200000 + 40000 * step, team_level=67 + 5 * step), **factors(1.34),
                    **fields("award_type_1 award_id_1 award_num_1", it.souls(hero.id, 2)), card_name=hero.name,
                    reward_group=f"qiangzhe_{hero.id}")

    return {"qiyu_config": {"pvpbotlist": {bot: challenger(hero, (bot - 130001) // 3)
                                           for bot, hero in CHALLENGERS.items()}}}
