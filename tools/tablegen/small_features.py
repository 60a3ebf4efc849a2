"""The settings of the features that have no table of their own, the posters and the quiz."""
import items as it
import roster
from items import DIAMOND, GOLD, fields
from table import columns, table

# tab, name, stars, difficulty, advice, heroes; "lead" is the player's own hero
LINEUPS = [
    (1, "Khởi Nghiệp", 2, "Dễ", "Chu Thương đỡ đòn, Tiểu Kiều hồi máu.", "lead, Chu Thương, Tiểu Kiều"),
    (1, "Cung Thủ", 3, "Dễ", "Dồn sát thương từ xa sau một tấm khiên.", "lead, Hoàng Trung, Tôn Thượng Hương, Liêu Hóa, Điêu Thuyền"),
    (2, "Giang Đông", 4, "Vừa", "Lửa Đông Ngô thiêu cả hàng quân.", "Chu Du, Lục Tốn, Hoàng Cái, Đại Kiều, Tôn Sách"),
    (2, "Tào Ngụy", 4, "Vừa", "Phòng thủ dày, thắng trận dài hơi.", "Tào Tháo, Điển Vi, Hạ Hầu Đôn, Trương Liêu, Quách Gia"),
    (3, "Ngũ Hổ Tướng", 5, "Khó", "Năm hổ tướng đánh nhanh thắng nhanh.", "Quan Vũ, Trương Phi, Triệu Vân, Mã Siêu, Hoàng Trung"),
    (3, "Thiên Hạ Vô Song", 6, "Rất khó", "Hai quân sư mở đường cho Lữ Bố.", "lead, Lữ Bố, Gia Cát Lượng, Tư Mã Ý, Trương Phi"),
    (4, "Hồng Nhan", 4, "Vừa", "Mê hoặc khiến địch không kịp ra đòn.", "Điêu Thuyền, Chân Cơ, Đại Kiều, Chúc Dung, Tôn Thượng Hương"),
    (4, "Đào Viên", 3, "Dễ", "Ba anh em kết nghĩa cùng ra trận.", "Lưu Bị, Quan Vũ, Trương Phi, Mã Siêu", 0),
    (4, "Thần Binh", 6, "Rất khó", "Chờ thần tướng mới xuất trận.", "lead, Triệu Vân, ?Thần tướng bí ẩn"),
]

# The right answer stands first.
QUESTIONS = """
Thể lực tự hồi tối đa bao nhiêu điểm?|120|60|100|200
Bao nhiêu phút hồi 1 điểm thể lực?|5|1|3|10
Cấp đội cao nhất là bao nhiêu?|99|80|100|120
Một đội hình có tối đa mấy tướng?|5|3|4|6
Mỗi tướng mang mấy món trang bị?|6|4|5|8
Vật phẩm nào dùng để làm mới cửa tiệm?|Thẻ Làm Mới|Thẻ Quét|Ngọc Tỉ|Huyền Thiết
Ải nào rơi hồn tướng?|Ải tinh anh|Ải thường|Đua Ngựa|Hiến Tửu
Đường Cứu Thế tiêu hao vật phẩm gì?|Ngọc Tỉ|Xu Đấu|Binh Thư|Hoạt Lực
Điểm danh bù tốn bao nhiêu KC?|50|10|20|100
Trảm Tướng có bao nhiêu ải?|15|5|10|20
Ngọc có tối đa mấy cấp?|9|5|7|12
Ai không kết nghĩa ở vườn đào?|Triệu Vân|Lưu Bị|Quan Vũ|Trương Phi
Ai được gọi là Ngọa Long?|Gia Cát Lượng|Bàng Thống|Từ Thứ|Tư Mã Ý
Ngựa của Lữ Bố tên là gì?|Xích Thố|Đích Lư|Tuyệt Ảnh|Ô Truy
Ai dùng khổ nhục kế ở Xích Bích?|Hoàng Cái|Cam Ninh|Lỗ Túc|Trình Phổ
Tào Tháo đốt kho lương của Viên Thiệu ở đâu?|Ô Sào|Bạch Mã|Ô Lâm|Nhai Đình
Gia Cát Lượng bắt Mạnh Hoạch mấy lần?|7|3|5|9
Ai cứu A Đẩu ở Trường Bản?|Triệu Vân|Mã Siêu|Ngụy Diên|Hoàng Trung
"""


def _bonus(*triples):
    return columns("bonus_item_type_# bonus_item_id_# bonus_item_count_#", triples)


