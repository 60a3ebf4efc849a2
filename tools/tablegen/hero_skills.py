"""The skills of heroes, pets, amulets and war gods, and the war gods themselves."""
import items as it
import pets
from hero_cards import RESET_PRICE, restore_price, skill_id
from roster import ATTACK, DEFENCE, HEROES, SUPPORT
from table import columns, table

ULTIMATE, ACTIVE, PASSIVE, PET = 1, 2, 3, 4
# The ids of a skill's stronger forms, and what each adds to its name and its effect.
BASE, MYSTERY, FIRST_BRANCH, SECOND_BRANCH = 0, 1, 3, 4
FORMS = {BASE: ("", 1), MYSTERY: ("Chân·", 1.25), FIRST_BRANCH: ("Thần·", 1.6), SECOND_BRANCH: ("Thánh·", 1.6)}
BRANCH_SLOTS = {FIRST_BRANCH: 2, SECOND_BRANCH: 1}

ELEMENTS = {"fire": ("Liệt Hỏa", "BeStun"), "water": ("Bích Ba", "BeShackle"), "ice": ("Hàn Băng", "BeFreeze"),
            "wind": ("Cuồng Phong", "BeShackle"), "thunder": ("Kinh Lôi", "BeStun"), "earth": ("Địa Chấn", "BeStun"),
            "light": ("Thánh Quang", "BeStun"), "dark": ("U Minh", "BeShackle"), "poison": ("Độc Vụ", "BeShackle"),
            "charm": ("Mê Hồn", "BeCharm")}
STRIKES = {"blade": "Trảm", "sword": "Kiếm", "axe": "Phủ", "hammer": "Chùy", "spear": "Thích", "halberd": "Kích",
           "bow": "Tiễn", "fan": "Phiến", "book": "Chú", "staff": "Thuật", "lute": "Khúc"}
# The flat amount and the fraction at level 1, each with its gain for a level.
EFFECTS = {"HpDamagePer": (40, 12, 1.2, 0.02), "HpPer": (0, 0, 0.15, 0.005), "HpVal": (120, 30, 0, 0),
           "CallShieldHp": (200, 45, 0, 0), "AtkVal": (30, 8, 0, 0), "HpMaxValue": (150, 40, 0, 0),
           "ReduceAtkVal": (20, 6, 0, 0), "ReduceDmgVal": (15, 4, 0, 0), "AtkPercent": (0, 0, 0.05, 0.002),
           "HpMaxPer": (0, 0, 0.06, 0.002), "CriRate": (0.05, 0.002, 0, 0), "LifeSteal": (0.05, 0.002, 0, 0),
           "AddDmgPer": (0.05, 0.002, 0, 0), "ReduceDmgPer": (0.05, 0.002, 0, 0), "Invictus": (2, 0.2, 0, 0),
           **dict.fromkeys(["BeStun", "BeFreeze", "BeShackle", "BeCharm"], (0.15, 0.004, 0, 0))}
SUMMONED_WEAPONS = [("Thanh Long Đao", "blade"), ("Bát Xà Mâu", "spear"), ("Phương Thiên Kích", "halberd"),
                    ("Ỷ Thiên Kiếm", "sword"), ("Hiên Viên Cung", "bow")]
THIRD_SKILLS = {
    ATTACK: [("Chiến Ý", "might_1", "AtkVal", "Tăng Công của bản thân."),
             ("Khát Máu", "dark_3", "LifeSteal", "Đòn đánh hút máu địch.")],
    DEFENCE: [("Kim Chung Tráo", "shield_1", "CallShieldHp", "Tạo khiên hấp thụ sát thương."),
              ("Thiết Bích", "shield_2", "ReduceDmgVal", "Giảm sát thương phải chịu.")],
    SUPPORT: [("Cam Lộ", "heal_1", "HpVal", "Hồi máu cho đồng đội yếu nhất."),
              ("Nhiễu Địch", "charm_3", "ReduceAtkVal", "Làm giảm Công của địch.")]}
