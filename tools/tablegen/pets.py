"""Pets, their items and the training that strengthens all of them."""
import items as it
from hero_cards import ATTR_KEYS, ATTR_NAMES, RESET_PRICE
from table import table

# name, animal, quality
PETS = [(name, animal, int(quality)) for name, animal, quality in (pet.split("/") for pet in """
Gấu Trúc/panda/3, Thỏ Ngọc/rabbit/2, Linh Miêu/cat/2, Khuyển Vàng/dog/1, Hồ Ly/fox/3, Hổ Con/tiger/4,
Khỉ Đá/monkey/3, Cánh Cụt/penguin/4, Heo Vàng/pig/1, Gà Chọi/rooster/1, Rùa Thần/turtle/3, Sói Tuyết/wolf/3,
Xích Thố/horse/4, Thanh Xà/snake/2, Thần Ưng/eagle/4, Cú Mèo/owl/2, Gấu Nâu/bear/2, Hươu Sao/deer/2,
Voi Chiến/elephant/4, Sư Tử/lion/4, Khổng Tước/peacock/4, Thiên Nga/swan/3, Cóc Vàng/frog/1, Sóc Nhỏ/squirrel/1,
Trâu Thần/ox/3, Dê Núi/goat/2, Báo Gấm/leopard/4, Kỳ Lân Con/unicorn/5, Phượng Hoàng/phoenix/5, Tiểu Long/dragon/5
""".replace("\n", " ").strip().split(", "))]
FIRST_SKILL = 101
SKILLS = [("Kim Thân", "shield_4", "Invictus", "Chủ nhân bất tử trong chốc lát khi nguy cấp.", "value", 2),
          ("Linh Dược", "heal_3", "HpPer", "Hồi máu cho chủ nhân.", "per", 0.15),
          ("Nanh Sắc", "might_3", "CriRate", "Tăng tỉ lệ bạo kích của chủ nhân.", "value", 0.2),
          ("Hộ Chủ", "shield_2", "ReduceDmgPer", "Giảm sát thương chủ nhân phải chịu.", "value", 0.08),
          ("Dã Tính", "might_1", "AtkPercent", "Tăng Công của chủ nhân.", "per", 0.08),
          ("Vồ Mồi", "wind_1", "HpDamagePer", "Lao tới tấn công địch.", "per", 0.6)]
SPECIALTIES = {1: ("Dũng Mãnh", "might_2"), 2: ("Kiên Cường", "shield_1"), 3: ("Sinh Cơ", "heal_4"),
               4: ("Nhạy Bén", "thunder_1")}
STAR_PILLS = [40, 60, 80, 120, 160, 220, 280, 360, 440, 560, 680, 820, 980, 1160, 1360, 9999]
SHARES = {"atk": 4, "def": 1, "hp": 14, "cri": 1}
JUMP_PET_SOURCE = 101  # the homestead's expeditions


def item(pet_id):
    return it.Item(41, 13999 + pet_id)


def _attrs(quality, worth):
    return {key: round(share * worth * (0.55 + 0.15 * quality)) for key, share in SHARES.items()}


def _growth(quality):
    stars = {star: {"skill_level": 1 + star * 9 // 15, **_attrs(quality, 20 + 12 * star + star * star),
                    **it.fields("cost_item_type cost_item_id cost_item_num", it.PET_PILL(pills)),
                    "cost_coin": 60000 + 10000 * round(44 * star / 14)} for star, pills in enumerate(STAR_PILLS)}
    levels = [{"exp_value": 200 * (level - 1) + 20 * (level - 1) ** 2 + 2 * (level - 1) ** 3,
               **_attrs(quality, 2 * level), "specialty_level": min(10, 1 + level // 10)} for level in range(1, 101)]
    skills = [{"power": 50 * quality * level} for level in range(1, 11)]
    return {"stardata": stars, "leveldata": levels, "skilldata": skills}


def _source(quality):
    return ("Nhận từ sự kiện", 0) if quality == 5 else ("Đổi bằng Bùa Triệu Pet", JUMP_PET_SOURCE)


def _pet(pet_id, name, animal, quality):
    attr = list(ATTR_KEYS)[(pet_id - 1) % 4]
    specialty, icon = SPECIALTIES[attr]
    model = next(number for number, pet in enumerate(PETS, 1) if pet[2] == quality)
    main = {"default_name": name, "quality": quality, **RESET_PRICE,
            "skill_id": FIRST_SKILL + (pet_id - 1) % len(SKILLS), "specialty_name": specialty,
            "specialty_desc": f"Tăng {ATTR_NAMES[attr]} cho chủ nhân", "specialty_icon": f"{icon}.png",
            "pet_res": f"pet_{animal}", "posy": 0, "scale": 0.3, "item_id": item(pet_id).id,
            **it.fields("accessroute jump_id", _source(quality))}
    specialties = [{"power": 40 * quality * level, "attr_per_type": attr, "attr_per_value": quality + level}
                   for level in range(1, 11)]
    return {"main": main, "specialtydata": specialties} | (_growth(quality) if model == pet_id else {"like": model})


@table
def pet_xml():
    return {"pet_data": [_pet(pet_id, *pet) for pet_id, pet in enumerate(PETS, 1)]}


@table
def pet_item_xml():
    rows = {item(pet_id).id: {"name": name, "icon": f"pet_{animal}", "color": 14, "pet_id": pet_id, "yuanbao": 1000,
                              "desc": f"Dùng để kích hoạt Pet {name}.\n{_source(quality)[0]}."}
            for pet_id, (name, animal, quality) in enumerate(PETS, 1)}
    egg = {"name": "Trứng Cánh Cụt", "icon": "pet_egg", "desc": "Nở ra Pet Cánh Cụt.\nNhận từ sự kiện.", "yuanbao": 200}
    return {"pet_item": rows | {14107: rows[item(8).id] | egg}}


@table
def xunchong_xml():
    ranks = ["Học Việc", "Sơ Cấp", "Trung Cấp", "Cao Cấp", "Đại Sư", "Tông Sư"]
    return {"xunchong_config": {"level_config": {level: {
        "name": f"{ranks[level // 5]} {level % 5 + 1}", "attr": 100 + 5 * level, "cost_coin": 20000 * (level + 1),
        **it.fields("item_type_1 item_id_1 item_amount_1", it.PET_TRAINING_PILL(10 + 10 * level))}
        for level in range(30)}}}
