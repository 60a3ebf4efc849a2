"""Pay packs, VIP levels and tip bags. One unit of the wallet is worth five diamonds, and as much VIP experience."""
import items as it
from items import DIAMOND, EXP_DRINKS, GOLD, fields, souls
from table import columns, gathered, table

DIAMONDS, MONTHLY_CARD, SUPREME_CARD, LIMITED_GIFT, EVENT_PACK, STARTER, BARGAIN, PREMIUM = 1, 2, 3, 4, 5, 7, 8, 9
WORTH = 5
PACKS = {}
VIP_EXP = [0, 50, 300, 1000, 2000, 5000, 10000, 20000, 30000, 50000, 80000, 120000, 180000, 250000, 350000, 500000]


def _pack(index, name, kind, price, diamonds=None, **more):
    diamonds = diamonds or WORTH * price
    return {"product_id": index, "order": index, "name": name, "type": kind, "price": price, "vip_exp": WORTH * price,
            "first_amount": diamonds, "normal_amount": diamonds, "show_amount": diamonds} | more


def _diamond_pack(index, price, **more):
    return _pack(index, f"Gói {WORTH * price} KC", DIAMONDS, price, first_amount=2 * WORTH * price, **more)


def pay_pack(index, name, price, contents=(), kind=EVENT_PACK, limit=1, **more):
    """Adds a pack of diamonds and a gift, by default one that only its event sells, and gives its index."""
    if contents:
        more |= fields("buy_item_type buy_item_id", it.gift_pack(10300 + index, name, contents, "gift_5", 14))
    return it.add_once(PACKS, index, _pack(index, name, kind, price, max_buy_count=limit, **more))


def _gold(text):
    return f"<color:#b85a00>{text}</color>"


def _add_standing_packs():
    for index, price in enumerate([200, 100, 50, 30, 20, 10], 2):
        PACKS[index] = _diamond_pack(index, price)
    # The cards' screens name their prices and their diamonds at once.
    for index, name, kind, price, diamonds, card, lasts in [
            (1, "Thẻ tháng", MONTHLY_CARD, 50, 500, 401, "30 ngày"), (8, "Thẻ Chí Tôn", SUPREME_CARD, 200, 1000, 403, "90 ngày"),
            (9, "Thẻ Bạc", MONTHLY_CARD, 300, 3000, 404, "120 ngày"), (10, "Thẻ Vàng", MONTHLY_CARD, 500, 5000, 405, "vĩnh viễn")]:
        PACKS[index] = _pack(index, name, kind, price, diamonds, buy_item_type=22, buy_item_id=card,
                             desc_text2=f"{_gold(name)}: quà mỗi ngày", desc_text3=f"Hiệu lực {_gold(lasts)}")
    for index, name, kind, price, contents, more in [
            (11, "Quà Tân Thủ", STARTER, 10, [it.SUMMON_TOKEN(2), GOLD(50000)], {}),
            (12, "Quà Danh Tướng", BARGAIN, 30, [souls(35, 30), EXP_DRINKS[3](10)], {"show_level": 10, "custom_show": 1}),
            (13, "Quà Tinh Anh", STARTER, 50, [it.TEN_SUMMON_TOKEN(1), GOLD(200000)], {"pre_id": 11}),
            (14, "Quà Thần Binh", PREMIUM, 100, [it.UNIVERSAL_EQUIPMENT(2), it.AWAKE_STONE(100)],
             {"show_level": 25, "custom_show": 2})]:
        pay_pack(index, name, price, contents, kind, desc_text2=f"Tặng kèm {_gold(name)}", desc_text3="Chỉ mua 1 lần", **more)
    # The recommended pack, which the activity hub offers from team level 60.
    pay_pack(17, "Tàng Bảo Mật Quyển", 98, [it.TACTICS_BOOK(5), it.MYSTERY_SCROLL(10), GOLD(500000)],
             desc_text2=f"Tặng kèm {_gold('Tàng Bảo Mật Quyển')}", desc_text3="Chỉ mua 1 lần")


