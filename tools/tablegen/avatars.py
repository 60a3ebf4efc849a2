"""Avatar pictures, frames, chat bubbles and titles."""
import enemies
import items as it
import roster
import tasks
from table import columns, table

FRAME_NAMES = "Gỗ, Đồng, Bạc, Vàng, Phỉ Thúy, Hoa Đào, Liệt Hỏa, Băng Sương, Thanh Long, Danh Dự, Phượng Hoàng, Chí Tôn"
BUBBLE_NAMES = "Mặc Định, Hoa Đào, Trúc Xanh, Mây Lành, Sóng Nước, Lửa Hồng, Trăng Rằm, Hoàng Kim"
DAILY, FIGHT, GROWTH, COLLECTION, EVENT = range(1, 6)
PERCENT, FIXED = 1, 2
ATK, DEF, HP, CRI = range(1, 5)


@table
def avatar_xml():
    monsters = {number: {"avatar_type": "monster", "avatar_icon": picture, "unlock_value": 0}
                for number, (_, picture, *_) in enumerate(enemies.MONSTERS, 1)}
    heroes = {10000 + card: {"avatar_type": "champion", "unlock_value": card} for card in roster.HEROES}
    return {"avatar_config": {
        "avatar_icon": monsters | heroes,
        "avatar_border": {frame.id: {"border_img": f"images/avatar/frame_{frame.id % 100}.png", "border_desc": f"Khung {name}"}
                          for frame, name in zip(it.FRAMES, FRAME_NAMES.split(", "), strict=True)},
        "talk_qipao": {bubble.id: {"qiPaoIndex": bubble.id, "border_desc": f"Khung Chat {name}", "border_type": bubble.type,
                                   "border_img": f"images/avatar/bubble_{bubble.id % 100}.png",
                                   "border_bg": "images/avatar/bubble_cell.png"}
                       for bubble, name in zip(it.BUBBLES, BUBBLE_NAMES.split(", "), strict=True)}}}


def _title(name, tab, desc, targets, bonuses, card_type=0):
    return ({"name": name, "type": tab, "desc": desc, "card_type": card_type}
            | columns("task_type_# task_target_# task_target_amount_#", targets)
            | columns("num_type_# attr_type_# attr_value_#", bonuses))


def _ladder(tab, kind, desc, attr, steps):
    worth = 200 if attr == HP else 40
    return [_title(name, tab, desc, [(kind, 0, goal)], [(FIXED, attr, worth * step)] + [(PERCENT, attr, 1)] * (step > 1))
            for step, (name, goal) in enumerate(steps.items(), 1)]


def _company(name, members, card_type):
    heroes = [roster.named(member) for member in members.split(", ")]
    return _title(name, COLLECTION, "Có " + ", ".join(f"{hero.name} (%d/1)" for hero in heroes),
                  [(tasks.OWN_HERO, hero.id, 1) for hero in heroes], [(PERCENT, ATK, 2), (PERCENT, HP, 2)], card_type)


def _bought(name, desc, price):
    return _title(name, EVENT, desc, [], [(FIXED, HP, 500)]) | it.fields("consume_item_type consume_item_id consume_item_num", price)


@table
def honor_xml():
    titles = [
        *_ladder(DAILY, tasks.CLEAR_STAGES, "Tích lũy vượt ải", ATK, {"Thân Kinh Bách Chiến": 10000}),
        *_ladder(DAILY, tasks.LOG_IN, "Số ngày đăng nhập", HP, {"Cần Mẫn": 7, "Bền Gan": 30, "Nguyên Lão": 180}),
        *_ladder(FIGHT, tasks.ARENA, "Số trận Đấu Trường", ATK, {"Đấu Sĩ": 50, "Dũng Tướng": 300, "Chiến Thần": 1500}),
        *_ladder(GROWTH, tasks.FIGHT_POWER, "Lực chiến đạt", DEF, {"Hào Kiệt": 30000, "Bá Chủ": 100000, "Vô Song": 300000}),
        *_ladder(GROWTH, tasks.TEAM_LEVEL, "Cấp đội đạt", CRI, {"Thái Thú": 55, "Châu Mục": 70, "Thừa Tướng": 90}),
        _company("Đào Viên Kết Nghĩa", "Lưu Bị, Quan Vũ, Trương Phi", 11),
        _company("Ngũ Hổ Tướng", "Quan Vũ, Trương Phi, Triệu Vân, Mã Siêu, Hoàng Trung", roster.ATTACK),
        _company("Quốc Sắc", "Điêu Thuyền, Đại Kiều, Tiểu Kiều, Chân Cơ", 12),
        _company("Ngọa Long Phượng Sồ", "Gia Cát Lượng, Bàng Thống", roster.SUPPORT),
        _bought("Hộ Hoa Sứ Giả", "Nộp Hoa Hồng", it.FLOWERS[0](99)),
        _bought("Đèn Hoa Rực Rỡ", "Nộp Đèn Lồng", it.FESTIVAL_TOKENS[0](200))]
    return {"root": {"honor": {1001 + index: {"order": len(titles) - index} | title for index, title in enumerate(titles)}}}
