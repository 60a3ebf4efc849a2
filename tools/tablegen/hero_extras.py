"""Tactics, fashions and amulets."""
import items as it
from equipment import WORTH
from hero_cards import ATK, CRI, DEF, HP, RESET_PRICE, consume
from hero_skills import SUMMONED_WEAPONS
from roster import HEROES, LEAD_FEMALE, LEAD_MALE
from table import columns, table

# name, description, and what each of the five places gains
TACTICS = [("Song Tháp", "Hai tướng hàng trước vững như tháp canh.", [[HP], [HP], [ATK], [ATK], [CRI]]),
           ("Phong Thỉ", "Cả đội lao lên như mũi tên.", [[ATK, HP], [ATK], [ATK], [ATK], [ATK, CRI]]),
           ("Phương Viên", "Kết vòng cố thủ, chờ địch mỏi mệt.", [[HP, DEF], [HP, DEF], [DEF], [HP], [HP]]),
           ("Hạc Dực", "Hai cánh vươn ra kẹp lấy quân địch.", [[HP], [ATK, CRI], [DEF], [ATK, CRI], [ATK, HP]]),
           ("Ngư Lân", "Lớp lớp che nhau như vảy cá.", [[HP, DEF], [DEF, ATK], [HP, ATK], [ATK, DEF], [CRI]]),
           ("Trường Xà", "Đánh đầu thì đuôi tiếp ứng.", [[HP, ATK], [DEF, CRI], [HP, ATK], [DEF, CRI], [ATK, CRI]]),
           ("Bát Quái", "Tám cửa biến hóa khôn lường.", [[HP, DEF], [HP, ATK], [ATK, CRI], [ATK, HP], [ATK, CRI]])]
TACTICS_LEVELS = range(1, 61)