def _add_limited_gifts():
    gifts = [("Quà Chiêu Hiền", 30, [it.SUMMON_TOKEN(5), it.SOUL_CHEST(3), GOLD(100000)]),
             ("Quà Luyện Binh", 50, [it.TRAINING_PILL(500), EXP_DRINKS[3](20), GOLD(200000)]),
             ("Quà Bảo Ngọc", 100, [it.GEM_CHOICE(5), it.AWAKE_STONE(50), it.BUBBLE_CHOICE(1)]),
             ("Quà Bá Nghiệp", 200, [it.SOUL_CHOICE(5), it.PET_CHARM(1), it.RED_ENVELOPES[0](1)])]
    for number, (name, price, contents) in enumerate(gifts, 1):
        # Under time type 0 today is always day 0, so these are open on any day.
        pay_pack(20 + number, name, price, contents, LIMITED_GIFT, 2, time_type=0, start_day=-1, end_day=number,
                 show_level=10 * number, desc_text2=f"gift_bg_{number}.png", desc_text3="btn_buy.png")


# name, team level, task text, kind, target, amount, reward, the pack's price and goods
TIP_BAGS = [("Dưỡng Sức", 12, "Online 30 phút", 7, 30, 1800, it.BIG_MEAL(1), 10, it.BIG_MEAL(5)),
            ("Luyện Võ", 18, "Nâng kĩ năng 20 lần", 5, 0, 20, it.SKILL_POINT(10), 10, EXP_DRINKS[2](30)),
            ("Rèn Giáp", 24, "Cường hóa trang bị 30 lần", 9, 0, 30, it.ASCEND_CARD(30), 30, it.MATERIAL_CHESTS[1](10)),
            ("Tranh Hùng", 30, "Đấu Trường 5 trận", 11, 0, 5, it.ARENA_COIN(300), 30, it.SOUL_CHEST(10)),
            ("Phá Trận", 40, "Vượt 10 ải tinh anh", 2, 2, 10, it.SWEEP_TOKEN(30), 50, it.GEM_CHOICE(3)),
            ("Cầu Hiền", 50, "Chiêu mộ 10 lần", 8, 0, 10, it.SUMMON_TOKEN(1), 100, it.TEN_SUMMON_TOKEN(1))]

_add_standing_packs()
_add_limited_gifts()


@gathered
def deposit_xml():
    return {"deposit_list": dict(sorted(PACKS.items()))}


@table
def deposit_iosdebug_xml():
    return {"deposit_list": [_diamond_pack(index, price, desc_pic1=f"pay_icon_{index}.png", desc_pic2=f"pay_title_{index}.png")
                             for index, price in enumerate([10, 30, 100], 1)]}


def _rewards(*triples):
    return [fields("reward_type reward_id reward_num", triple) for triple in triples]


@table
def first_deposit_xml():
    rows = _rewards(souls(35, 50), it.REFRESH_TOKEN(10), EXP_DRINKS[2](10), GOLD(100000))
    rows[0] |= fields("show_type show_id show_num", it.hero(35))
    return {"first_deposit": rows}


@table
def daily_deposit_xml():
    return {"first_deposit": _rewards(it.UNIVERSAL_SOUL(1), it.GEM_CHESTS[2](1), it.BIG_MEAL(1), GOLD(100000))}


@table
def product_map_xml():
    indexes = [1, 2, 3, 4, 5, 7, 9, 10, 12, 13, 2001, 2002, 2003, 2004, 3003, 3004, 3015]
    return {"product_list": {index: {"map_id": f"SKU{sku}"} for sku, index in enumerate(indexes, 110101)}}


