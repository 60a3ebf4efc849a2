"""The homestead's furniture, curios and materials."""
from items import REFRESH_TOKEN, WOOD, Item, fields
from table import table

FURNITURE_TYPE, MATERIAL_TYPE = 39, 40
FLOWER, BAOSHA, MEDICINE = (Item(MATERIAL_TYPE, item_id) for item_id in (13902, 13903, 13904))

BUILDINGS = ["Ngự Viên", "Chợ Kỳ Vật", "Thăm dò"]
# One series for each equip type, three to a building.
SERIES = [("Đèn Lồng", "lantern"), ("Chậu Cảnh", "bonsai"), ("Hòn Non Bộ", "rockery"),
          ("Bình Hoa", "vase"), ("Cân Tiểu Ly", "scales"), ("Tủ Bảo Vật", "cabinet"),
          ("La Bàn", "compass"), ("Cờ Lệnh", "banner"), ("Lều Trại", "tent")]
# The name's ending, the colour and the wood that recycling returns.
GRADES = [("Mộc Mạc", 2, 60), ("Thanh Trúc", 4, 100), ("Vân Tùng", 5, 200), ("Thanh Đồng", 7, 250),
          ("Tử Đàn", 9, 400), ("Bạch Ngân", 11, 500), ("Phỉ Thúy", 12, 600), ("Hoàng Kim", 14, 1200),
          ("Phượng Vũ", 16, 1600), ("Bàn Long", 17, 2000)]

# A set's name and its six curios as "name:picture".
CURIO_SETS = [
    ("Manga hot", "Truyện Đào Viên:book_red, Truyện Hổ Lao:book_blue, Truyện Quan Độ:book_jade, "
                  "Truyện Trường Bản:book_purple, Truyện Xích Bích:book_orange, Truyện Kỳ Sơn:book_brown"),
    ("Bộ tem Lục Đạo", "Tem Thiên Đạo:stamp_sun, Tem Nhân Đạo:stamp_taiji, Tem Tu La:stamp_swords, Tem Linh Thú:stamp_tiger, "
                       "Tem Ngạ Quỷ:stamp_soul, Tem Địa Phủ:stamp_incense"),
    ("Kết tinh dinh dưỡng", "Tinh Chất Đào:peach, Tinh Chất Lúa:rice, Tinh Chất Trà:tea, Tinh Chất Mật:honey, "
                            "Tinh Chất Nấm:mushroom, Tinh Chất Nho:grapes"),
    ("Mô hình công nghệ", "Trâu Gỗ:ox, Ngựa Máy:horse, Nỏ Liên Châu:bow, Lâu Thuyền:boat, Xe Chỉ Nam:compass, "
                          "Đèn Khổng Minh:lantern"),
    ("Hoa Nguyên Tố", "Kim Cúc:sunflower, Mộc Lan:blossom, Thủy Liên:lotus, Hỏa Hồng:rose, Thổ Cẩm:hibiscus, "
                      "Phong Linh:tulip"),
    ("Ngọc Cánh Cụt", "Cánh Cụt Bạch Ngọc:penguin_white, Cánh Cụt Lục Ngọc:penguin_green, "
                      "Cánh Cụt Lam Ngọc:penguin_blue, Cánh Cụt Tử Ngọc:penguin_purple, "
                      "Cánh Cụt Hoàng Ngọc:penguin_yellow, Cánh Cụt Hồng Ngọc:penguin_pink"),
    ("Di Vật Vũ Trụ", "Nhật Tinh:sun, Nguyệt Phách:moon, Mảnh Sao Chổi:comet, Thiên Thạch:rock, Sao Bắc Đẩu:star, "
                      "Cát Ngân Hà:galaxy"),
]
CURIO_COLORS = [2, 4, 5, 7, 9, 12, 14]
MATERIALS = [(WOOD, "Gỗ", "wood", "Dùng chế tạo đồ dùng tại Xưởng Gia Dụng."),
             (FLOWER, "Hoa", "flower", "Hoa tươi hái trong Ngự Viên."),
             (BAOSHA, "Bảo Sa", "sand", "Cát quý đãi được trong Ngự Viên."),
             (MEDICINE, "Thuốc", "herb", "Dược thảo trồng trong Ngự Viên.")]


def furniture_ids(equip_type):
    return range(11991 + 10 * equip_type, 12001 + 10 * equip_type)


def curio_ids(set_number):
    return range(12995 + 6 * set_number, 13001 + 6 * set_number)


def pieces():
    for equip_type, series in enumerate(SERIES, 1):
        for item_id, grade in zip(furniture_ids(equip_type), GRADES):
            yield item_id, equip_type, series, grade


@table
def home_furnitureitem_xml():
    def row(building, name, picture, ending, color):
        return dict(name=f"{name} {ending}", icon=f"furniture_{picture}", position=building, color=color, sell_price=0,
                    desc=f"Đặt tại {building} để tăng điểm môi trường.")

    return {"items": {item_id: row(BUILDINGS[(equip_type - 1) // 3], *series, *grade[:2])
                      for item_id, equip_type, series, grade in pieces()}}


@table
def home_furniture_xml():
    recovery, recipes = [], {}
    for item_id, equip_type, _, (_, _, wood) in pieces():
        piece = dict(furniture_item_type=FURNITURE_TYPE, furniture_item_id=item_id)
        returned = fields("wood_item_type wood_item_id wood_item_num", WOOD(wood))
        recovery.append(dict(piece, furniture_item_num=1, **returned))
        recipes.setdefault(equip_type, []).append(dict(piece, equip_type=equip_type, wood_item_num=2 * wood))
    return {"furniture": dict(info=fields("consume_item_type consume_item_id consume_item_num", REFRESH_TOKEN()),
                              furniture_recovery=recovery, furniture_create=recipes)}


@table
def home_item_xml():
    items = {}
    for number, ((set_name, curios), color) in enumerate(zip(CURIO_SETS, CURIO_COLORS), 1):
        for item_id, curio in zip(curio_ids(number), curios.split(", "), strict=True):
            name, picture = curio.split(":")
            items[item_id] = dict(name=name, icon=f"curio_{picture}", color=color, sell_price=100 * color,
                                  desc=f"[Kỳ vật-{set_name}] Gom đủ bộ 6 món để đổi thưởng tại Chợ Kỳ Vật.")
    for material, name, picture, desc in MATERIALS:
        items[material.id] = dict(name=name, icon=f"home_{picture}", desc=desc, color=5, sell_price=0)
    return {"items": items}
