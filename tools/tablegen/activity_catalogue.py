"""The activity catalogue: one entry of every type."""
import items as it
from activity_common import (DRAW_PRIZES, RANK_BANDS, ROLE_DAYS, SERVER_DAYS, award, bonus, costs, days,
                             prizes, reward, rolling, steps)
from items import DIAMOND, EXP_DRINKS, GOLD, fields, hero, show_bag, souls
from roster import named
from pay import pay_pack
from table import columns, table

FOR_GOOD = days(ROLE_DAYS, 1)
JUMP_SUMMON, JUMP_ELITE, JUMP_ARENA_STORE = 3, 52, 42
LIMITED_GOD = 61


NAMES = {"meal": "Tiệc Thể Lực", "login": "Quà Đăng Nhập", "total_pay": "Tích Lũy Nạp", "growth_fund": "Quỹ Trưởng Thành",
         "hero_sale": "Tướng Giảm Giá", "hero_recruit": "Sưu Tầm Tướng", "long_login": "Đăng Nhập Dài",
         "level_gift": "Quà Cấp Độ", "discount_shop": "Cửa Hàng Phúc Lợi", "exchange": "Đổi Quà",
         "pay_amount": "Nạp Đơn Lẻ", "festival_login": "Đăng Nhập Hội", "recruit_count": "Chiêu Mộ Hạn Giờ",
         "daily_pay": "Nạp Mỗi Ngày", "spending": "Tích Lũy Tiêu", "big_spending": "Tiêu Mỗi Ngày",
         "pay_double": "Nạp Nhân Đôi", "luck_draw": "Hộp May Mắn", "turntable": "Vòng Quay"}


def entry(kind, order, icon, window, data=None, **parts):
    desc = {"type": kind, "order": order, "activity_icon": f"activity_{icon}" if icon else "hide"} | window
    if icon:
        desc["activity_name"] = NAMES[icon]
    return {"desc": desc} | ({"data": data} if data else {}) | parts


def one_award(triple):
    return fields("award_type award_id award_amount", triple)


def meals():
    return [fields("effect_dinner_start_time effect_dinner_end_time energy_amount", (*hours, 60))
            for hours in [(12, 14), (18, 20), (21, 24)]]


def login_days(counts, last_prize, tip):
    rows = [{"sign_in_days_count": count} | reward(*prizes(step, 4)) for step, count in steps(counts)]
    rows[-1] |= {"tip": tip} | reward(last_prize)
    return rows


def total_pay(amounts):
    return [{"add_up_rmb": amount} | bonus(*prizes(2 * step, 4, it.SUMMON_TOKEN(step))) for step, amount in steps(amounts)]


def counted(title, counts, rewards=3):
    return [{"title": title.format(count), "count": count} | bonus(*prizes(step, rewards))
            for step, count in steps(counts)]


