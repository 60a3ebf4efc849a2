"""The hero cards and the steps by which heroes and the team grow."""
import math

import items as it
from roster import ATTACK, DEFENCE, HEROES, SUPPORT
from table import columns, table

ATK, DEF, HP, CRI, DAMAGE_UP, DAMAGE_DOWN = range(1, 7)
ATTR_KEYS = {ATK: "atk", DEF: "def", HP: "hp", CRI: "cri"}
ATTR_NAMES = {ATK: "Công", DEF: "Thủ", HP: "HP", CRI: "Bạo kích", DAMAGE_UP: "Tăng sát thương",
              DAMAGE_DOWN: "Giảm sát thương"}
KIND_NAMES = {ATTACK: "Tấn Công", DEFENCE: "Phòng Thủ", SUPPORT: "Hỗ Trợ"}
KIND_FACTORS = {ATTACK: {ATK: 1, DEF: 1, HP: 1, CRI: 1},
                DEFENCE: {ATK: 0.7, DEF: 1.5, HP: 1.5, CRI: 0.7},
                SUPPORT: {ATK: 0.85, DEF: 1.15, HP: 1.15, CRI: 0.95}}
LEAD_GROWTH = {ATK: 17.5, DEF: 3.5, HP: 52.4, CRI: 4.4}
LEVELS_WORTH_OF_STAR = [10, 16, 26, 40, 58, 80, 106, 136, 170, 210]
SLOT_ATTRS = [ATK, HP, DEF, CRI]
SKILL_COLORS = [1, 2, 5, 9]
COLORS = range(1, 21)
BANDS = [("Bạch", 1), ("Lục", 2), ("Lam", 5), ("Tím", 9), ("Cam", 14), ("Đỏ", 20)]
ROLES = {ATTACK: ("[Tướng Công]Hàng giữa", "Gây sát thương lớn"),
         DEFENCE: ("[Tướng Thủ]Hàng trước", "Che chắn cho đồng đội"),
         SUPPORT: ("[Tướng Hỗ Trợ]Hàng sau", "Hồi phục và khống chế")}


def band_of(color):
    """From 1, white, to 6, red."""
    return sum(first <= color for _, first in BANDS)


def skill_id(hero, slot, variant=0):
    return hero.id * 100 + variant * 10 + slot


def description(hero):
    role, positioning = ROLES[hero.kind]
    return f"{role}\n{positioning}, tuyệt kĩ {hero.ultimate}."


def growth(hero, attr):
    quirk = 1 if hero.is_lead else 1 + ((hero.id * 7 + attr * 3) % 9 - 4) / 100
    return round(LEAD_GROWTH[attr] * KIND_FACTORS[hero.kind][attr] * (1 + (hero.quality - 13) * 0.09) * quirk, 1)


def slot_gain(kind, color, attr):
    base = {ATK: 20 + 5 * color, HP: 61 + 15 * color, DEF: 6 + color, CRI: 6 + 2 * color}[attr]
    return round(base * KIND_FACTORS[kind][attr])


def _main(hero):
    return {"card_name": hero.name, "card_des": description(hero), "is_leading_role": int(hero.is_lead),
            "quality": hero.quality, "init_star": hero.init_star, "init_color": 1, "init_level": 1,
            "card_job": hero.job, "card_type": hero.kind, "card_res": hero.figure,
            **{f"{key}_lv_up": growth(hero, attr) for attr, key in ATTR_KEYS.items()},
            "is_show": int(not hero.is_lead), "champion_unlock_order": (15 - hero.quality) * 100 + hero.id,
            "special_character_1": 1 if hero.is_lead else hero.id % 6 * 3 + hero.kind,
            "special_character_2": 19 + hero.id % 6,
            "pet1_open_level": 1, "pet2_open_level": 60, "pet3_open_level": 70, "sexual": hero.sex}


