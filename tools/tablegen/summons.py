"""What the summons cost and may give, and where souls and special items come from."""
import item_tables
import items as it
import stages
from hero_cards import materials
from roster import ATTACK, DEFENCE, RECRUITS, SUPPORT, of_quality
from table import columns, table

NO_TOKEN = (0, 0, 0)
# name, price, token, minutes between free draws, free draws a day, guarantee interval, bonus, prizes
COMMODITIES = [("Chiêu KC 10 lần", it.DIAMOND(2188), it.TEN_SUMMON_TOKEN(), 0, 0, 2, it.EXP_DRINKS[3](10), 10),
               ("Chiêu KC", it.DIAMOND(260), it.SUMMON_TOKEN(), 1440, 1, 10, it.EXP_DRINKS[3](), 1),
               ("Chiêu mộ vàng 10 lần", it.GOLD(270000), NO_TOKEN, 0, 0, 0, it.EXP_DRINKS[2](10), 10),
               ("Chiêu mộ vàng", it.GOLD(30000), NO_TOKEN, 5, 5, 0, it.EXP_DRINKS[2](), 1),
               ("Hộp Hồn", it.DIAMOND(450), NO_TOKEN, 2880, 1, 0, it.EXP_DRINKS[3](10), 6),
               ("Rút Mệnh Phù 10 lần", it.DIAMOND(1088), it.AMULET_TOKEN(10), 0, 0, 3, it.AMULET_DUST(1000), 10),
               ("Rút Mệnh Phù", it.DIAMOND(120), it.AMULET_TOKEN(), 1440, 1, 10, it.AMULET_DUST(100), 1)]


