"""The item tables. A picture's name says what it shows; its number, 1 to 6, how precious that looks."""
import items as it
from items import DIAMOND, EXP_DRINKS, GOLD, gift_pack
from table import gathered, table

GRADE_COLORS = {1: 1, 2: 2, 3: 5, 4: 9, 5: 14, 6: 18}

# type: name, picture, colour, description
ITEM_TYPES = {
    2: ("Thuốc EXP", "wine_2", None, "Tăng kinh nghiệm cho tướng."),
    3: ("N.liệu nâng bậc", "ore_2", None, "Dùng để nâng bậc tướng."),
    4: ("Thỏi vàng", "ingot_3", None, "Bán để nhận Xu."),
    5: ("Thẻ tướng", "card_4", None, "Nhận ngay một vị tướng."),
    6: ("Hồn", "soul_3", None, "Dùng để triệu hồi và tăng sao tướng."),
    7: ("Hồn nhân vật", "soul_4", None, "Dùng để tăng sao nhân vật chính."),
    8: ("Xu Varenth", "coin_3", 5, "Tiền tệ thông dụng khắp Tam Quốc."),
    9: ("Thể lực", "bun_3", 5, "Tiêu hao khi vượt ải, tự hồi theo thời gian."),
    10: ("điểm tình bạn", "heart_1", 1, "Nhận khi giúp đỡ bạn bè."),
    11: ("KC", "diamond_5", 14, "KC quý giá, dùng để chiêu mộ và mua sắm."),
    12: ("EXP", "exp_1", 1, "Kinh nghiệm để tăng cấp đội."),
    13: ("Huy Hiệu Vô Hạn", "medal_3", 5, "Nhận từ Thí Luyện Vô Hạn, dùng ở tiệm Thí Luyện."),
    14: ("Xu Đấu", "swords_3", 5, "Nhận từ Đấu Trường, dùng ở tiệm Đấu Trường."),
    15: ("điểm kĩ năng", "book_3", 5, "Dùng để nâng cấp kĩ năng của tướng."),
    16: ("Thẻ Quét", "ticket_2", 2, "Quét nhanh ải đã đạt 3 sao."),
    17: ("KNB", "ingot_5", None, "Dùng để mua các gói nạp."),
    18: ("Cấp đội", "flag_1", None, "Cấp của đội."),
    19: ("Tinh Hồn", "star_3", None, "Thần thú hộ trận."),
    20: ("Tinh Hồn Thể", "orb_4", 9, "Dùng để bồi dưỡng Tinh Hồn."),
    21: ("Avatar", "frame_3", None, "Trang trí ảnh đại diện."),
    22: ("Thẻ Phúc Lợi", "card_2", 4, "Nhận ưu đãi mỗi ngày."),
    23: ("Đá Thức Tỉnh", "crystal_4", 9, "Dùng để thức tỉnh trang bị."),
    24: ("Nguyên liệu tăng sao trang bị", "sword_5", 14, "Dùng để tăng sao trang bị."),
    25: ("Nguyên liệu nâng bậc trang bị", "scroll_5", 14, "Dùng để nâng bậc trang bị."),
    26: ("Mảnh tăng sao trang bị", "shard_5", 14, "Gom đủ để ghép nguyên liệu tăng sao."),
    27: ("Huyền Thiết", "ore_3", 5, "Nhận từ Qua Ải Trảm Tướng, dùng ở tiệm Trảm Tướng."),
    28: ("Ngọc Tỉ", "seal_6", 18, "Dùng để tiến bước trên Đường Cứu Thế."),
    29: ("EXP VIP", "crown_5", 14, "Tích lũy để tăng cấp VIP."),
    30: ("Hồn Vạn Năng", "soul_5", 14, "Đổi được hồn của bất kì tướng nào."),
    31: ("Rương", "chest_4", 9, "Mở để nhận vật phẩm ngẫu nhiên."),
    32: ("Các loại đạo cụ", "pouch_4", 9, "Đạo cụ đặc biệt."),
    33: ("Ngọc", "gem_4", 9, "Khảm vào trang bị để tăng thuộc tính."),
    34: ("Hoạt Lực", "peach_3", 5, "Tiêu hao khi vượt ải sự kiện."),
    35: ("Quà", "gift_5", 14, "Mở để nhận phần thưởng."),
    36: ("Xu Bang", "coin_4", 9, "Nhận khi cống hiến, dùng ở tiệm Bang."),
    37: ("Vật tư quân dụng", "crate_4", 9, "Nhận từ Lãnh Địa, dùng ở tiệm Quân Nhu."),
    38: ("Thời Trang", "robe_4", 9, "Thay đổi diện mạo của tướng."),
    39: ("Đồ dùng", "chair_4", 9, "Trang trí Gia Viên."),
    40: ("Kỳ vật", "vase_4", 9, "Vật quý tìm được khi thám hiểm."),
    41: ("Đạo cụ Pet", "paw_4", 9, "Dùng cho thú cưng."),
    42: ("Công Huân", "medal_4", 9, "Chiến công lập được trong Bang Chiến."),
    43: ("Mệnh Phù", "charm_4", 9, "Đeo cho tướng để tăng thuộc tính."),
}