def _star(hero, star):
    worth = LEVELS_WORTH_OF_STAR[star - 1]
    return {"bone_style_number": min(4, (star + 1) // 2),
            **{key: round(growth(hero, attr) * worth) for attr, key in ATTR_KEYS.items()}}


def _color(hero, color):
    """A colour is worth more than the slots that raising it empties."""
    factor = 1.6 + (hero.quality - 13) * 0.1
    return {**{key: round(factor * sum(slot_gain(hero.kind, step, attr) for step in range(1, color)))
               for attr, key in ATTR_KEYS.items()},
            "level_limit": [1, 6, 12, 18][color - 1] if color <= 4 else min(99, color * 5)}


@table
def card_xml():
    return {"card_data": {hero.id: {
        "main": _main(hero),
        "star": [_star(hero, star) for star in range(1, 11 if hero.is_lead else 8)],
        "color": [_color(hero, color) for color in COLORS],
        "skill": [{"skill_id": skill_id(hero, slot), "skill_unlock_color": color}
                  for slot, color in enumerate(SKILL_COLORS, 1)],
        **({"personal": [{"ballistic": 100 + state} for state in range(1, 5)]} if hero.is_lead else {}),
    } for hero in HEROES.values()}}


@table
def card_exp_xml():
    rate = math.log(2000000 / 1100) / 109
    return {"card_exp": [{"card_exp": 10 * round(level * math.exp(rate * (level - 1)))} for level in range(1, 111)]}


def _team_exp(level):
    if level <= 20:
        return ([6] * 13 + [12, 18, 36, 60, 90, 150, 200])[level - 1]
    return 200 + 50 * (level - 20) + 2 * max(0, level - 29) ** 2


@table
def user_exp_xml():
    return {"user_exp": [{"exp_value": _team_exp(level), "add_stamina": 12 if level <= 20 else 30 if level <= 24 else 60,
                          "card_level_limit": level} for level in range(1, 100)]}


@table
def card_soul_xml():
    steps = zip([10, 10, 30, 50, 100, 150, 200], [0, 10000, 50000, 200000, 500000, 1000000, 3000000])
    return {"card_soul": {star: it.fields("card_soul star_up_consume_gold", step) for star, step in enumerate(steps)}}


def material(tier, kind, slot):
    return it.Item(3, 3000 + tier * 100 + kind * 10 + slot)


def materials(*tiers):
    return [material(tier, kind, slot) for tier in tiers for kind in KIND_NAMES for slot in range(1, 5)]


def _color_gold(color):
    return [500, 5000, 10000, 25000][color - 1] if color <= 4 else 50000 + 10000 * (color - 5) * (color - 2) // 2


def _color_step(kind, color):
    band = band_of(color)
    tiers = [1, 1, 2, 2] if color == 2 else [band] * 4
    amount = [1, 3, 7, 10][color - 1] if color <= 4 else 8 + 4 * (color - BANDS[band - 1][1])
    slots = [(material(tier, kind, slot).id, amount, attr, f"{slot_gain(kind, color, attr)} ")
             for slot, (tier, attr) in enumerate(zip(tiers, SLOT_ATTRS), 1)]
    return (it.fields("consume_item_type consume_item_id consume_item_num", it.GOLD(_color_gold(color)))
            | columns("color_item_id_# color_item_num_# add_attr_type_# add_attr_num_#", slots))


@table
def hero_upgrade_color_xml():
    return {"hero_upgrade_color": {kind: [_color_step(kind, color) for color in COLORS[:-1]] for kind in KIND_NAMES}}


@table
def evolution_xml():
    return {"color_rank_up_data": {1: [{"color_rank_up_gold": _color_gold(color)} for color in COLORS[:-1]]}}


@table
def color_material_xml():
    stones = [("San Hô", "coral"), ("Thủy Tinh", "crystal"), ("Hổ Phách", "amber"), ("Phỉ Thúy", "jade")]
    kinds = {ATTACK: "Công", DEFENCE: "Thủ", SUPPORT: "Trợ"}
    return {"items": {material(tier, kind, slot).id: {
        "name": f"{stone} {kinds[kind]} {grade}", "icon": f"material_{picture}_{tier}_{kind}",
        "desc": f"Nguyên liệu nâng bậc tướng {KIND_NAMES[kind]}, khảm vào tăng {ATTR_NAMES[SLOT_ATTRS[slot - 1]]}.",
        "color": BANDS[tier - 1][1], "sell_price": 100 * tier * tier}
        for tier, grade in enumerate(["Sơ", "Trung", "Cao", "Siêu", "Thần"], 1) for kind in kinds
        for slot, (stone, picture) in enumerate(stones, 1)}}


def _frame(color):
    band = band_of(color)
    name, first = BANDS[band - 1]
    plus = "" if color == first else f"+{color - first}" if name == "Cam" else f" +{color - first}"
    face_frame = "green_plus_1" if color == 3 else f"common_item_{20 + color}"  # common_item_23 is the soul overlay
    return {"color_name": name + plus, "card_frame": f"common_card_{color}", "face_frame": face_frame,
            "small_card_border": f"small_card_border_{band}", "big_card_border": f"big_card_border_{band}",
            "color_num": color - first, "color_index": band}


@table
def card_frame_xml():
    return {"card_frame_data": [_frame(color) for color in COLORS]}


def restore_price(triple):
    return it.fields("item_restore_item_type item_restore_item_id item_restore_item_num", triple)


RESET_PRICE = it.fields("restore_item_type restore_item_id restore_item_num", it.DIAMOND(100))


def consume(triples):
    return columns("consume_item_type_# consume_item_id_# consume_item_num_#", triples)


@table
def card_restore_xml():
    return {"card_restore": [restore_price(token()) for token in it.RESTORE_TOKENS]}


def _bands(edges, gains):
    rows = [(edge, *(gain if isinstance(gain, tuple) else [gain] * 4)) for edge, gain in zip(edges, gains, strict=True)]
    return [it.fields("power_beyond_per add_atk_per add_def_per add_hp_per add_cri_per", row) for row in rows]


@table
def fightpower_ratio_xml():
    pve = [(2, 5, 5, 2)] + [(gain, 2 * gain, 2 * gain, gain) for gain in (5, 8, 12, 18, 25, 35, 50, 75)]
    duel = _bands([0, 3, 6, 10, 15, 20], [5, 15, 30, 60, 120, 250])
    ranked = {1: [6, 15, 30, 55, 85, 120, 170, 240], 10: [6, 12, 24, 45, 70, 105, 160, 240],
              70: [6, 10, 18, 35, 60, 95, 150, 240]}
    return {"root": {"info": {"pve_start_value": 10000, "pvp_start_value": 30000},
                     "pve": _bands([0, 1, 2, 4, 6, 10, 15, 20, 30], pve), "pvp": duel, "qiyu": duel,
                     "matchpvp": {level: _bands([0, 2, 5, 8, 12, 16, 20, 30], gains)
                                  for level, gains in ranked.items()}}}


@table
def calculator_xml():
    weights = {"hp": 0.2, "atk": 1, "def": 2, "cri": 2, "wushen_hp": 0.02, "wushen_atk": 0.2,
               "skill1_level": 8, "skill2_level": 6, "skill3_level": 7, "skill4_level": 8}
    powers = [300, 500, 600, 800] + [400, 600, 800, 1000] * 4
    return {"calculator": {"attribute": {f"{key}_fight_power_ratio": weight for key, weight in weights.items()},
                           "skillpower": {skill: {"fightpower": power} for skill, power in enumerate(powers, 12001)}}}


@table
def attribute_xml():
    grades = {grade: {"attribute_base": base, "base_fight_power": round(base * 2000), "add_attribute": 0.01,
                      "add_fight_power": 20} for grade, base in zip("SABC", [0.15, 0.1, 0.05, 0])}
    return {"attribute_data": [grades] * 6}