def _lanterns():
    prizes = {"cả ba màu": [DIAMOND(200), GOLD(100000), it.SUMMON_TOKEN(1)], "hai màu": [DIAMOND(50), GOLD(50000)],
              "một màu": [DIAMOND(20), GOLD(20000)], "0 màu": [GOLD(10000)]}
    return {"info": {"start_datetime": "2018-04-16 00:00:00", "still_day": 7, "stop_day": 7, **columns("open_hour_#", [0, 8, 16]),
                     "default_amount": 3, "month_card_add_amount": 0, "quarter_card_add_amount": 0,
                     "silver_month_card_add_amount": 1, "gold_month_card_add_amount": 2},
            "award": {tier: _bonus(*triples) | {"send": "Tiểu Kiều", "title": "Thưởng đoán đèn",
                                                "content": f"Chúa Công đã đoán trúng {guessed}."}
                      for tier, (guessed, triples) in enumerate(prizes.items())}}


def _card_flip():
    prizes = [GOLD(10000), it.EXP_DRINKS[2](5), it.SWEEP_TOKEN(20), it.GEM_CHESTS[1](1), it.SOUL_CHEST(2), DIAMOND(100)]
    return {"info": {"start_datetime": "2018-04-23 00:00:00", "still_day": 7, "stop_day": 0},
            "award": [fields("bonus_item_type bonus_item_id bonus_item_count", prize) for prize in prizes]}


def _member(member):
    """The lead, a hero by name, or with a question mark the label of one still to come."""
    if member.startswith("?"):
        return member[1:]
    return roster.LEAD_MALE if member == "lead" else roster.named(member).id


def _lineup(tab, name, stars, difficulty, advice, members, isopen=1):
    heroes = [_member(member) for member in members.split(", ")]
    return ({"type": tab, "name": name, "star_level": stars, "difficulty": difficulty, "instructions": advice,
             "isopen": isopen}
            | columns("heroid_#", heroes)
            | columns("reward_item_type_# reward_item_id_# reward_item_count_#", [DIAMOND(50 * stars), GOLD(20000 * stars)]))


@table
def award_xml():
    weekdays = [([(8, 2.0), (9, 0.5)], 37), ([(1, 2.0)], 7), ([(2, 2.0)], 7), ([(3, 2.0)], 7), ([(4, 2.0)], 52),
                ([(5, 2.0)], 7), ([(6, 2.0), (7, 0.5)], 86)]
    missed = [("Bữa Ăn", 3, 20), ("Đua Ngựa", 2, 30), ("Hiến Tửu", 2, 30), ("Lãnh Địa", 5, 20), ("Một Đao Đến Hội", 2, 50)]
    last_bonus_days = {1: "2026-01-07", 2: "2026-01-07", 3: "2026-01-07", 5: "2026-01-07", 6: "2049-12-31"}
    return {"root": {
        "bank": {"default_capacity": 30, "month_card_add_capacity": 0, "quarter_card_add_capacity": 0,
                 "silver_month_card_add_capacity": 10, "gold_month_card_add_capacity": 20, "next_refreshtime": 4},
        "weekly_cycle": {day: columns("type_# value_#", buffs) | {"jump_to": jump} for day, (buffs, jump) in enumerate(weekdays)},
        "multicolor_lantern": _lanterns(),
        "happy_turn_card": _card_flip(),
        "recommended_lineup": [_lineup(*lineup) for lineup in LINEUPS],
        "buyback": [{"back_type": kind, "name": name, "desc": f"Mua lại thưởng {name} đã bỏ lỡ", "max_count": most, "price": price}
                    for kind, (name, most, price) in enumerate(missed, 1)],
        "activity_time": {system: {"start_date": "2026-01-01 00:00:00", "end_date": f"{day} 23:59:59"}
                          for system, day in last_bonus_days.items()},
        "red_bag": [{"image": f"envelope_{grade}"} for grade in range(3, 7)]}}


@table
def poster_xml():
    # name, first and last day, counted from the server's opening (1) or the role's creation (2), dropped once paid
    eggs = [("zajindan", 11, 14, 2, 0)] + [("zajindan", first, first + 2, 2, 0) for first in range(19, 125, 7)]
    windows = [("zhanli", 2, 7, 1, 0), ("shouchong", 1, 999, 2, 1), ("denglu", 1, 7, 2, 0), ("zajindan", 3, 7, 2, 0),
               *eggs, ("guanyushenjiang", 11, 14, 1, 0)]
    return {"poster": {"desc": {"min_level": 5},
                       "data": [fields("name start_day end_day time_type hide_type", window) for window in windows]}}


@table
def question_xml():
    rows = (line.split("|") for line in QUESTIONS.strip().splitlines())
    return {"question": [{"title": title} | columns("answer_#", answers) for title, *answers in rows]}
