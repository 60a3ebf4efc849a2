"""Who the heroes are. Every per-hero table is made from this list."""
import dataclasses

ATTACK, DEFENCE, SUPPORT = 1, 2, 3
MALE, FEMALE = 1, 2
LEAD_MALE, LEAD_FEMALE = 10, 11
FACTION_NAMES = {"shu": "Thục", "wei": "Ngụy", "wu": "Ngô", "qun": "Quần Hùng"}
JOBS = {"blade": 1, "sword": 1, "axe": 1, "hammer": 1, "spear": 2, "halberd": 2, "bow": 3, "fan": 4, "book": 4,
        "staff": 5, "lute": 5}

# id, name, faction, sex, kind, quality, weapon, element, the weapon's name, the ultimate skill
_ROSTER = """
10|Thiếu Hiệp|qun|m|attack|13|bow|light|Hiên Viên Cung|Vạn Tiễn Tề Phát
11|Nữ Hiệp|qun|f|attack|13|bow|light|Hiên Viên Cung|Vạn Tiễn Tề Phát
12|Quan Vũ|shu|m|attack|14|blade|wind|Thanh Long Đao|Thanh Long Trảm
13|Liêu Hóa|shu|m|defence|11|blade|earth|Tiên Phong Đao|Tiên Phong Xung Trận
14|Quan Bình|shu|m|attack|11|blade|wind|Trảm Mã Đao|Hổ Tử Trảm
15|Tiểu Kiều|wu|f|support|12|fan|water|Đào Hoa Phiến|Hoa Vũ Mãn Thiên
16|Mã Đại|shu|m|attack|11|spear|wind|Tây Lương Thương|Truy Phong Thích
17|Vu Cấm|wei|m|defence|11|spear|earth|Tam Tiêm Thương|Nghị Trọng Như Sơn
18|Nhạc Tiến|wei|m|attack|11|sword|fire|Song Câu Kiếm|Tiên Đăng Phá Thành
19|Trình Phổ|wu|m|defence|11|spear|water|Thiết Tích Mâu|Lão Tướng Trấn Giang
20|Hoàng Cái|wu|m|defence|12|hammer|fire|Thiết Tiên|Khổ Nhục Kế
21|Hoa Hùng|qun|m|defence|11|axe|earth|Khai Sơn Phủ|Tị Thủy Dương Uy
22|Nhan Lương|qun|m|attack|12|blade|fire|Liệt Diễm Đao|Dũng Quán Tam Quân
23|Trương Phi|shu|m|defence|14|spear|thunder|Bát Xà Mâu|Trường Bản Nộ Hống
24|Hoàng Trung|shu|m|attack|13|bow|fire|Bảo Điêu Cung|Bách Bộ Xuyên Dương
25|Văn Xú|qun|m|defence|12|spear|earth|Hắc Thiết Thương|Hà Bắc Hùng Phong
26|Tôn Thượng Hương|wu|f|attack|13|bow|fire|Phượng Vũ Cung|Cung Yêu Loạn Vũ
27|Từ Hoảng|wei|m|attack|12|axe|earth|Quán Thạch Phủ|Trường Khu Trực Nhập
28|Mã Siêu|shu|m|attack|14|spear|thunder|Long Kỵ Thương|Thiết Kỵ Tung Hoành
29|Điêu Thuyền|qun|f|support|13|lute|charm|Bế Nguyệt Cầm|Bế Nguyệt Vũ
30|Lưu Bị|shu|m|support|13|sword|light|Song Cổ Kiếm|Nhân Đức Thiên Hạ
31|Chu Du|wu|m|attack|14|sword|fire|Xích Diễm Kiếm|Hỏa Thiêu Xích Bích
32|Hạ Hầu Đôn|wei|m|defence|13|blade|dark|Kỳ Lân Nha|Bạt Thỉ Đạm Tình
33|Hạ Hầu Uyên|wei|m|attack|12|bow|wind|Thần Tốc Cung|Thiên Lý Bôn Tập
34|Trương Cáp|wei|m|attack|12|spear|wind|Xảo Biến Thương|Xảo Biến Liên Kích
35|Triệu Vân|shu|m|attack|14|spear|ice|Long Đảm Thương|Thất Tiến Thất Xuất
36|Điển Vi|wei|m|defence|13|halberd|earth|Song Thiết Kích|Cổ Chi Ác Lai
37|Đại Kiều|wu|f|support|13|staff|water|Lưu Ly Tán|Quốc Sắc Thiên Hương
38|Hứa Chử|wei|m|defence|12|hammer|earth|Hổ Si Chùy|Hổ Si Lõa Y
39|Lỗ Túc|wu|m|support|12|book|water|Minh Ước Thư|Liên Minh Kháng Tào
40|Cam Ninh|wu|m|attack|12|blade|water|Bá Hải Đao|Bách Kỵ Kiếp Doanh
41|Chu Thái|wu|m|defence|12|blade|dark|Tiêu Phong Đao|Bất Khuất Hộ Chủ
42|Tào Tháo|wei|m|support|14|sword|dark|Ỷ Thiên Kiếm|Thiên Hạ Quy Tâm
43|Tuân Úc|wei|m|support|12|book|light|Vương Tá Thư|Khu Hổ Thôn Lang
44|Tư Mã Ý|wei|m|support|15|fan|dark|Hắc Vũ Phiến|Ưng Thị Lang Cố
45|Tôn Sách|wu|m|attack|13|spear|fire|Bá Vương Thương|Bá Vương Phá Trận
46|Viên Thiệu|qun|m|attack|12|sword|light|Tư Triệu Kiếm|Loạn Tiễn Phá Quân
47|Công Tôn Toản|qun|m|attack|11|bow|ice|Bạch Mã Cung|Bạch Mã Nghĩa Tòng
48|Từ Thứ|shu|m|support|12|sword|wind|Hiệp Khách Kiếm|Phá Bát Môn Trận
49|Ngụy Diên|shu|m|defence|12|blade|dark|Cuồng Cốt Đao|Kỳ Tập Tý Ngọ
50|Trương Liêu|wei|m|attack|13|halberd|thunder|Nguyệt Nha Kích|Uy Chấn Tiêu Dao
51|Quách Gia|wei|m|support|13|book|ice|Thiên Cơ Thư|Thập Thắng Thập Bại
52|Thái Văn Cơ|qun|f|support|12|lute|water|Tiêu Vĩ Cầm|Hồ Già Thập Bát Phách
53|Đổng Trác|qun|m|defence|13|blade|dark|Thất Tinh Đao|Tửu Trì Nhục Lâm
54|Lục Tốn|wu|m|attack|13|sword|fire|Phi Yến Kiếm|Hỏa Thiêu Liên Doanh
55|Chúc Dung|qun|f|attack|12|blade|fire|Hỏa Thần Đao|Liệt Hỏa Phi Đao
56|Hoa Đà|qun|m|support|13|staff|light|Huyền Hồ Trượng|Diệu Thủ Hồi Xuân
57|Chân Cơ|wei|f|support|13|lute|ice|Lạc Thủy Cầm|Lạc Thần Phú
58|Thái Sử Từ|wu|m|attack|13|bow|thunder|Thần Đình Cung|Tiễn Vô Hư Phát
59|Mạnh Hoạch|qun|m|defence|12|axe|poison|Man Vương Phủ|Nam Man Tượng Trận
60|Lữ Mông|wu|m|defence|12|halberd|water|Bạch Hổ Kích|Bạch Y Độ Giang
61|Lữ Bố|qun|m|attack|15|halberd|thunder|Phương Thiên Kích|Thiên Hạ Vô Song
62|Gia Cát Lượng|shu|m|attack|14|fan|thunder|Bạch Vũ Phiến|Bát Trận Đồ
63|Tôn Quyền|wu|m|defence|13|sword|water|Bạch Hồng Kiếm|Hùng Cứ Giang Đông
64|Giả Hủ|wei|m|support|12|fan|poison|Độc Sĩ Phiến|Loạn Vũ Độc Kế
65|Hoàng Nguyệt Anh|shu|f|support|12|staff|earth|Cơ Quan Trượng|Mộc Ngưu Lưu Mã
66|Bàng Thống|shu|m|support|14|staff|fire|Phượng Sồ Trượng|Liên Hoàn Kế
67|Trương Giác|qun|m|attack|13|staff|thunder|Cửu Tiết Trượng|Hoàng Thiên Lôi Kích
68|Tào Nhân|wei|m|defence|12|hammer|earth|Trấn Thành Chùy|Bát Môn Kim Tỏa
69|Chu Thương|shu|m|defence|12|blade|earth|Hộ Chủ Đao|Hoành Đao Hộ Chủ
70|Bàng Đức|wei|m|attack|12|blade|ice|Tiệt Đầu Đao|Sĩ Quan Quyết Chiến
71|Trần Cung|qun|m|support|11|book|wind|Minh Sách Thư|Ỷ Giác Chi Thế
72|Lăng Thống|wu|m|attack|11|sword|wind|Nộ Đào Kiếm|Toàn Phong Loạn Vũ
73|Tôn Kiên|wu|m|defence|13|blade|fire|Cổ Đĩnh Đao|Giang Đông Mãnh Hổ
74|Khương Duy|shu|m|defence|14|spear|wind|Lục Trầm Thương|Cửu Phạt Trung Nguyên
75|Tả Từ|qun|m|support|15|staff|light|Độn Giáp Trượng|Kỳ Môn Độn Giáp
76|Lữ Linh Khởi|qun|f|attack|14|halberd|ice|Thập Tự Kích|Chiến Cơ Vô Song
77|Đặng Ngải|wei|m|defence|14|spear|earth|Âm Bình Thương|Lén Vượt Âm Bình
"""