FOURTH_SKILLS = {
    ATTACK: [("Phá Quân", "might_2", "AddDmgPer", "Tăng sát thương gây ra."),
             ("Tất Sát", "might_3", "CriRate", "Tăng tỉ lệ bạo kích.")],
    DEFENCE: [("Bất Khuất", "shield_3", "HpMaxPer", "Tăng HP tối đa."),
              ("Kiên Thủ", "shield_4", "ReduceDmgPer", "Giảm sát thương phải chịu.")],
    SUPPORT: [("Cổ Vũ", "might_4", "AtkPercent", "Tăng Công toàn đội."),
              ("Dưỡng Sinh", "heal_2", "HpMaxValue", "Tăng HP toàn đội.")]}


def _effect(kind, strength, suffix=""):
    numbers = zip(["value", "add_value", "per", "add_per"], EFFECTS[kind])
    return {"skill_type" + suffix: kind} | {
        key + suffix: round(number * strength, None if number >= 4 else 3) for key, number in numbers if number}


def _skill(name, image, kind, desc, trigger=None, strength=1):
    row = {"skill_name": name, "skill_image": image, "desc": desc} | _effect(kind, strength)
    return row | ({"trigger_type": trigger} if trigger else {})


ELEMENT_PICTURES = 8  # res/art has as many for each element


def _ultimate_image(hero):
    """Heroes of one element take turns at its pictures, so that their ultimates look apart."""
    kin = sorted(other.id for other in HEROES.values() if other.element == hero.element)
    return f"{hero.element}_{kin.index(hero.id) % ELEMENT_PICTURES + 1}"


