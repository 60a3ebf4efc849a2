"""The stage record that every mode shares, and the campaign.

A stage gives as much team experience as it costs energy, which carries a new player through chapter 3 without a
repeat. From there the level needed rises faster, and tasks and elite stages make up the difference.
"""
import enemies
import items as it
import roster
from items import DIAMOND, GOLD, fields
from table import columns, gathered, table

STAGES = {}  # by chapter and level id
ELITE_IDS, ELITE_CHAPTERS, ELITE_STAGES = 10000, 1000, 3
PET_EGG = (41, 14107, 1)
# The first chapter's battles that open with a story, by stage: none of those that the tutorial tells on the way there.
BATTLE_STORIES = {1: "11", 2: "12", 4: "4"}

# The chapter's name, its landscape and three places on the way. Its boss is the one at the same position.
CHAPTERS = [(name, land, places.split(", ")) for name, land, places in (line.split("|") for line in """
Loạn Khăn Vàng|plain|Trác Huyện, Đại Hưng Sơn, Quảng Tông
Ải Tị Thủy|mountain|Bình Nguyên, Toan Táo, Lương Đông
Ải Hổ Lao|mountain|Trần Lưu, Thành Cao, Huỳnh Dương
Loạn Trường An|city|Lạc Dương, Mi Ổ, Phượng Nghi
Trận Giới Kiều|river|Ký Châu, Bàn Hà, Dịch Kinh
Lầu Bạch Môn|city|Từ Châu, Tiểu Bái, Hạ Bì
Bình Giang Đông|river|Ngưu Chử, Thần Đình, Cối Kê
Trận Uyển Thành|city|Hứa Đô, Nam Dương, Dục Thủy
Trận Bạch Mã|plain|Thổ Sơn, Lê Dương, Diên Tân
Trận Quan Độ|plain|Dương Vũ, Ô Sào, Thương Đình
Gò Bác Vọng|forest|Kinh Châu, Long Trung, Tân Dã
Dốc Trường Bản|forest|Tương Dương, Đương Dương, Hán Tân
Trận Xích Bích|river|Hạ Khẩu, Sài Tang, Ô Lâm
Trận Đồng Quan|desert|Tây Lương, Bồ Phản, Vị Nam
Bến Tiêu Dao|river|Nhu Tu, Hoàn Thành, Hợp Phì
Núi Định Quân|mountain|Thành Đô, Hà Manh, Hán Trung
Trận Phàn Thành|river|Giang Lăng, Hán Thủy, Mạch Thành
Trận Di Lăng|forest|Tỉ Quy, Hào Đình, Bạch Đế
Bình Nam Man|forest|Lô Thủy, Ngân Khanh, Bàn Xà
Sáu Lần Kỳ Sơn|snow|Thiên Thủy, Nhai Đình, Trần Thương
Gò Ngũ Trượng|snow|Tà Cốc, Vị Thủy, Thượng Phương
""".strip().splitlines())]
LANDS = ["plain", "mountain", "city", "river", "forest", "desert", "snow"]


def level_id(chapter, position):
    return 20 * (chapter - 1) + position


def stage_count(chapter):
    return {1: 4, 2: 7, 3: 9}.get(chapter, 10)


def level_needed(chapter, position=1):
    return (1, 4, 10)[chapter - 1] if chapter <= 3 else 4 * chapter - 1 + 2 * (position > 5)