# A daily limit: its unlock key, its line in the list of privileges and its value by VIP level.
LIMITS = {
    "buy_gold_times": ("buy_gold", "Mua Xu", lambda vip: 5 + 5 * vip),
    "buy_energy_times": ("buy_energy", "Mua thể lực", lambda vip: 2 + vip),
    "buy_vitality_times": ("buy_vitality", "Mua hoạt lực", lambda vip: 1 + vip // 2),
    "buy_skill_points_times": ("buy_skill_points", "Mua điểm kĩ năng", lambda vip: 5 * vip),
    "refresh_elite_refresh_times": ("refresh_elite_refresh", "Làm mới ải tinh anh", lambda vip: (vip + 1) // 2),
    "refresh_daily_copy_count": (None, "Làm mới ải thử thách", lambda vip: (vip + 3) // 4),
    "refresh_unlimit_times": ("refresh_unlimit", "Mua lượt Vô Cảnh", lambda vip: vip // 3),
    "refresh_pvp_times": ("refresh_pvp", "Mua lượt Đấu Trường", lambda vip: vip // 2),
    "refresh_corss_fight_times": ("refresh_pass_kill", "Làm mới Trảm Tướng", lambda vip: 1 + (vip >= 8)),
    "refresh_wushen_times": ("refresh_wushen", "Mua lượt Tinh Hồn", lambda vip: vip),
    "buy_action_coin_count": (None, "Mua điểm hành động", lambda vip: min(10, 2 + vip)),
    "refresh_climb_tower_count": (None, "Làm mới Trấn Hồn Tháp", lambda vip: 1 + vip // 5),
    "buy_pvp_territory_count": (None, "Mua lượt Lãnh Địa", lambda vip: min(10, 1 + vip)),
}
VIP_LEVELS = range(len(VIP_EXP))


@table
def vip_config_xml():
    def daily_gift(vip):
        return [GOLD(10000 * vip), it.SWEEP_TOKEN(10 + 2 * vip), EXP_DRINKS[1 + vip // 5](5)] if vip else []

    return {"vip_config": {vip: {"need_charge_amount": VIP_EXP[vip], "view_max_vip": min(VIP_LEVELS[-1], max(10, vip + 3))}
                           | columns("day_reward_type_# day_reward_id_# day_reward_num_#", daily_gift(vip))
                           | {field: limit(vip) for field, (_, _, limit) in LIMITS.items()} for vip in VIP_LEVELS}}


@table
def vip_text_xml():
    def lines(vip):
        yield f"Tích lũy nạp {_gold(VIP_EXP[vip])} KC để đạt VIP {vip}"
        yield from (f"{text} {_gold(limit(vip))} lần mỗi ngày" for _, text, limit in LIMITS.values()
                    if limit(vip) > (limit(vip - 1) if vip else 0))

    return {"vip_text": {vip: {"text": "".join(line + "\n" for line in lines(vip))} for vip in VIP_LEVELS}}


@table
def vip_unlock_xml():
    return {"unlock": {"pvp_cd": {"vip_level": 2}} | {key: {"vip_level": next(filter(limit, VIP_LEVELS))}
                                                      for key, _, limit in LIMITS.values() if key}}


@table
def vip_bag_xml():
    def bag(vip):
        first = it.hero(66) if vip == 10 else it.UNIVERSAL_SOUL(5 + 5 * vip)
        awards = [first, it.SUMMON_TOKEN(1 + vip), EXP_DRINKS[2 + vip // 6](10), GOLD(50000 * (vip + 1))]
        return columns("award_type_# award_id_# award_amount_#", awards) | {
            "bag_txt": "Quà nạp lần đầu" if vip == 1 else f"Quà đặc quyền VIP {vip}",
            "original_price": 500 + 1000 * vip, "now_price": 88 + 200 * vip}

    return {"vip_bag": {vip: bag(vip) for vip in VIP_LEVELS}}


@table
def silkbag_xml():
    bags = [{"order": number, "bag_name": name, "open_type": 2, "open_grade": level, "continue_time": 24, "desc": desc,
             "type": kind, "target": target, "target_amount": amount, "left_bg_res": 1 + number % 3, "right_bg_res": 1 + number % 3,
             "deposit_id": pay_pack(30 + number, f"Cẩm Nang {name}", price, [goods, GOLD(5000 * price)]),
             **columns("reward_type_# reward_id_# reward_amount_#", [reward, DIAMOND(30)])}
            for number, (name, level, desc, kind, target, amount, reward, price, goods) in enumerate(TIP_BAGS, 1)]
    return {"data": {"silkbag": {"item": bags, "info": {
        "m_strSendTitle": "Thưởng Cẩm Nang", "m_strSendContent": "Cẩm nang đã hết hạn, xin gửi phần thưởng chưa nhận."}}}}
