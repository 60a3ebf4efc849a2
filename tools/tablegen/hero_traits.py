"""What sets a hero apart: its talent, personalities, bonds, training, mysteries and introduction."""
import equipment
import hero_skills
import items as it
from hero_cards import (ATK, ATTR_KEYS, ATTR_NAMES, COLORS, CRI, DAMAGE_DOWN, DAMAGE_UP, DEF, HP, KIND_FACTORS,
                        KIND_NAMES, RESET_PRICE, description, skill_id)
from roster import ATTACK, DEFENCE, FACTION_NAMES, HEROES, LEAD_MALE, RECRUITS, SUPPORT
from table import columns, table

PERCENT, FLAT = 1, 2
FEAST_ENERGY, ENERGY_CAP = 11, 12
ENERGY_CAP_HEROES = (30, 56)
TALENT_NAMES = {ATK: "Dũng Võ", DEF: "Kiên Thành", HP: "Trường Sinh", CRI: "Nhuệ Khí"}


def _talent_kind(hero):
    """The name, the text, the type, the heroes that gain, the kind of value, and the value of one share."""
    if hero.is_lead:
        return "Thực Thần", "Khi dùng tiệc thể lực tăng thêm +", FEAST_ENERGY, 0, FLAT, 2
    if hero.id in ENERGY_CAP_HEROES:
        return "Dưỡng Sức", "Giới hạn thể lực tăng thêm +", ENERGY_CAP, 0, FLAT, 1
    attr = 1 + hero.id % 4
    if hero.quality == 15:
        return "Thiên Mệnh", f"{ATTR_NAMES[attr]} của mọi tướng +", attr, 0, PERCENT, 0.5
    kind, whom = (0, "mọi tướng") if hero.quality == 14 else (hero.kind, f"tướng {KIND_NAMES[hero.kind]}")
    share = (hero.quality - 8) * equipment.WORTH[attr]
    return TALENT_NAMES[attr], f"{ATTR_NAMES[attr]} của {whom} +", attr, kind, FLAT, share