@dataclasses.dataclass(frozen=True)
class Hero:
    id: int
    name: str
    faction: str
    sex: int
    kind: int
    quality: int
    weapon: str
    element: str
    weapon_name: str
    ultimate: str

    @property
    def is_lead(self):
        return self.id in (LEAD_MALE, LEAD_FEMALE)

    @property
    def job(self):
        return JOBS[self.weapon]

    @property
    def init_star(self):
        if self.is_lead or self.quality <= 11 or self.id in STARTERS:
            return 1
        return 2 if self.quality == 12 else 3

    @property
    def figure(self):
        return {LEAD_MALE: "nan1", LEAD_FEMALE: "nv1"}.get(self.id, f"hero{self.id}")


def _hero(line):
    hero_id, name, faction, sex, kind, quality, *rest = line.split("|")
    kinds = {"attack": ATTACK, "defence": DEFENCE, "support": SUPPORT}
    return Hero(int(hero_id), name, faction, MALE if sex == "m" else FEMALE, kinds[kind], int(quality), *rest)


STARTERS = (69, 15)  # the tutorial's first two recruits
HEROES = {hero.id: hero for hero in map(_hero, _ROSTER.strip().splitlines())}
RECRUITS = [hero for hero in HEROES.values() if not hero.is_lead]


def named(name):
    return next(hero for hero in HEROES.values() if hero.name == name)


def of_quality(*qualities):
    return [hero for hero in RECRUITS if hero.quality in qualities]