def hero_skill(hero, slot, form=BASE):
    prefix, strength = FORMS[form]
    strength *= 1 + (hero.quality - 13) * 0.1
    element, control = ELEMENTS[hero.element]
    if slot == 1 and hero.kind == SUPPORT:
        row = _skill(hero.ultimate, _ultimate_image(hero), "HpPer", "Hồi máu cho toàn đội.", ULTIMATE, strength)
    elif slot == 1:
        row = _skill(hero.ultimate, _ultimate_image(hero), "HpDamagePer", "Tấn công toàn bộ địch.", ULTIMATE, strength)
    elif slot == 2:
        row = _skill(f"{element} {STRIKES[hero.weapon]}", f"{hero.weapon}_2", "HpDamagePer",
                     "Đánh mạnh và khống chế một địch.", ACTIVE, strength * 0.75) | _effect(control, strength, "_1")
        row["extra_desc"] = "Duy trì 2 giây"
    else:
        choices = (THIRD_SKILLS if slot == 3 else FOURTH_SKILLS)[hero.kind]
        row = _skill(*choices[hero.id // (slot - 2) % 2], ACTIVE if slot == 3 else PASSIVE, strength)
    return row | {"skill_name": prefix + row["skill_name"]}


def _hero_skills():
    forms = [(slot, form) for form in (BASE, MYSTERY) for slot in range(1, 5)]
    forms += [(slot, form) for form, slot in BRANCH_SLOTS.items()]
    return {skill_id(hero, slot, form): hero_skill(hero, slot, form) for hero in HEROES.values() for slot, form in forms}


def _weapon_skills():
    return {number: {"skill_name": f"[{name}]", "skill_image": f"{weapon}_1", "desc": f"Gọi {name} tấn công địch.",
                     "skill_type": "HpDamagePer", "per": 0.4, "add_per": 0.1}
            for number, (name, weapon) in enumerate(SUMMONED_WEAPONS, 1)}


def _pet_skills():
    """Pet skills have few levels, so each level adds a tenth."""
    rows = {}
    for number, (name, image, kind, desc, key, amount) in enumerate(pets.SKILLS, pets.FIRST_SKILL):
        rows[number] = {"skill_name": name, "skill_image": image, "desc": desc, "skill_type": kind, key: amount,
                        "add_" + key: round(amount / 10, 3), "trigger_type": PET}
    return rows


# name, beast's element, order, colour, HP, attack, charge speed, their growth, the god before it, its seal, its share
GODS = [("Bạch Hổ", "wind", 1, 2, 54000, 180, 1000, 6000, 70, 0, 0, 0.28),
        ("Chu Tước", "fire", 3, 8, 90000, 350, 1500, 10000, 100, 1, 8007, 0.33),
        ("Thanh Long", "thunder", 5, 14, 198000, 660, 2000, 22000, 140, 2, 8008, 0.4),
        ("Huyền Vũ", "water", 2, 7, 81000, 310, 1400, 9000, 90, 1, 8063, 0.31),
        ("Kỳ Lân", "light", 4, 9, 172000, 580, 1800, 18000, 120, 1, 8062, 0.38)]
GOD_SKILLS = [("Giáng Thế", "HpDamagePer", "Khi xuất trận gây sát thương lên toàn bộ địch."),
              ("Hộ Thể", "HpMaxPer", "Tăng HP của Tinh Hồn xuất trận."),
              ("Chi Nộ", "AtkPercent", "Tăng Công của Tinh Hồn xuất trận."),
              ("Thần Uy", "AddDmgPer", "Tăng sát thương của Tinh Hồn xuất trận.")]


def _god_skill_id(god, slot):
    return 12000 + 4 * (god - 1) + slot


def _god_skills():
    return {_god_skill_id(god, slot): _skill(f"{name} {title}", f"{element}_{slot}", kind, desc)
            for god, (name, element, *_) in enumerate(GODS, 1)
            for slot, (title, kind, desc) in enumerate(GOD_SKILLS, 1)}


@table
def skill_basic_gen_xml():
    return {"skill_data": _weapon_skills() | _pet_skills() | _hero_skills() | _god_skills()}


@table
def skill_consume_xml():
    return {"skill_consume": [columns("skill_#_lv_up", [max(100, 500 * step), 1000 + 500 * step, 10000 + 500 * step,
                                                        20000 + 1000 * step]) for step in range(110)]}


def _god(god, name, _element, order, color, hp, atk, charge, hp_up, atk_up, before, seal, share):
    price = (32, seal, 1) if seal else (0, 0, 0)
    return {"god_name": name, "god_order": order, "god_res": "wushen" + (str(god) if god > 1 else ""),
            "god_des": f"Thần thú {name}\nKế thừa {round(share * 100)}% thuộc tính của đội hình.",
            "color": color, "star": 4, "need_power": 100, "speed_up": 12, "normal_attack_event": f"wushen{god}",
            "normal_attack_speed": 700, "duration_base": 5000, "duration_base_lv_up": 0, "init_level": 1,
            "max_level": 99, "hp_base": hp, "atk_base": atk, "charge_speed_base": charge, "hp_lv_up": hp_up,
            "atk_lv_up": atk_up, "charge_speed_lv_up": 8,
            **columns("skill_# skill_unlock_level_#", [(_god_skill_id(god, slot), 20 * slot) for slot in range(1, 5)]),
            "unlock_pre_god_id": before, "unlock_pre_god_level": 100 if before else 0,
            **it.fields("unlock_consume_type unlock_consume_id unlock_consume_amount", price),
            **it.fields("fast_unlock_consume_type fast_unlock_consume_id fast_unlock_consume_amount", price),
            "fast_unlock_tip": f"Nhận Ấn {name} từ sự kiện" if seal else "Võ Thần đầu tiên được mở miễn phí",
            "god_hp_ratio": share, "god_atk_ratio": share, "enter_damage_ratio": 1.5, **RESET_PRICE}


@table
def god_config_xml():
    return {"gods": [_god(god, *row) for god, row in enumerate(GODS, 1)]}


def _god_training(level):
    per_time = 10 * (1 + level // 20)
    if level < 20:
        return per_time, 10 * ((level + 1) // 2 if level < 10 else level - 4)
    return per_time, per_time * ((160 + 20 * (level - 20) + max(0, level - 29) ** 2 // 3) // per_time)


@table
def god_consume_xml():
    return {"god_consume": [it.fields("consume_amount_per_time lv_up_consume_amount", _god_training(level))
                            for level in range(1, 100)]}


@table
def wushen_restore_xml():
    return {"wushen_restore": [restore_price(it.DIAMOND(100)) for _ in GODS]}