def _talent(hero):
    *main, share = _talent_kind(hero)
    return {"main": it.fields("name desc type hero_card_type talent_num_type default_star default_color",
                              (*main, hero.init_star, 1)),
            "star": [{"talent_num": max(1, round(share * shares)), "score_num": hero.quality * score}
                     for shares, score in zip([1, 2, 3, 4, 6, 8, 10], [1, 3, 6, 10, 15, 21, 28])],
            "color": [{"talent_num": round(share * (color // 2))} for color in COLORS]}


@table
def talent_xml():
    return {"talent_data": {hero.id: _talent(hero) for hero in HEROES.values()}}


@table
def talent_award_xml():
    scores = [*range(100, 1001, 100), *range(1200, 2001, 200), *range(2400, 4001, 400), *range(4500, 10001, 500),
              *range(11000, 16001, 1000)]
    return {"talent_award": [{"score_num": score, **columns(
        "bonus_item_type_# bonus_item_id_# bonus_item_num_#",
        [it.DIAMOND(max(50, score // 400 * 50))] + ([it.SUMMON_TOKEN(1 + score // 4000)] if row >= 3 else []))}
        for row, score in enumerate(scores, 1)]}


SELF, TEAM = 1, 0
# Each personality's name and its entries of whom, what and how strongly.
CHARACTERS = {
    "Cương Nghị": [(SELF, ATK, 1)], "Trầm Ổn": [(SELF, DEF, 1)], "Khoan Hậu": [(SELF, HP, 1)],
    "Nhạy Bén": [(SELF, CRI, 1)], "Kiên Nhẫn": [(SELF, DEF, 0.6), (SELF, HP, 0.6)],
    "Điềm Đạm": [(SELF, HP, 0.6), (SELF, ATK, 0.6)], "Dũng Mãnh": [(SELF, ATK, 0.6), (SELF, CRI, 0.6)],
    "Cẩn Trọng": [(SELF, DEF, 0.6), (SELF, ATK, 0.6)], "Lạc Quan": [(SELF, HP, 0.6), (SELF, CRI, 0.6)],
    "Hiếu Chiến": [(SELF, DAMAGE_UP, 1)], "Nhẫn Nại": [(SELF, DAMAGE_DOWN, 1)],
    "Cơ Trí": [(SELF, CRI, 0.6), (SELF, DEF, 0.6)], "Cuồng Ngạo": [(SELF, DAMAGE_UP, 0.5), (SELF, ATK, 0.6)],
    "Bất Khuất": [(SELF, DAMAGE_DOWN, 0.5), (SELF, HP, 0.6)], "Ôn Hòa": [(SELF, DAMAGE_DOWN, 0.5), (SELF, DEF, 0.6)],
    "Quả Cảm": [(SELF, DAMAGE_UP, 0.5), (SELF, CRI, 0.6)], "Trung Nghĩa": [(SELF, HP, 0.6), (TEAM, DEF, 0.15)],
    "Tinh Tế": [(SELF, ATK, 0.6), (TEAM, HP, 0.15)], "Hào Sảng": [(TEAM, ATK, 0.25)], "Chính Trực": [(TEAM, DEF, 0.25)],
    "Nhân Ái": [(TEAM, HP, 0.25)], "Đa Mưu": [(TEAM, CRI, 0.25)], "Bá Khí": [(TEAM, DAMAGE_UP, 0.5)],
    "Bao Dung": [(TEAM, DAMAGE_DOWN, 0.5)]}
CHARACTER_GRADES = {"Thường": 120, "Cao": 260, "Hiếm": 420, "Sử thi": 600, "Thần": 800}


def _character(number, name, grade, grade_name):
    attack = CHARACTER_GRADES[grade_name]
    entries = [(target, attr, round(strength * (attack * equipment.WORTH[attr] if attr in ATTR_KEYS else 2 * grade)))
               for target, attr, strength in CHARACTERS[name]]
    return {"character_id": number, "character_color": grade, "character_name": name,
            "character_full_name": f"{name} ({grade_name})", "fight_power": attack,
            **columns("attr_target_# attr_type_# attr_value_#", (entries + [(0, 0, 0)])[:2])}


@table
def card_character_xml():
    price = {"cost_item_type": it.CHARACTER_STONE.type, "cost_item_id": it.CHARACTER_STONE.id,
             **{f"cost_item_num_lock_{locked}": locked + 1 for locked in range(4)}}
    return {"root": {"info": price, "character_attr": [
        _character(number, name, grade, grade_name) for number, name in enumerate(CHARACTERS, 1)
        for grade, grade_name in enumerate(CHARACTER_GRADES, 1)]}}


LEAD_BONDS = {"Tân Nhân Tiểu Cường": ((69, 15), CRI), "Anh Hùng Tương Ngộ": ((26,), HP),
              "Bái Sư Học Nghệ": ((24,), ATK), "Loạn Thế Quần Anh": ((30, 42, 63), DEF)}
FELLOWSHIPS = {
    "Đào Viên Kết Nghĩa": (30, 12, 23), "Ngũ Hổ Thượng Tướng": (12, 23, 35, 28, 24), "Ngọa Long Phượng Sồ": (62, 66),
    "Giang Đông Nhị Kiều": (15, 37), "Anh Hùng Mỹ Nhân": (61, 29), "Ngũ Tử Lương Tướng": (50, 18, 17, 34, 27),
    "Hổ Vệ Song Hùng": (36, 38), "Hạ Hầu Huynh Đệ": (32, 33), "Tứ Đại Đô Đốc": (31, 39, 60, 54),
    "Tôn Gia Hổ Tử": (73, 45, 63, 26), "Hà Bắc Song Hùng": (22, 25, 46), "Nam Man Phu Phụ": (59, 55),
    "Kinh Châu Thủ Tướng": (69, 14, 13), "Tây Lương Thiết Kỵ": (28, 16, 70), "Ngụy Quốc Mưu Thần": (43, 51, 64, 44),
    "Khúc Hữu Ngộ": (31, 15), "Tài Tử Giai Nhân": (62, 65), "Giang Biểu Hổ Thần": (19, 20, 41, 40, 72),
    "Phương Ngoại Cao Nhân": (56, 67, 75), "Hổ Phụ Hổ Nữ": (61, 76, 71), "Kỳ Phùng Địch Thủ": (74, 77),
    "Tây Lương Bạo Quân": (53, 21), "Loạn Thế Tài Nữ": (52, 57), "Thần Đình Đại Chiến": (58, 45)}
BOND_ATTRS = {ATTACK: [ATK, HP, CRI, ATK], DEFENCE: [HP, DEF, ATK, HP], SUPPORT: [HP, ATK, DEF, CRI]}


def _companions(hero):
    """Four named sets: the fellowships that history gives, then comrades of the same banner."""
    sets = {name: [other for other in members if other != hero.id]
            for name, members in FELLOWSHIPS.items() if hero.id in members}
    known = {hero.id}.union(*sets.values())
    comrades = [other.id for other in RECRUITS if other.faction == hero.faction and other.id not in known]
    comrades.sort(key=lambda other: (abs(HEROES[other].quality - hero.quality), (other - hero.id) % 100))
    names = ["Kề Vai Sát Cánh", "Sinh Tử Chi Giao", f"Hào Kiệt {FACTION_NAMES[hero.faction]}", "Đồng Tâm Hiệp Lực"]
    sets |= zip(names, [comrades[:1], comrades[1:2], comrades[2:4], comrades[4:6]])
    return {name: (others, attr) for (name, others), attr in zip(sets.items(), BOND_ATTRS[hero.kind])}


def _bond(hero, bond_type, name, ids, attr, percent):
    return {"type": bond_type, "name": name, "target": "Nhân vật tăng" if hero.is_lead else f"{hero.name} tăng",
            "desc": f"{ATTR_NAMES[attr]} {percent}%", **columns("card_id_#", ids), ATTR_KEYS[attr]: percent / 100}


def _bonds(hero):
    sets = LEAD_BONDS if hero.is_lead else _companions(hero)
    rows = [_bond(hero, 1, name, [hero.id, *others], attr, 12 + 3 * len(others)) for name, (others, attr) in sets.items()]
    piece = equipment.own_piece(hero) if hero in equipment.OWN_WEAPONS else equipment.shared_piece(hero.kind - 1)
    return rows + [_bond(hero, 2, hero.weapon_name, [piece.id], ATK, 15) | {"star": 2}]


@table
def hero_fate_xml():
    return {"hero_fate_config": {hero.id: _bonds(hero) for hero in HEROES.values()}}


@table
def relationship_xml():
    lasting = {"skill_type": 1, "buff_time": "-1", "gap_time": 9999999, "target_type": 1, "effect": "-1"}
    sets = {number: {"relationship_name": name, "relationship_type": 1, **columns("card_id_#", members),
                     "value": round(5.1 * len(members), 1), **lasting}
            for number, (name, members) in zip([*range(1, 13), *range(105, 118)], FELLOWSHIPS.items())}
    stars = {99 + star: {"relationship_name": f"Tứ Tướng {star} Sao", "relationship_type": 2, "need_card_amount": 4,
                         "need_star_num": star, "value": round(5.1 * star, 1), **lasting} for star in range(1, 6)}
    return {"relationship_data": sets | stars}


@table
def hero_train_xml():
    caps = {ATK: 2400, DEF: 480, HP: 7200, CRI: 600}
    kinds = {kind: {"desc": {
        **columns("attr_max_#", [round(cap * factors[attr]) for attr, cap in caps.items()]),
        "level_ratio": 0.01, "star_ratio": 0.1,
        **it.fields("normal_consume_type normal_consume_id normal_consume_num", it.TRAINING_PILL(10)),
        **it.fields("advanced_consume_type advanced_consume_id advanced_consume_num", it.RARE_TRAINING_PILL(5))}}
        for kind, factors in KIND_FACTORS.items()}
    transfer = it.fields("item_transfer_item_type item_transfer_item_id item_transfer_item_num", it.GOLD(80000))
    return {"hero_train_config": {"hero_transfer": transfer} | kinds}


def _normal_mystery(hero, slot):
    name = hero_skills.hero_skill(hero, slot)["skill_name"]
    return {"name": f"Chân·{name}", "desc": f"{name} mạnh thêm 25%.", "need_star": 2 + slot,
            "need_skill_level": 50 * slot, "new_skill_id": skill_id(hero, slot, hero_skills.MYSTERY),
            "new_skill_pos": slot, "image": f"mystery_{hero.id}_{slot}.png", "power": 200 * slot}


FREE_FINAL_LEVELS = 6  # the first stage asks for no hero level


def _final_level(hero, level):
    gains = {f"add_{key}": round((30 + 2 * level) * equipment.WORTH[attr] * KIND_FACTORS[hero.kind][attr]) * (level > 1)
             for attr, key in ATTR_KEYS.items()}
    limit = 0 if level < FREE_FINAL_LEVELS else 20 + 5 * level
    return {**gains, "cost_coin": 50000 + 10000 * level, "limit_level": limit,
            **columns("cost_item_type_# cost_item_id_# cost_item_num_#", [it.MYSTERY_SCROLL(2 + 2 * level)])}


def _branch(hero, form, attrs):
    steps = [{"desc": f"{ATTR_NAMES[attr]} +6%", "attr_per_type": attr, "attr_per_value": 6} for attr in attrs]
    slot = hero_skills.BRANCH_SLOTS[form]
    steps.insert(1, {"desc": "Lĩnh ngộ " + hero_skills.hero_skill(hero, slot, form)["skill_name"],
                     "new_skill_id": skill_id(hero, slot, form), "new_skill_pos": slot})
    return [step | {"power": 300 * number} for number, step in enumerate(steps, 1)]


def _mystery(hero):
    model = next(other for other in HEROES.values() if other.kind == hero.kind)
    final = {"final": [_final_level(hero, level) for level in range(1, 32)]} if hero == model else {"like": model.id}
    return {"main": {"open_skill_level": 50, **RESET_PRICE},
            "normal": [_normal_mystery(hero, slot) for slot in range(1, 5)], **final,
            "final_1": _branch(hero, hero_skills.FIRST_BRANCH, [ATK, CRI, ATK, HP, ATK]),
            "final_2": _branch(hero, hero_skills.SECOND_BRANCH, [HP, DEF, HP, ATK, HP])}


@table
def hero_mystery_xml():
    return {"mystery_data": {hero.id: _mystery(hero) for hero in HEROES.values()}}


# The comic's title and pages.
COMICS = {12: ("Qua Năm Ải Chém Sáu Tướng", 4), 23: ("Tiếng Thét Cầu Trường Bản", 4), 28: ("Cẩm Mã Siêu", 6),
          31: ("Lửa Cháy Xích Bích", 6), 35: ("Một Ngựa Cứu Ấu Chúa", 4), 42: ("Uống Rượu Luận Anh Hùng", 4),
          44: ("Chủng Hổ Ẩn Mình", 0), 61: ("Bắn Kích Viên Môn", 4), 62: ("Thuyền Cỏ Mượn Tên", 6),
          66: ("Phượng Sồ Hiến Kế", 4)}


def _introduction(hero):
    title, pages = COMICS.get(hero.id, (hero.ultimate, 0))
    skill = hero_skills.hero_skill(hero, 1)
    effect = "Hồi {:.0%} HP" if hero.kind == SUPPORT else "Sát thương {:.0%}"
    friends = dict.fromkeys(other for others, _ in _companions(hero).values() for other in others)
    lineups = [("Các tướng có duyên phận với nhau, cùng tăng thuộc tính.", [hero.id, *friends][:5]),
               ("Đội hình dễ có, đủ công, thủ và hồi phục.", [69, hero.id, LEAD_MALE, 26, 15])]
    return {"desc": {"comics_name": title, "comics_img": f"comics_{hero.id}", "comics_num": pages,
                     "special_skill_id": skill_id(hero, 1), "skill_min": effect.format(skill["per"]),
                     "skill_max": effect.format(skill["per"] + 98 * skill["add_per"]),
                     "hero_desc": f"{description(hero)}\nNên ưu tiên thức tỉnh {hero.weapon_name}."},
            "recommend": [{"desc": desc, **columns("heroid_#", heroes)} for desc, heroes in lineups]}


@table
def hero_introduce_xml():
    return {"hero_introduce": {hero.id: _introduction(hero) for hero in RECRUITS if hero.quality >= 14}}


@table
def cheer_members_xml():
    return {"cheer_members": [{"unlock_player_level": level} for level in range(5, 41, 5)]}


@table
def unlimit_recommended_champions_xml():
    return {"unlimit_recommended_champions": [{"card_id": card} for card in (24, 53, 35, 28, 37, 67, 56, 31, 63, 29)]}