def color_at(level):
    return min(20, 1 + level // 7)


def star_at(level):
    return min(7, 1 + level // 18)


def star_counted(level):
    """The enemies' star as a stage's strength counts it. From the third on, a star asks for souls for a whole team of
    five at once, which the daily draws bring slowly, and the first comes a level after a colour rise: the stages
    count a fifth more of each such star at each level from its rise, and the whole of it from the fifth."""
    star = star_at(level)
    if star < 3:
        return star
    return star - 1 + min(1, (level - 18 * (star - 1) + 1) / 5)


def team_size(level):
    """The heroes that a player who keeps up has at this level, which a stage's strength assumes.

    The lead fights the first chapter alone and the summoning lesson gives a second hero. A new player's draws bring
    a hero only now and then, so a third comes with the first days' draws and souls by level 12, and a fourth with the
    daily free draws of his first days, by level 20. The fifth place opens at 25, and the hero who fills it starts far
    below the others: the stages count a fifth more of him at each level from 30, and the whole of him from 34."""
    fifth = min(1, max(0, (level - 29) / 5))
    return 1 + sum(level >= step for step in (4, 12, 20)) + fifth


def power_at(level):
    """Roughly the power of a team that has kept up with its level."""
    color = color_at(level)
    hero = 65 * level + 400 * star_counted(level) ** 1.2 + (color - 1) * (98 + 11 * color)
    return int(0.9 * team_size(level) * hero) // 10 * 10


def tier_at(level):
    """From 1 to 5: which materials heroes of this level need."""
    return 1 + sum(level >= first for first in (7, 24, 48, 72))


def material(level, number):
    """The twelve colour materials of the level's tier, in turn."""
    kind, slot = divmod(number % 12, 4)
    return it.Item(3, 3011 + 100 * tier_at(level) + 10 * kind + slot)


def drink_at(level):
    return it.EXP_DRINKS[min(4, level // 18)]


def book_at(level):
    return it.ASCEND_BOOKS[min(18, level // 5)]


def strength(level, difficulty=1):
    ratios = {"monster_star_ratio": round(0.75 + 0.25 * star_counted(level), 2),
              "monster_color_ratio": color_at(level) - 1, "difficulty_ratio": difficulty,
              "team_num_hp_ratio": round(0.4 + 0.6 * team_size(level), 1)}
    return {"monster_level": level} | {key: ratio for key, ratio in ratios.items() if ratio != 1}


def stage(name, desc, level, seed, boss=None, land=None, difficulty=1, first=None, **more):
    """A stage against enemies of this level, which is also the team level needed unless `more` says otherwise."""
    known = min(enemies.COMMON_MONSTERS, 2 + level // 2)
    monsters = [seed % known, (seed + 1) % known] + [enemies.COMMON_MONSTERS + seed % 5] * (level >= 10)
    scene = 1 + (LANDS.index(land) if land else seed % len(LANDS))
    return {"level_name": name, "level_desc": desc, "player_rank": level, "enter_times": "-1", "time_limit": 90,
            **strength(level, difficulty), "monster_star": star_at(level), "monster_color": color_at(level),
            "zhandouli": int(power_at(level) * difficulty), "bg": f"map_bg{scene}",
            "music": f"music_bg_level0{1 + seed % 3}", **columns("monster_#", map(enemies.monster_id, monsters)),
            **({"boss_1": enemies.boss_id(boss), "is_boss": 1} if boss else {}),
            **(fields("first_bonus_item_type first_bonus_id bonus_num", first) if first else {}), **more}


def star_goals():
    """Win, lose at most one hero, lose none."""
    return columns("pingjia_type# pingjia_amount#", [(1, 1), (3, 2), (3, 1)])


def add_stage(chapter, stage_id, row):
    return it.add_once(STAGES.setdefault(chapter, {}), stage_id, row)


def sure_bag(name, *triples):
    return it.drop_bag(name, [(triple, 10000) for triple in triples])


def _place(chapter, position):
    title, _, places = CHAPTERS[chapter - 1]
    if position == stage_count(chapter):
        return title
    place, leg = divmod(position - 1, (stage_count(chapter) + 1) // 3)
    return ("{}", "Trại {}", "Đồn {}")[leg].format(places[place])


def _first_clear(chapter, position, level):
    # The tutorial sweeps a stage, trains a hero, hatches the egg, wishes for a character and opens the amulet chest
    # after those stages.
    fixed = {(1, 1): (3, 3114, 1), (2, 6): it.SWEEP_TOKEN(5), (5, 7): it.TRAINING_PILL(10), (11, 3): PET_EGG,
             (13, 1): it.CHARACTER_STONE(1), (15, 1): it.AMULET_CHESTS[0](1)}
    if position == stage_count(chapter):
        return it.JADE_SEAL(1)
    return fixed.get((chapter, position), DIAMOND(10) if position % 2 else drink_at(level)(5))


def _map_box(x, y, level):
    contents = [DIAMOND(20), GOLD(5000 + 500 * level), drink_at(level)(5)]
    return {"bonus_pos": f"{x + 105},{590 - y}"} | columns("bonus_item_type_# bonus_item_id_# bonus_item_num_#", contents)


def _normal_stage(chapter, position, number, previous):
    _, land, _ = CHAPTERS[chapter - 1]
    name, is_last, boss = _place(chapter, position), position == stage_count(chapter), enemies.BOSSES[chapter - 1]
    level = (number * 3 + 3) // 4 if chapter <= 3 else level_needed(chapter) + position * 2 // 5
    x, y = 210 * position - 40, (240, 370, 220, 350)[position % 4]
    drops = [(material(level, 2 * number - 2)(2), 10000), (material(level, 2 * number - 1)(2), 10000),
             ((drink_at(level)(2), book_at(level)(1), drink_at(level)(2), it.ASCEND_CARD(3))[number % 4], 7500)]
    row = stage(name, f"Đánh bại {boss.name}." if is_last else f"Mở đường qua {name}.", level, number,
                boss if is_last else None, land, first=_first_clear(chapter, position, level),
                player_rank=level_needed(chapter, position), pre_level=previous, consume=6, bonus_exp=6,
                monster_gold=300 + 30 * level, time_limit=40 if chapter == 1 else 90,
                config=f"normal_ch{chapter:02}_{position:03}", icon=boss.figure if is_last else land, icon_pos=f"{x},{y}",
                cardbag_id=it.drop_bag(f"nbag_{chapter}_{position}", drops),
                perfect_bag_id=sure_bag(f"normal_perfect_{chapter}", GOLD(500 * chapter)), **star_goals())
    if position in (3, 7) and not is_last:
        row |= _map_box(x, y, level)
    if chapter == 1 and position in BATTLE_STORIES:
        row["story"] = BATTLE_STORIES[position]  # of res/host/stories.json
    if is_last and chapter <= 3:
        row["bubble_tip"] = f"Hạ <color:#b85a00>{boss.name}</color> để nhận Ngọc Tỉ!"
    return row


def _elite_stage(chapter, position, number, previous):
    title, land, places = CHAPTERS[chapter - 1]
    level = level_needed(chapter + 3) - 3 + position if chapter <= 18 else 74 + chapter + position
    heroes = sorted(roster.of_quality(11, 12, 13), key=lambda hero: hero.quality)
    hero = heroes[(number - 1) % len(heroes)]
    drops = [(book_at(level - 5 * (position - 1))(1), 10000), (it.ASCEND_CARD(5 + chapter), 10000),
             (it.TRAINING_PILL(10), 7500)]
    is_last = position == ELITE_STAGES
    return stage(places[position - 1], f"Quân tinh nhuệ giữ hồn {hero.name}.", level, number,
                 enemies.BOSSES[chapter - 1], land, 1.2, it.JADE_SEAL(1) if is_last else DIAMOND(20),
                 player_rank=level - 3, pre_level=previous, enter_times=3, consume=12, bonus_exp=12,
                 monster_gold=600 + 60 * level, config=f"elite_ch{chapter:02}_{position:03}", icon=hero.figure,
                 icon_pos=f"{280 * position - 80},{(350, 240)[position % 2]}", card_soul_id=hero.id,
                 cardbag_id=it.drop_bag(f"ebag_{chapter}_{position}", drops),
                 perfect_bag_id=sure_bag(f"elite_perfect_{chapter}", GOLD(1000 * chapter)), **star_goals())


def _add_campaign(make, count_of, chapter_offset, id_offset):
    places = [(chapter, position) for chapter in range(1, len(CHAPTERS) + 1)
              for position in range(1, count_of(chapter) + 1)]
    previous = 0
    for number, (chapter, position) in enumerate(places, 1):
        previous = add_stage(chapter_offset + chapter, id_offset + level_id(chapter, position),
                             make(chapter, position, number, previous))


_add_campaign(_normal_stage, stage_count, 0, 0)
_add_campaign(_elite_stage, lambda chapter: ELITE_STAGES, ELITE_CHAPTERS, ELITE_IDS)


def _chapter(index, stages, boxes):
    name, land, places = CHAPTERS[index - 1]
    row = {"chapter_name": name, "chapter_desc": ", ".join(places), "amount": stages, "bg": f"chapter_{land}",
           "pefect_point": 100}
    for box in range(1, boxes + 1):
        worth = box + 3 - boxes
        extra = (drink_at(4 * index)(5), it.SWEEP_TOKEN(10), it.SUMMON_TOKEN(1))[worth - 1]
        row[f"star_limit_{box}"] = stages * worth
        contents = [DIAMOND(30 * worth), GOLD(5000 * worth + 1000 * index), extra]
        if index == 1:
            contents.append(it.LEAD_SOUL(10))  # the tutorial raises the lead hero's star with them
        row |= columns(f"item_type_{box}_# item_id_{box}_# item_num_{box}_#", contents)
    return row


@table
def chapter_xml():
    indexes = range(1, len(CHAPTERS) + 1)
    return {"data_chapter": {
        1: {index: _chapter(index, stage_count(index), 1 if index == 1 else 3) for index in indexes},
        # An elite chapter has one box, since the server keeps only one mark for it.
        2: {ELITE_CHAPTERS + index: _chapter(index, ELITE_STAGES, 1) for index in indexes},
        4: {3001: {"chapter_name": "Thử Thách", "bg": "chapter_plain", "pefect_point": 100}},
        8: {8001: {"chapter_name": "Trấn Hồn Tháp", "bg": "chapter_mountain", "pefect_point": 100}}}}


@table
def level_points_xml():
    return {"level_points": {"gold_percent": 30, "kill_monster_percent": 60, "kill_boss_percent": 10,
                             "open_box_gold": 50, "monster_drop_gold": 1, "boss_drop_gold": 40}}


@gathered
def level_xml():
    return {"level_list": dict(sorted(STAGES.items()))}


@gathered
def level_drop_xml():
    return {"cardbag_data": it.DROP_BAGS}
