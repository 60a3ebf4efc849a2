"""When each tutorial status starts, and the features that open with it."""
from stages import level_id
from table import table

# The chapter and stage whose clearing starts status 2, 3 and so on.
STARTS = dict(enumerate((tuple(map(int, place.split("-"))) for place in """
1-1 1-2 1-3 1-4 2-1 2-2 2-3 2-4 2-5 2-6 2-7 3-1 3-2 3-3 3-4 3-6 3-7 3-8 3-9 4-1 4-3 4-5 4-8 4-10 5-2 5-5 5-7 5-10
6-1 6-3 6-10 7-2 7-4 7-7 7-10 8-1 8-3 8-10 9-5 10-1 11-3 12-3 13-1 14-3 15-1 16-1""".split()), 2))
ALWAYS, NEVER = 0, 100
# The adventure opens at a team level, not by the tutorial: its lock message is its whole text.
ADVENTURE, QIYU_OPEN_LEVEL = 41, 60

# By function id from 1: the name, the tutorial status and what the feature is good for.
FUNCTIONS = [
    ("Nâng cấp tướng", 4, "Uống rượu để tướng lên cấp"), ("Tạp hóa", 4, "Mua nguyên liệu mỗi ngày"),
    ("Chiêu mộ", 3, "Chiêu mộ danh tướng"), ("K.năng tướng", 7, "Nâng kĩ năng cho tướng"),
    ("Nâng bậc tướng", 4, "Nâng bậc để tướng mạnh hơn"), ("Nhiệm vụ", 13, "Làm nhiệm vụ nhận EXP"),
    ("Ải tinh anh", 16, "Ải tinh anh rơi hồn tướng"), ("Thử thách", ALWAYS, ""), ("Ác mộng", NEVER, "Tính năng chưa mở"),
    ("Tướng Hùng Mạnh", ALWAYS, ""), ("C.hóa t.bị", 9, "Rèn trang bị danh tướng"), ("Vô Cảnh", 23, "Đi càng xa thưởng càng lớn"),
    ("Tinh Hồn", 21, "Gọi thần thú trợ chiến"), ("Đấu Trường", 11, "So tài với người chơi khác"),
    ("Hiến Tửu", 31, "Nhận nhiều rượu EXP"), ("Đua Ngựa", 17, "Đua ngựa nhận nhiều Xu"),
    ("Thức tỉnh t.bị", 26, "Thức tỉnh Đạn Đạo, kích hoạt hình tượng thời trang"), ("BXH", 10, "Xem bảng xếp hạng"), ("Túi", ALWAYS, ""),
    ("Trảm Tướng", 32, "Qua ải trảm tướng nhận Huyền Thiết"), ("Đường Cứu Thế", 12, "Dùng Ngọc Tỉ đổi danh tướng"),
    ("Một Đao Đến Hội", 43, "Nhận hồn nhân vật"), ("Tướng Công", 36, "Nhận nguyên liệu tướng Công"),
    ("Tướng Thủ", 36, "Nhận nguyên liệu tướng Thủ"), ("Tướng Bổ Trợ", 36, "Nhận nguyên liệu tướng Bổ Trợ"),
    ("Khảm Ngọc", 24, "Nâng cấp khảm Ngọc, giây tăng chiến lực"), ("Luyện tướng", 28, "Bồi dưỡng thuộc tính tướng"),
    ("Bang hội", 18, "Gia nhập bang hội"), ("Trấn Hồn Tháp", 27, "Trấn Hồn Tháp, nhận lượng lớn sách luyện!"),
    ("Lãnh địa", 38, "Chiếm doanh trại nhận quân nhu"), ("Nâng cấp Chiến Thuật", 39, "Mở nâng cấp Chiến Thuật!"),
    ("Quét ải", 12, "Quét nhanh ải 3 sao"), ("Tiệm Game", 40, "Chơi nhỏ nhận quà lớn"),
    ("Gia Viên", 35, "Xây Gia Viên của riêng mình"), ("Linh Sủng", 42, "Thú cưng theo tướng ra trận"),
    ("Cá tính", 44, "Tính cách chỉ hiện khi đã mở"), ("Lễ hội", ALWAYS, ""), ("Quyết Đấu Đỉnh Cao", 45, "Đấu Hạng Liên Server, thắng là vua"),
    ("Huấn luyện Pet", 47, "Huấn luyện thú cưng"), ("PVP hạn giờ", 41, "Đấu công bằng và tổ đội"),
    ("Mạo Hiểm Kỳ Ngộ", 41, f"Lv{QIYU_OPEN_LEVEL} mở Mạo Hiểm Kỳ Ngộ"), ("Mệnh Phù", 46, "Mệnh Phù chỉ hiện khi đã mở"),
]


def _opening_place(function):
    """The chapter and stage whose win opens the function; none when no stage does."""
    return None if function == ADVENTURE else STARTS.get(FUNCTIONS[function - 1][1])


def opening_stage(function):
    """The level id of the stage that opens the function; 0 when none does."""
    place = _opening_place(function)
    return level_id(*place) if place else 0


def lock_text(function):
    place = _opening_place(function)
    return "Vượt chương {} ải {} mở".format(*place) if place else ""


@table
def guide_xml():
    def rule(name, start_type, start_value):
        return {"guide_name": name, "start_type": start_type, "start_value": start_value, "reset": 0}

    def taught(status):
        return ", ".join(name for name, opens, _ in FUNCTIONS if opens == status) or "Vượt ải"

    return {"guide_data": [rule("Trận đầu", 3, 1)]
            + [rule(taught(status), 1, level_id(*place)) for status, place in STARTS.items()]}


@table
def function_unlock_xml():
    return {"function_data": [
        {"function_name": name, "unlock_type": 1, "unlock_value": f"{status},{int(status in STARTS)}",
         "unlock_desc": blurb + ("[Vượt ải chính {}-{} mở]".format(*place) if (place := _opening_place(function)) else "")}
        for function, (name, status, blurb) in enumerate(FUNCTIONS, 1)]}