def fortune_cat():
    payments = zip([88, 288, 688, 1288, 2888, 5888, 8888, 18888], [0, 0, 1, 3, 5, 7, 9, 11])
    return [{"need_yuanbao": paid, "rebate_min": paid * 11 // 10, "rebate_max": paid * 3 // 2, "vip_level": vip}
            for paid, vip in payments]


def growth_fund():
    return {"info": {"vip_level": 2, "price_amount": 1000},
            "actives": [{"user_level": level} | one_award(DIAMOND(level * 20)) for level in range(10, 90, 10)]}


def level_gifts():
    return {"actives": [{"order": step, "need_user_level": level}
                        | columns("award_type_# award_id_# award_amount_#", prizes(step, 4))
                        for step, level in steps([5, 10, 15, 20, 25, 30, 40, 50, 60, 70])]}


def hero_recruits():
    sources = [("Tiểu Kiều", "Chiêu mộ", JUMP_SUMMON), ("Hoàng Cái", "Ải Tinh Anh", JUMP_ELITE),
               ("Hoàng Trung", "Tiệm Đấu Trường", JUMP_ARENA_STORE), ("Điêu Thuyền", "Chiêu mộ", JUMP_SUMMON),
               ("Trương Phi", "Chiêu mộ", JUMP_SUMMON), ("Quan Vũ", "Chiêu mộ", JUMP_SUMMON)]
    return [{"card_id": named(name).id, "desc": "gia nhập đội", "fromdesc": f"Nguồn: {source}", "recruit": jump,
             "param": 0} | fields("reward_type reward_id reward_amount", DIAMOND(50 * step))
            for step, (name, source, jump) in steps(sources)]


def offers(rows):
    """Each of (goods, times, other columns) stands in as many rows as it can be taken."""
    return [{"sub_index": number} | fields("award_type award_id award_num", goods) | other
            for number, (goods, times, other) in steps(rows) for _ in range(times)]


def discount_shop():
    goods = [(it.SUMMON_TOKEN(1), 3, 280, 5), (GOLD(100000), 3, 200, 3), (it.BIG_MEAL(1), 2, 100, 6),
             (it.GEM_CHESTS[1](2), 2, 400, 7), (it.RARE_SOUL_CHEST(1), 1, 1000, 8)]
    return offers([(item, times, fields("consume_type consume_id consume_num", DIAMOND(price * tenths // 10))
                    | {"yuanjia": price, "zhekou": tenths}) for item, times, price, tenths in goods])


def exchange():
    lantern, peach, cake, _ = it.FESTIVAL_TOKENS
    return offers([(GOLD(50000), 5, costs(lantern(5))), (EXP_DRINKS[3](5), 3, costs(lantern(5), peach(2))),
                   (it.SUMMON_TOKEN(1), 3, costs(peach(5), DIAMOND(50))),
                   (it.RARE_SOUL_CHEST(1), 1, costs(lantern(10), peach(10), cake(10)))])


def key_draw(key, bag, prize_count, **settings):
    return fields("buy_item_type buy_item", key) | settings | {
        "buy_item_num": 1, "buy_mall_count_1": 0, "buy_mall_bag_1": show_bag(bag, DRAW_PRIZES[:prize_count])}


def insurance(kind, index, name, window, title, counts, **info):
    payouts = [100 * step for step, _ in steps(counts)]
    rows = [{"order": step, "title": title.format(count), "count": count}
            | bonus(DIAMOND(payouts[step - 1]), prizes(step)[2]) for step, count in steps(counts)]
    info |= {"deposit_id": pay_pack(index, name, 60), "price_multiple": sum(payouts) // 300,
             "total_value": sum(payouts)}
    return entry(kind, 0, None, window, rows, info=info)


def dice_board():
    squares = [(*it.LUCKY_TICKET, 10)] + [prizes(1 + square % 3, 5)[square % 5] for square in range(23)]
    info = fields("dice_item_type dice_item_id", it.DICE) | {
        "dice_mall_bag_1": show_bag("dice_board", squares), "start_pos_extra_luck_coin": 10, "coin_item_num": 20,
        "coin_mall_bag_1": show_bag("lucky_coin", DRAW_PRIZES[:12]), "text": "Dùng Xu May Mắn rút bảo vật quý hiếm",
        "pet_pictures": "pet_picture", "pet_pictures_light": "pet_picture_light"}
    return {"info": info, "actives": [{"count": laps} | bonus(DRAW_PRIZES[10 - 2 * step])
                                      for step, laps in steps([1, 3, 6, 10, 20])]}


def limited_god():
    pool = show_bag("xianshishenjiang4_putong", [hero(LIMITED_GOD), souls(LIMITED_GOD, 5), *DRAW_PRIZES[2:12]])
    commodity = fields("buy_item_type buy_item buy_item_num", DIAMOND(260)) | {
        "buy_item_num_2": 2188, "daily_free_count": 1, "open_level": 30, "condition": LIMITED_GOD, "discount": 90,
        "count_score": 10, "mall_baodi_count": 10, "buy_mall_count_1": 0, "buy_mall_bag_1": pool}
    boxes = [{"count": score} | bonus(*prizes(step, 3, souls(LIMITED_GOD, 2 * step)))
             for step, score in steps([50, 100, 200, 400, 600, 900, 1200])]
    rank = [{"rank_max": best, "rank_min": worst, "need_point": max(0, 1600 - 400 * step)}
            | bonus(souls(LIMITED_GOD, 120 // step)) for step, (best, worst) in steps(RANK_BANDS)]
    line_up = [named(name).id for name in ["Lữ Bố", "Điêu Thuyền", "Trương Liêu", "Trần Cung", "Đổng Trác"]]
    return entry(69, 0, None, rolling(3), boxes, commodity=commodity, rank=rank,
                 recommend=[columns("heroid_#", line_up)])


def lanterns():
    rows = [{"count": 5 * step} | bonus(prizes(1 + step // 5, 5)[step % 5]) for step in range(1, 41)]
    for number, name in steps(["Đèn Sen", "Đèn Cá Chép", "Đèn Kéo Quân", "Đèn Rồng"]):
        rows[10 * number - 1] |= bonus(DRAW_PRIZES[4 - number]) | {
            "title": f"Thắp sáng <color:#ff1b1b>{name}</color> để nhận quà lớn"}
    return rows


def magic_pot():
    commodity = fields("buy_item_type buy_item", it.LUCKY_HAMMER) | {
        "open_level": 25, "count_score": 10, "lucky_score": 50, "rank_score": 300}
    pots = [{"count": score, "buy_mall_bag": show_bag(f"magic_pot_{step}", DRAW_PRIZES[10 - 2 * step:16 - 2 * step])}
            | bonus(*prizes(2 * step)) for step, score in steps([50, 150, 300, 600, 1000])]
    rank = [{"rank_max": best, "rank_min": worst} | bonus(*prizes(14 - 2 * step, 4))
            for step, (best, worst) in steps(RANK_BANDS)]
    return entry(74, 0, None, rolling(5), pots, commodity=commodity, rank=rank)


@table
def activity_config_xml():
    old_level_gifts = [{"need_user_level": level} | one_award(DIAMOND(level * 5)) for level in range(10, 60, 10)]
    sale = {"consume_amount": 880, "limit_consume_amount": 88000} | one_award(hero(named("Tôn Thượng Hương").id))
    return {"activity_config": {
        1: entry(1, 90, "meal", FOR_GOOD, meals()),
        2: entry(2, 95, "login", FOR_GOOD, login_days(range(1, 8), hero(named("Đại Kiều").id), "Tặng Đại Kiều")),
        3: entry(3, 70, "total_pay", rolling(6), total_pay([30, 100, 200, 500, 1000, 2000])),
        5: entry(4, 0, None, rolling(4), fortune_cat(), title={"text": "Cho Mèo Chiêu Tài ăn KC, nhận lại nhiều hơn!"}),
        6: entry(5, 85, "growth_fund", FOR_GOOD, growth_fund()),
        7: entry(73, 0, None, FOR_GOOD | {"is_hide": 1}, {"actives": old_level_gifts}),
        8: entry(7, 60, "hero_sale", rolling(2), {"active": sale}),
        9: entry(25, 65, "hero_recruit", rolling(13), hero_recruits()),
        10: entry(2, 40, "long_login", days(ROLE_DAYS, 8), login_days([10, 15, 20, 30, 45, 60],
                                                                      it.TEN_SUMMON_TOKEN(1), "Chiêu mộ 10 lần")),
        11: entry(6, 99, "level_gift", FOR_GOOD, level_gifts()),
        12: entry(26, 58, "discount_shop", rolling(3) | {"prompt": 1}, discount_shop()),
        13: entry(27, 56, "exchange", rolling(5), exchange()),
        14: entry(28, 54, "pay_amount", rolling(4), [{"rmb": amount} | award(*prizes(2 * step, 4))
                                                     for step, amount in steps([60, 300, 980, 1980])]),
        15: entry(29, 52, "festival_login", rolling(6), login_days(range(1, 6), it.RARE_SOUL_CHEST(1), "Quà lớn")),
        16: entry(31, 50, "recruit_count", rolling(4), [{"times": times} | reward(*prizes(step))
                                                        for step, times in steps([5, 10, 30, 50, 100])]),
        17: entry(32, 68, "daily_pay", rolling(2), total_pay([20, 60, 150])),
        18: entry(40, 48, "spending", rolling(5), counted("Tiêu {} KC", [200, 500, 1000, 3000, 6000, 10000])),
        19: entry(55, 46, "big_spending", rolling(6), counted("Tích lũy tiêu {} KC", [2000, 8000, 20000, 50000], 5)),
        20: entry(66, 42, "pay_double", rolling(2)),
        62: insurance(62, 41, "Bảo Hiểm Ẩm Thực", days(SERVER_DAYS, 3), "Dùng {} thể lực", [200, 600, 1500, 3000, 6000]),
        63: insurance(63, 42, "Bảo Hiểm Đồng Đội", days(SERVER_DAYS, 7), "Sở hữu {} tướng", [8, 12, 18, 24, 30]),
        64: insurance(64, 43, "Bảo Hiểm Gia Viên", days(SERVER_DAYS, 10) | {"level": 40, "show_level": 0},
                      "Thăm dò {} lần", [3, 10, 20, 40, 80]),
        71: insurance(71, 44, "Bảo Hiểm Thú Cưng", days(SERVER_DAYS, 1), "Pet đạt Lv{}", [10, 20, 30, 45, 60],
                      open_level=45, open_day=14),
    }}


@table
def activity_normal_config_xml():
    wheel = key_draw(it.LUCKY_TICKET, "lucky_wheel", 8, daily_free_count=1, count_score=10)
    return {"activity_config": {
        56260101: entry(56, 74, "luck_draw", rolling(3), counted("Rút {} lần", [10, 30, 60, 100, 200], 1),
                        commodity=key_draw(it.SHOVEL, "magic_box", 16, daily_free_count=0, count_score=1)),
        59260101: entry(59, 72, "turntable", rolling(3), counted("Đạt {} điểm", [10, 50, 100, 200, 400, 800]),
                        commodity=wheel),
        68260101: entry(68, 0, None, rolling(4) | {"level": 20}, dice_board()),
        69181105: limited_god(),
        70260101: entry(70, 0, None, rolling(6) | {"level": 15}, lanterns()),
        74260101: magic_pot(),
    }}