# id: name, picture, description
SPECIAL_ITEMS = {
    **{8000 + n: (f"Phù Hoàn {what}", f"restore_{n + 1}_3",
                  f"Đưa {what.lower()} của tướng về ban đầu và hoàn lại nguyên liệu.")
       for n, what in enumerate(["Bậc", "Cấp", "Kĩ Năng", "Trang Bị"])},
    8004: ("Lệnh Chiêu Mộ", "token_4", "Chiêu mộ KC miễn phí 1 lần."),
    8005: ("Lệnh Thần Tướng", "token_5", "Chiêu mộ KC miễn phí 10 lần."),
    8006: ("Thẻ Làm Mới", "ticket_3", "Làm mới hàng hóa trong cửa tiệm."),
    **{item_id: (f"Ấn {beast}", f"beast_seal_{figure}_5", "Mở khóa ngay một Tinh Hồn.") for item_id, (beast, figure) in {
        8007: ("Chu Tước", "phoenix"), 8008: ("Thanh Long", "dragon"), 8062: ("Kỳ Lân", "qilin"),
        8063: ("Huyền Vũ", "turtle")}.items()},
    8011: ("Bồi Dưỡng Đan", "pill_3", "Dùng cho bồi dưỡng thường."),
    8012: ("Bồi Dưỡng Đan Cao Cấp", "pill_4", "Dùng cho bồi dưỡng cao cấp."),
    8016: ("Búa Vàng", "gold_hammer_4", "Đập trứng vàng miễn phí 1 lần."),
    8018: ("Binh Thư", "book_4", "Dùng để nâng cấp chiến thuật."),
    8020: ("Xúc Xắc", "dice_4", "Đi một lượt trên bàn cờ may mắn."),
    **{8030 + n: (name, icon, "Thu thập trong sự kiện để đổi quà.") for n, (name, icon) in enumerate(
        [("Đèn Lồng", "lantern_4"), ("Đào Tiên", "peach_4"), ("Bánh Trung Thu", "cake_4"), ("Pháo Hoa", "firework_4")])},
    8042: ("Đá Ước Nguyện", "crystal_3", "Dùng để thay đổi tính cách của tướng."),
    8043: ("Trang Bị Vạn Năng", "armor_5", "Đổi được nguyên liệu tăng sao trang bị."),
    8053: ("Vé May Mắn", "ticket_4", "Quay thưởng 1 lần trong sự kiện."),
    **{item.id: (name, f"flower_{grade}", "Tặng bạn bè để tăng thân mật và mị lực.") for grade, (item, name) in enumerate(
        zip(it.FLOWERS, ["Hoa Hồng", "Bó Hoa Đào", "Lẵng Mẫu Đơn", "Vườn Hoa Khuynh Thành"]), 2)},
    8058: ("Nội Đan Pet", "orb_3", "Dùng để tăng sao thú cưng."),
    8059: ("Huấn Thú Đan", "pill_5", "Dùng để huấn luyện thú cưng."),
    8060: ("Xu Viễn Chinh", "coin_5", "Dùng ở chợ Chinh Chiến."),
    8061: ("Bí Tịch", "scroll_4", "Dùng để lĩnh ngộ bí kĩ của tướng."),
    8064: ("Xẻng Tầm Bảo", "shovel_4", "Đào kho báu 1 lần."),
    8074: ("Bùa Cầu Nguyện", "charm_5", "Cầu nguyện 1 lần trong lễ hội."),
    **{item_id: (f"Hộp Quà {name}", f"festival_gift_{n}_3", "Tặng bạn bè để tăng thân mật.")
       for n, (item_id, name) in enumerate({
           8077: "Đoan Ngọ", 8081: "Thất Tịch", 8085: "Tri Kỉ", 8140: "Trung Thu", 8151: "Trùng Dương",
           8152: "Đông Chí", 8163: "Tân Xuân", 8165: "Nguyên Tiêu"}.items(), 1)},
    8080: ("Điểm Tình Bạn", "heart_4", "Nhận khi trợ chiến tổ đội, dùng để quay Bảo vật tình bạn."),
    8082: ("Lệnh Hợp Phục", "token_3", "Đổi quà trong sự kiện gộp máy chủ."),
    8088: ("Bụi Mệnh Phù", "dust_3", "Dùng để nâng cấp Mệnh Phù."),
    8089: ("Kết tinh Mệnh Phù", "crystal_5", "Dùng để đổi Mệnh Phù."),
    8090: ("Lệnh Mệnh Phù", "amulet_token_4", "Rút Mệnh Phù miễn phí 1 lần."),
    8091: ("Quan Ngân", "ingot_1", "Bổng lộc từ công vụ, dùng để mua hàng ở phủ."),
    8100: ("Túi Hồn Tự Chọn", "pouch_5", "Chọn hồn của một vị tướng."),
    8101: ("Túi Ngọc Tự Chọn", "pouch_4", "Chọn một viên ngọc."),
    8102: ("Khung Chat Tự Chọn", "bubble_4", "Chọn một khung chat."),
    8103: ("Lệnh Tướng Tự Chọn", "crown_5", "Chọn một vị tướng về dưới trướng."),
    8104: ("Bùa Triệu Pet", "paw_5", "Chọn một thú cưng."),
    **{item.id: (f"Lì Xì {name}", f"envelope_{grade}", "Phát lì xì cho mọi người.")
       for grade, (item, name) in enumerate(zip(it.RED_ENVELOPES, ["May Mắn", "Phát Tài", "Đại Cát"]), 3)},
    8113: ("Mưa Lì Xì", "envelope_6", "Gọi một trận mưa lì xì cho cả máy chủ."),
    8135: ("Điểm Hành Động", "boot_3", "Dùng để hành quân trong Chinh Chiến."),
    8161: ("Búa Ma", "magic_hammer_5", "Đập 1 Chum Phép trong sự kiện."),
    **{item.id: (f"Tàng Bảo Đồ {place}", f"treasure_map_{n}_5", f"Mở đường kỳ ngộ tới {place}.")
       for n, (item, place) in enumerate(zip(it.TREASURE_MAPS, ["Lạc Dương", "Xích Bích", "Ngũ Trượng Nguyên"]), 1)},
    # The rare and the high chests of a colour carry a star or a crown, to be told from the plain one.
    **{item.id: (f"Rương Mệnh Phù {name}", f"{picture}_{grade}", "Mở để nhận một Mệnh Phù.")
       for item, (name, picture, grade) in zip(it.AMULET_CHESTS, [
           *((name, "chest", grade) for name, grade in zip(["Lục", "Lam", "Tím", "Vàng", "Đỏ"], range(2, 7))),
           *((f"{name} Quý", "amulet_chest_rare", grade)
             for name, grade in zip(["Lục", "Lam", "Tím", "Vàng", "Đỏ"], range(2, 7))),
           ("Tím Cao Cấp", "amulet_chest_high", 4), ("Vàng Cao Cấp", "amulet_chest_high", 5)], strict=True)},
}