def _tactics_place(attrs):
    base = {ATK: 100, HP: 500, DEF: 50, CRI: 50}
    return [columns("add_attr_type_# add_attr_num_#", [(attr, base[attr] * (9 + level) // 10) for attr in attrs])
            for level in TACTICS_LEVELS]


def _tactics(number, name, desc, places):
    icon = "shuangtazhanshu.png" if number == 1 else f"tactic_{number}.png"
    unlock = consume([it.TACTICS_BOOK(50 * (number - 1))] if number > 1 else [])
    slots = [_tactics_place(attrs) for attrs in places]
    if number == 1:
        slots[0] = [row | {"add_attr_type_2": 0, "add_attr_num_2": 0} for row in slots[0]]
    return {"info": {"name": name, "icon": icon, "desc": desc, "tactics_type": 1, **RESET_PRICE, **unlock},
            "slot_list": slots, "level_list": [consume([it.TACTICS_BOOK(5 * level)]) for level in TACTICS_LEVELS]}


@table
def tactics_xml():
    return {"tactics_list": [_tactics(number, *tactics) for number, tactics in enumerate(TACTICS, 1)]}


TACTICS_ACHIEVE_TITLE = ("Thuần thục nhiều loại chiến thuật có thể kích hoạt buff thêm giữa các chiến thuật "
                         "(có hiệu lực với toàn bộ Chiến Thuật)")


@table
def tactics_achieve_xml():
    goals = [(2, 5), (2, 10), (3, 10), (3, 15), (3, 20), (4, 20), (4, 25), (4, 30), (5, 30), (5, 35), (5, 40), (6, 40),
             (6, 45), (6, 50), (7, 50), (7, 55), (7, 60)]
    return {"root": {"info": {"name": TACTICS_ACHIEVE_TITLE},
                     "tactics_achieve_list": [{
                         "info": {"name": f"{count} Chiến Thuật nâng lên Lv{level}", "icon": "yuanqi.png", "present": 5},
                         "condition_list": {number: {"condition_type_1": 2,
                                                     **columns("condition_attr_#", [1, count, level])}}}
                         for number, (count, level) in enumerate(goals, 1)]}}


# name, picture, wearer, percentages, whether it is listed only while owned, the team level that lists it
FASHIONS = [("Bạch Sắc Luyến Nhân", "bslr", LEAD_MALE, [(ATK, 3), (0, 0)], 0, 0),
            ("Hoàng Kim Chiến Giáp", "gold", LEAD_MALE, [(ATK, 5), (HP, 3)], 0, 0),
            ("Tân Xuân Cát Tường", "red", LEAD_MALE, [(HP, 5), (0, 0)], 0, 0),
            ("Dạ Hành Hiệp Khách", "black", LEAD_MALE, [(CRI, 4), (DEF, 2)], 0, 30),
            ("Bích Hải Du Long", "blue", LEAD_MALE, [(DEF, 5), (HP, 2)], 0, 40),
            ("Chí Tôn Vương Giả", "purple", LEAD_MALE, [(ATK, 5), (CRI, 5)], 1, 0),
            ("Ngân Long Chiến Bào", "silver", 35, [(ATK, 3), (CRI, 2)], 0, 0),
            ("Nghê Thường Vũ Y", "pink", 29, [(HP, 3), (DEF, 2)], 0, 0)]
FASHION_DAYS = [7, 0, 30]  # the three items of each fashion


def _fashion(number, name, picture, wearer, percentages, hide, level):
    female = LEAD_FEMALE if wearer == LEAD_MALE else wearer
    return {"name": name, "belong_card_id": wearer, "card_res_male": f"{HEROES[wearer].figure}_sz_{picture}",
            "card_res_female": f"{HEROES[female].figure}_sz_{picture}", "hide": hide,
            **columns("attr_type_# attr_percentage_#", percentages), "limit_condition_level": level,
            "limit_condition_day": 0, "bg_index": 1 + (number - 1) % 4}


def _fashion_item(number, days):
    name, picture, wearer, *_ = FASHIONS[number - 1]
    whose = "nhân vật" if wearer == LEAD_MALE else HEROES[wearer].name
    return {"name": f"{name} ({days} ngày)" if days else name, "color": 9 if days else 14,
            "desc": f"Thời trang của {whose}, dùng {f'trong {days} ngày' if days else 'vĩnh viễn'}.",
            "icon_male": f"fashion_{picture}_male", "icon_female": f"fashion_{picture}_female", "fashion": number,
            "day": days, "send": int(days == 0), "yuanbao": 20 * days or 1000}


@table
def fashion_xml():
    items = [_fashion_item(number, days) for number in range(1, len(FASHIONS) + 1) for days in FASHION_DAYS]
    return {"root": {"info": {"m_strSendTitle": "Tặng thời trang",
                              "m_strSendContent": "$nick$ tặng bạn $fashion$, mời nhận!"},
                     "fashion": [_fashion(number, *fashion) for number, fashion in enumerate(FASHIONS, 1)],
                     "item": dict(enumerate(items, 11000))}}


AMULETS = [("Phá Quân Phù", "sword", [ATK, CRI, HP]), ("Huyền Giáp Phù", "shield", [DEF, HP, ATK]),
           ("Trường Sinh Phù", "peach", [HP, DEF, CRI]), ("Tham Lang Phù", "wolf", [CRI, ATK, DEF])]
# name, frame colour, the name in its bags
AMULET_GRADES = [("Lục", 2, "lv"), ("Lam", 5, "lan"), ("Tím", 9, "zi"), ("Vàng", 14, "jin"), ("Đỏ", 20, "hong")]
PREFIXES = [f"{first} {second}" for first in ("Thiên", "Địa", "Huyền", "Linh")
            for second in ("Phong", "Hỏa", "Lôi", "Thủy", "Sơn", "Nguyệt", "Tinh", "Vân")]


def _amulet(name, picture, attrs, grade):
    levels = {level: {
        **columns("attr_type_# attr_value_#", [(attr, round(WORTH[attr] * 10 * (grade + 1) * (level + 4) / place))
                                               for place, attr in enumerate(attrs[:(grade + 2) // 2], 1)]),
        "consume_gold_num": 2000 * grade * level, **consume([it.AMULET_DUST(20 * grade * level)])}
        for level in range(1, 21)}
    return {"info": {"name": name, "icon": f"amulet_{picture}"}} | levels


def _amulet_grade(grade, name, color):
    returned = [it.AMULET_DUST(50 * grade * grade)] + ([it.AMULET_CRYSTAL(5 * 4 ** (grade - 3))] if grade >= 3 else [])
    return {"name": name, "color": color, "refinery_gold_num": 1000 * grade * grade,
            **columns("refinery_item_type_# refinery_item_id_# refinery_item_num_#", returned)}


def _amulet_skills():
    rows = [{"name": name, "desc": f"Tướng có thêm kĩ năng gọi {name} tấn công địch.", "img": f"{weapon}_1.png",
             "grade": skill, "type": 1, "add_skill_1": skill, "power": 200 * skill}
            for skill, (name, weapon) in enumerate(SUMMONED_WEAPONS, 1)]
    raised = [("Toàn Năng", "light", "Mọi kĩ năng của tướng"), ("Tuyệt Học", "fire", "Tuyệt kĩ"),
              ("Tinh Thông", "thunder", "Kĩ năng chủ động"), ("Nội Công", "earth", "Kĩ năng bị động"),
              ("Ngự Thú", "wind", "Kĩ năng Pet")]
    return rows + [{"name": f"{name} {numeral}", "desc": f"{what} +{grade} cấp.", "img": f"{picture}_{min(grade, 4)}.png",
                    "grade": grade, "type": 2, "upgrade_skill_type": trigger, "upgrade_skill_num": grade,
                    "power": (60 if trigger else 150) * grade}
                   for trigger, (name, picture, what) in enumerate(raised)
                   for grade, numeral in enumerate(["I", "II", "III", "IV", "V"], 1)]


@table
def amulet_xml():
    chests = [(bag, 0) for _, _, bag in AMULET_GRADES] * 2 + [("gaojizi", 3), ("gaojijin", 4)]
    return {"root": {
        "amulet_info": columns("open_slot_card_color_# open_skill_amulet_level_#", [(1, 5), (14, 10), (16, 15), (18, 20)]),
        "amulet_exchange_item": {chest.id: {**{f"{part}_bag": f"{part}_bag_{bag}" for part in ("amulet", "prefix", "grade")},
                                            "baodi_skill_count": skills}
                                 for chest, (bag, skills) in zip(it.AMULET_CHESTS, chests, strict=True)},
        "amulet_prefix": [{"name": name} for name in PREFIXES],
        "amulet_grade": [_amulet_grade(grade, name, color) for grade, (name, color, _) in enumerate(AMULET_GRADES, 1)],
        "amulet_data": [[_amulet(*amulet, grade) for grade in range(1, 6)] for amulet in AMULETS],
        "amulet_skill": _amulet_skills()}}