def _commodity(name, price, token, free_cd, free_times, interval, bonus, prizes):
    return {"commodity_name": name, **it.fields("currency_item_type currency price", price),
            **it.fields("item_consume_type item_consume_id item_consume_amount", token), "free_cd": free_cd,
            "max_free_times_per_day": free_times, "break_even_interval": interval,
            **it.fields("buy_item_type buy_item buy_item_amount", bonus),
            "content_num": prizes - prizes // 10, "special_content_num": prizes // 10}


@table
def mall_xml():
    return {"mall_data": [_commodity(*commodity) for commodity in COMMODITIES]}


@table
def card_soul_mall_xml():
    weekly, daily = of_quality(14, 15), of_quality(13)
    return {"card_soul_mall": {
        "attr": {"vip_lv_can_buy": 6, "vip_lv_can_see": 4, "yuanbao_price": 400, "break_even_interval": 25},
        "month": [{"week_hotspot_card": weekly[day // 7].id,
                   **columns("daily_hotspot_card_#", [daily[(3 * day + n) % len(daily)].id for n in range(3)]),
                   "hot_pot_bag": "hot_pot_bag", "hot_pot_bag_times": 4, "junk_bag": "junk_bag", "junk_bag_times": 2}
                  for day in range(31)]}}


def _preview(title, tabs):
    desc = columns("tab_icon# tab_type#", [(f"title_{icon}", "daoju" if icon == "daojujiangli" else "wujiang")
                                           for icon in tabs])
    return {"desc": {"title": title} | desc,
            "data": [[it.fields("sign_in_reward_type sign_in_reward_id", row) for row in rows] for rows in tabs.values()]}


@table
def draw_preview_xml():
    gold = [(6, hero.id) for hero in of_quality(12, 11)[:24]] + [it.EXP_DRINKS[2]] + materials(1, 2)[:23]
    drawn = of_quality(14) + of_quality(13) + of_quality(12) + of_quality(11)
    kinds = {"jingongwujiang": ATTACK, "fangyuwujiang": DEFENCE, "fuzhuwujiang": SUPPORT}
    diamond = {icon: [(5, hero.id) for hero in drawn if hero.kind == kind] for icon, kind in kinds.items()}
    diamond["daojujiangli"] = [(6, hero.id) for hero in of_quality(13)] + it.EXP_DRINKS[2:5] + materials(3)
    soul_box = {"zhouredian": [(5, hero.id) for hero in of_quality(14, 15)[:5]],
                "daojujiangli": [(6, hero.id) for hero in of_quality(13)] + it.EXP_DRINKS[2:5]}
    return {"draw_preview": [_preview("Chiêu mộ vàng", {"daojujiangli": gold}), _preview("Chiêu KC", diamond),
                             _preview("Hộp Hồn", soul_box)]}


# Each is a line, its jump and the jump's parameter.
EVENTS = ("Nhận từ sự kiện", -1, 0)
SUMMON = ("Nhận ở Chiêu Mộ", 3, 0)
GROCERY = ("Mua ở Tiệm Tạp Hóa", 40, 0)
BLACK_MARKET = ("Mua ở Chợ Đen", 44, 0)
EXPEDITION = ("Thám hiểm ở Gia Viên", 101, 0)
SOUL_SOURCES = {66: [("Quà VIP 10", 35, 10)], 29: [("Vượt ải Liên Hoàn Kế", 36, 0)]}
ITEM_SOURCES = {it.CHARACTER_STONE: [BLACK_MARKET, EVENTS], it.PET_PILL: [EXPEDITION, EVENTS],
                it.PET_TRAINING_PILL: [("Thu hoạch ở Gia Viên", 99, 0), EVENTS],
                it.MYSTERY_SCROLL: [("Tham gia Chinh Chiến", 97, 0), EVENTS], it.EXCHANGE_TOKEN: [EVENTS],
                it.AMULET_CRYSTAL: [("Nhận ở Mệnh Phù Luyện Kim", -1, 0)],
                **dict.fromkeys(it.EXP_DRINKS, [("Điêu Thuyền Hiến Tửu", 75, 0), GROCERY, ("Vượt ải chương 2", 0, 21)]),
                **dict.fromkeys(it.PET_FOODS, [EXPEDITION, EVENTS])}


def _source(name, item, lines):
    return {"card_name": name, "soul_id": item[1], "soul_type": item[0], **columns("desc_# recruit_# param_#", lines)}


def _soul_lines(hero):
    return SOUL_SOURCES.get(hero.id, []) + ([SUMMON] if hero.quality < 15 else []) + [EVENTS]


@table
def soul_source_go_xml():
    names = item_tables.exchange_item_xml()["items"] | item_tables.exp_drink_xml()["items"]
    rows = [_source("Hồn nhân vật", (7, 1), [("Hoàn thành nhiệm vụ", 87, 0), EVENTS])]
    rows += [_source(f"Hồn {hero.name}", (6, hero.id), _soul_lines(hero)) for hero in RECRUITS]
    rows += [_source(names[item.id]["name"], item, lines) for item, lines in ITEM_SOURCES.items()]
    return {"soul_list_go": {row["soul_id"]: row for row in rows}}


# How each hero's souls are come by: 1 from the elite stages that drop them (up to four), else 0 from summons and
# events, 2 with a gift among them, 3 from events alone. The jump list (`soul_source_go_xml`) names the ways of 0, 2
# and 3.
SOUL_WAYS_LISTED, SOUL_WAYS_STAGES, SOUL_WAYS_GIFT, SOUL_WAYS_EVENTS = 0, 1, 2, 3
GIFT_SOULS = {66}
NO_STAGE = -1


def _soul_ways(hero, levels):
    if levels:
        return SOUL_WAYS_STAGES
    if hero.id in GIFT_SOULS:
        return SOUL_WAYS_GIFT
    return SOUL_WAYS_LISTED if hero.quality < 15 else SOUL_WAYS_EVENTS


def _soul_row(name, ways, levels):
    return {"card_name": name, "get_ways": ways,
            **columns("level_id_#", (levels + [NO_STAGE] * 4)[:4])}


@table
def soul_source_xml():
    dropping = {}
    for chapter in sorted(stages.STAGES):
        for level, row in sorted(stages.STAGES[chapter].items()):
            if row.get("card_soul_id"):
                dropping.setdefault(row["card_soul_id"], []).append(level)
    rows = {1: _soul_row("Hồn nhân vật", SOUL_WAYS_LISTED, [])}
    for hero in RECRUITS:
        levels = dropping.get(hero.id, [])
        rows[hero.id] = _soul_row(f"Hồn {hero.name}", _soul_ways(hero, levels), levels)
    return {"soul_source": rows}