EXCHANGE_SHOPS = {it.UNIVERSAL_EQUIPMENT: "universal_equip", it.SOUL_CHOICE: "soul_choice",
                  it.GEM_CHOICE: "gem_choice", it.BUBBLE_CHOICE: "bubble_choice", it.PET_CHARM: "pet_choice",
                  it.HERO_CHOICE: "hero_choice"}

SWITCHES = {
    **{item.id: {"use": 1, "shop": shop} for item, shop in EXCHANGE_SHOPS.items()},
    **{item_id: {"jump": jump} for item_id, jump in {8004: 3, 8005: 3, 8011: 88, 8012: 88, 8018: 89}.items()},
    **{item.id: {"red_bag": 1} for item in it.RED_ENVELOPES},
    it.RAIN_ENVELOPE.id: {"hongbaoyu_id": 1},
    **{item.id: {"use": 1, "mapBgKey": f"map{n}_piece_"} for n, item in enumerate(it.TREASURE_MAPS, 1)},
    **{item.id: {"amulet": 1} for item in it.AMULET_CHESTS},
    **{item.id: {"sell_price": 2000} for item in it.FESTIVAL_TOKENS},
}

for _level in range(10, 90, 10):
    gift_pack(10002 + _level // 10, f"Quà Trưởng Thành Lv{_level}",
              [DIAMOND(_level * 5), GOLD(_level * 2000), EXP_DRINKS[2](_level // 2)]
              + [(35, 10003 + _level // 10, 1)] * (_level < 80), level=_level)
gift_pack(10020, "Quà Ngày Mai", [DIAMOND(100), it.SUMMON_TOKEN(1)], time=86400)
gift_pack(10021, "Túi Quân Lương", [GOLD(20000), EXP_DRINKS[1](5)], "pouch_3", 5, batch_use=1)
gift_pack(10105, "Túi KC", [DIAMOND(100)], "diamond_5", 14, gem=1)
gift_pack(10124, "Quà Doanh Trại", [GOLD(30000), it.TACTICS_BOOK(20)], batch_use=1)
gift_pack(10126, "Quà Đại Doanh", [GOLD(80000), it.TACTICS_BOOK(60)], "gift_5", 14, batch_use=1)
gift_pack(10207, "Quà Khung Danh Dự", [(21, 20010, 1)], "frame_5", 14)
gift_pack(10601, "Túi Gỗ", [it.WOOD(100)], "pouch_3", 5, show_in_home=1, batch_use=1)
gift_pack(10602, "Túi Gia Viên", [], "pouch_4", show_in_home=1, batch_use=1,
          card_bag=it.chest_bag("home_pouch", [it.WOOD(300), GOLD(30000), DIAMOND(30)]))


def record(name, icon, desc, **more):
    return {"name": name, "icon": icon, "desc": desc, "color": GRADE_COLORS[int(icon[-1])], "sell_price": 0} | more


@table
def game_item_xml():
    return {"game_item": {item_type: {"name": name, "icon": icon, "desc": desc} | ({"color": color} if color else {})
                          for item_type, (name, icon, color, desc) in ITEM_TYPES.items()}}


@table
def currency_xml():
    own = {8: {"icon": "varenthbi"}, 11: {"icon": "zuanshi"}, 13: {"name": "Hổ Phù"}, 14: {"name": "Long Lệnh"}}
    types = game_item_xml()["game_item"]
    return {"currency": {993 + kind: {key: types[kind][key] for key in ("name", "icon", "desc")} | own.get(kind, {})
                         for kind in range(8, 18)}}


@table
def exp_drink_xml():
    wines = zip(["Rượu Nếp", "Rượu Mơ", "Rượu Đào Viên", "Rượu Đỗ Khang", "Ngự Tửu", "Tiên Tửu"],
                [100, 300, 1000, 3000, 10000, 30000])
    foods = zip(["Thịt Khô", "Thịt Nướng", "Linh Nhục", "Tiên Nhục"], [300, 1000, 3000, 10000])
    rows = [record(name, f"wine_{grade}", f"Tăng {exp} EXP cho tướng.", sell_price=exp // 2, target=1, value=exp)
            for grade, (name, exp) in enumerate(wines, 1)]
    rows += [record(name, f"meat_{grade}", f"Tăng {exp} EXP cho thú cưng.", sell_price=exp // 2, target=2, value=exp)
             for grade, (name, exp) in enumerate(foods, 2)]
    return {"items": dict(enumerate(rows, 2000))}


@table
def gold_brick_xml():
    bricks = zip(["Vàng Vụn", "Thỏi Vàng Nhỏ", "Thỏi Vàng", "Thỏi Vàng Lớn", "Thỏi Vàng Ròng"], [1, 2, 5, 10, 20])
    return {"items": {3998 + grade: record(name, f"ingot_{grade}", f"Bán được {worth}0000 Xu.", sell_price=worth * 10000)
                      for grade, (name, worth) in enumerate(bricks, 2)}}


def chests():
    """Item, name, picture, what it is said to hold, what one draw may give.

    A chest's colour tells its grade and the mark on its corner what it holds."""
    for tier, (item, color) in enumerate(zip(it.MATERIAL_CHESTS, ["Lục", "Lam", "Tím", "Cam"])):
        books = it.ASCEND_BOOKS[(0, 3, 7, 12)[tier]:(3, 7, 12, 18)[tier]]
        yield item, f"Rương Nguyên Liệu {color}", f"bookchest_{tier + 2}", "sách trang bị", [book(2) for book in books]
    yield it.SOUL_CHEST, "Rương Hồn Tướng", "soulchest_4", "hồn tướng", [it.souls(card, 3) for card in range(12, 22)]
    yield it.RARE_SOUL_CHEST, "Rương Hồn Danh Tướng", "soulchest_5", "hồn danh tướng", [
        it.souls(card, 5) for card in range(26, 36)]
    yield it.SMALL_MEAL, "Bánh Bao", "bun_3", "30 thể lực", [it.ENERGY(30)]
    yield it.BIG_MEAL, "Gà Quay", "meat_4", "60 thể lực", [it.ENERGY(60)]
    for level, item in enumerate(it.GEM_CHESTS):
        yield item, f"Rương Ngọc Cấp {level + 1}", f"gemchest_{level + 2}", f"một viên ngọc cấp {level + 1}", [
            (33, first + level, 1) for first in (9000, 9021, 9081)]
    yield it.ARENA_CHEST, "Rương Đấu Trường", "chest_3", "chiến lợi phẩm", [
        GOLD(5000), it.ARENA_COIN(30), EXP_DRINKS[1](2), it.TRAINING_PILL(10)]


@table
def treasure_box_xml():
    return {"items": {item.id: record(name, icon, f"Dùng để nhận {holds}.", times=1,
                                      cardbag=it.chest_bag(f"chest_{item.id}", draws))
                      for item, name, icon, holds, draws in chests()}}


@table
def exchange_item_xml():
    return {"items": {item_id: record(*texts, **SWITCHES.get(item_id, {}))
                      for item_id, texts in sorted(SPECIAL_ITEMS.items())}}


@table
def benefits_card_xml():
    cards = {401: ("Thẻ Tháng", 3), 402: ("Thẻ Tuần", 2), 403: ("Thẻ Chí Tôn", 6), 404: ("Thẻ Bạc", 4),
             405: ("Thẻ Vàng", 5), **{410 + n: (f"Thẻ Kỳ Ngộ {season}", 4)
                                      for n, season in enumerate(["Xuân", "Hạ", "Thu", "Đông"])}}
    return {"items": {card: {"name": name, "icon": f"card_{grade}", "desc": "Nhận ưu đãi mỗi ngày khi thẻ còn hạn.",
                             "color": GRADE_COLORS[grade], "sender": "Tiểu Kiều", "title": f"{name} sắp hết hạn",
                             "content": f"{name} của chúa công sẽ hết hạn vào $time$."}
                      for card, (name, grade) in cards.items()}}


@table
def consume_xml():
    return {"consume_data": {kind: [{"price": 10 * kind * count, "currency": 100006} for count in range(1, 11)]
                             for kind in range(1, 6)}}


@table
def zixuan_item_xml():
    return {"zixuan_item": {item.id: {"name": SPECIAL_ITEMS[item.id][0]} for item in EXCHANGE_SHOPS}}


@gathered
def gift_package_xml():
    return {"items": dict(sorted(it.GIFT_PACKS.items()))}


@gathered
def showbag_xml():
    return {"showbag_data": it.SHOW_BAGS}
