"""Monsters and bosses. A first hero has about 175 attack and 520 HP, and gains a tenth of that with each level."""
import roster
from table import table

# name, picture, HP and attack in percent of a foot soldier's, description; the last five are elite
MONSTERS = [
    ("Lính Khăn Vàng", "rebel", 100, 100, "Nông dân nổi dậy, đông nhưng yếu."),
    ("Cung Thủ", "archer", 70, 130, "Bắn tên từ xa, giáp mỏng."),
    ("Thương Binh", "spearman", 110, 110, "Đâm thẳng bằng trường thương."),
    ("Thuẫn Binh", "shieldman", 180, 60, "Giương khiên che cho hàng sau."),
    ("Sơn Tặc", "bandit", 100, 120, "Cướp đường hung hãn."),
    ("Sói Hoang", "wolf", 60, 120, "Lao tới rất nhanh."),
    ("Đao Phủ Thủ", "axeman", 120, 130, "Vung rìu chậm mà mạnh."),
    ("Nỏ Thủ", "crossbowman", 70, 150, "Tên nỏ xuyên được giáp."),
    ("Thủy Quân", "sailor", 100, 110, "Thạo sông nước, đánh áp sát."),
    ("Thích Khách", "assassin", 60, 180, "Nhắm vào kẻ yếu nhất."),
    ("Lính Trống", "drummer", 90, 50, "Thúc trống cổ vũ quân địch."),
    ("Đằng Giáp Binh", "rattan_guard", 200, 80, "Giáp mây bền chắc nhưng sợ lửa."),
    ("Thuật Sĩ", "sorcerer", 200, 220, "Gọi sấm sét đánh cả đội."),
    ("Thiết Kỵ", "cavalry", 320, 170, "Kỵ binh giáp nặng xông thẳng vào trận."),
    ("Xe Bắn Đá", "catapult", 260, 240, "Ném đá gây sát thương diện rộng."),
    ("Mãnh Hổ", "tiger", 300, 200, "Chúa sơn lâm đã được thuần dưỡng."),
    ("Voi Chiến", "elephant", 480, 160, "Giẫm nát mọi thứ trên đường."),
]
COMMON_MONSTERS = 12

BOSSES = [roster.named(name) for name in (
    "Trương Giác, Hoa Hùng, Lữ Bố, Đổng Trác, Công Tôn Toản, Trần Cung, Thái Sử Từ, Điển Vi, Nhan Lương, Viên Thiệu, "
    "Hạ Hầu Đôn, Trương Cáp, Tào Tháo, Mã Siêu, Trương Liêu, Hạ Hầu Uyên, Bàng Đức, Lục Tốn, Mạnh Hoạch, Tào Nhân, "
    "Tư Mã Ý, Văn Xú").split(", ")]


def monster_id(index):
    return f"monster{index + 1:03}"


def boss_id(hero):
    return f"boss{BOSSES.index(hero) + 1:03}"


def _enemy(key, name, picture, hp, attack, desc):
    return {"name": name, "desc": desc, "ai": f"{key}_ai", "event": f"{key}_event", "res": picture, "image": picture,
            "base_hp": hp * 3, "grow_hp": hp * 6 // 10, "hp_rank_up": hp * 2,
            "base_attack": attack // 4, "grow_attack": max(1, attack // 20), "atk_rank_up": attack // 5}


@table
def monster_xml():
    common, elite = {"is_elite": 0, "kill_score": 10, "weight": 100}, {"is_elite": 1, "kill_score": 50, "weight": 500}
    return {"monster_list": {
        monster_id(index): _enemy(monster_id(index), *monster) | (common if index < COMMON_MONSTERS else elite)
        for index, monster in enumerate(MONSTERS)}}


@table
def boss_xml():
    builds = {roster.ATTACK: (900, 300), roster.DEFENCE: (1200, 220), roster.SUPPORT: (800, 260)}
    return {"boss_list": {
        boss_id(hero): _enemy(boss_id(hero), hero.name, hero.figure, *builds[hero.kind],
                              f"Cầm {hero.weapon_name}, tuyệt kĩ {hero.ultimate}.")
        | {"kill_score": 1000, "weight": 1000, "fight_image": hero.figure, "enter_name": hero.name,
           "life_bar_name": hero.name} for hero in BOSSES}}
