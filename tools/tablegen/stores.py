"""The stores, the exchange shops and the prices of resources."""
import equipment
import item_tables
import items as it
import roster
from items import DIAMOND, EXP_DRINKS, GOLD, fields, souls
from table import columns, table

REFRESH_COSTS = [fields("restore_item_currency_type restore_item_cost_id restore_item_cost_amount", it.REFRESH_TOKEN(1))] * 18
AWAKENING_PIECES = [*map(equipment.own_piece, equipment.OWN_WEAPONS), *map(equipment.shared_piece, range(8))]
TEAM_LEVEL, OWNS_HERO, GARDEN_LEVEL = 2, 3, 4
FIRST_GEMS = [it.Item(33, first) for first in (9000, 9021, 9041, 9061)]


def trade(price, goods, **more):
    return (fields("consume_item_type consume_item_id consume_item_amount", price)
            | fields("get_item_type get_item_id get_item_amount", goods) | more)


def _souls_of(names, amount=5):
    return [souls(roster.named(name).id, amount) for name in names.split(", ")]


def _materials(tier):
    return [it.Item(3, 3000 + 100 * tier + 10 * kind + slot) for kind in (1, 2, 3) for slot in range(1, 5)]


def _dealt_goods():
    """What the server deals into the slots of each market, as lists of price and goods."""
    coin, iron, tactics = it.GUILD_COIN, it.FORGE_IRON, it.TACTICS_COIN
    return {
        "grocery_gold": [(GOLD(2000), EXP_DRINKS[0](10)), (GOLD(6000), EXP_DRINKS[1](10)), (GOLD(10000), EXP_DRINKS[2](5)),
                         (GOLD(8000), it.ASCEND_CARD(20)), (GOLD(15000), it.ASCEND_BOOKS[0](1)),
                         *((GOLD(3000), item(3)) for item in _materials(1))],
        "grocery_diamond": [(DIAMOND(50), it.SWEEP_TOKEN(50)), (DIAMOND(60), it.TRAINING_PILL(100)),
                            (DIAMOND(80), EXP_DRINKS[3](10)), *((DIAMOND(30), item(5)) for item in _materials(2))],
        "black_market": [(DIAMOND(100), it.CHARACTER_STONE(10)), (DIAMOND(150), it.AWAKE_STONE(20)),
                         (DIAMOND(120), it.GEM_CHESTS[2](1)), (GOLD(200000), it.SUMMON_TOKEN(1)),
                         *((DIAMOND(200), goods) for goods in _souls_of("Mã Siêu, Chu Du, Tào Tháo, Trương Phi, Quách Gia")),
                         *((DIAMOND(60), item(5)) for item in _materials(3)),
                         (it.REFRESH_TOKEN(2), it.SWEEP_TOKEN(20)), (it.REFRESH_TOKEN(3), EXP_DRINKS[2](5))],
        "cross_fight": [(iron(300), it.AWAKE_STONE(10)), (iron(200), it.ASCEND_CARD(50)), (iron(250), it.MATERIAL_CHESTS[2](1)),
                        *((iron(400), (26, 6100 + number, 5)) for number in range(6)),
                        *((iron(500), goods) for goods in _souls_of("Trương Liêu, Tôn Sách, Hạ Hầu Đôn"))],
        "guild_goods": [(coin(200), GOLD(50000)), (coin(300), it.GEM_CHESTS[1](1)), (coin(150), it.TRAINING_PILL(50)),
                        (coin(250), it.WAR_GOD_PILL(50)), (coin(200), EXP_DRINKS[3](5)), (coin(300), it.AWAKE_STONE(10)),
                        *((coin(500), goods) for goods in _souls_of("Lưu Bị, Điển Vi, Lục Tốn, Chân Cơ, Hoa Đà, Tôn Quyền"))],
        "territory_goods": [(tactics(300), it.AWAKE_STONE(10)), (tactics(200), it.TRAINING_PILL(80)),
                            (tactics(250), it.GEM_CHESTS[1](1)), (tactics(150), GOLD(40000)),
                            (tactics(400), it.TACTICS_BOOK(5)), (tactics(350), it.SOUL_CHEST(1)),
                            (tactics(450), it.MATERIAL_CHESTS[2](1)), (tactics(100), it.SWEEP_TOKEN(30)),
                            *((tactics(600), goods) for goods in _souls_of("Gia Cát Lượng, Tư Mã Ý, Lữ Bố, Triệu Vân"))],
    }


def from_level(level):
    return {"rule_type": TEAM_LEVEL, "need_grade": level, "desc": f"Cần đạt Lv{level}"}


def _exchange_shops():
    """The rows of the shops that an exchange item opens, and of the two that trade home-made things."""
    pets = [(41, 14000 + number, 1) for number in (0, 4, 5, 6, 7)]
    flower, sand, medicine = (it.Item(40, item_id) for item_id in (13902, 13903, 13904))
    recipes = [(flower(200), it.FLOWERS[0](1), 1), (medicine(300), it.PET_FOODS[1](1), 5),
               (medicine(500), it.PET_TRAINING_PILL(10), 5), (sand(500), it.GEM_CHESTS[1](1), 8)]
    return {
        "soul_choice": [trade(it.SOUL_CHOICE(), souls(hero.id, 10), rule_type=OWNS_HERO, need_grade=hero.id,
                              need_id=hero.id, desc=f"Cần có {hero.name}") for hero in roster.of_quality(14)],
        "gem_choice": [trade(it.GEM_CHOICE(), (33, gem.id + 2, 1)) for gem in FIRST_GEMS]
        + [trade(it.GEM_CHOICE(5), (33, gem.id + 4, 1), max_shop_count=2) for gem in FIRST_GEMS],
        "bubble_choice": [trade(it.BUBBLE_CHOICE(), bubble(), boolqipao=1, **from_level(10)) for bubble in it.BUBBLES[1:]],
        "pet_choice": [trade(it.PET_CHARM(), pet, **from_level(30)) for pet in pets]
        + [trade(it.PET_CHARM(), it.PET_PILL(100))],
        "garden_combine": [trade(price, goods, rule_type=GARDEN_LEVEL, need_grade=level) for price, goods, level in recipes]
        + [trade(sand(1000), it.AWAKE_STONE(5), rule_type=TEAM_LEVEL, need_grade=60)],
        "amulet_swap": [trade(it.AMULET_CRYSTAL(10 * 3 ** grade), chest(), weekly_shop_count=(0, 0, 5, 2, 1)[grade],
                              desc=item_tables.SPECIAL_ITEMS[chest.id][0]) for grade, chest in enumerate(it.AMULET_CHESTS[:5])],
    }


@table
def shop_xml():
    quick = [(it.DICE, 100), (it.LUCKY_TICKET, 100), (it.SHOVEL, 100), (it.LUCKY_HAMMER, 220)]
    shops = _exchange_shops() | {name: [trade(*row) for row in rows] for name, rows in _dealt_goods().items()}
    # Last, so that the rows before keep their keys.
    shops["hero_choice"] = [trade(it.HERO_CHOICE(10), it.hero(roster.named(name).id), max_shop_count=1)
                            for name in ("Tôn Sách", "Trương Liêu", "Quách Gia", "Lục Tốn")]
    return {"root": {
        "quick_shop": {key: trade(DIAMOND(price), item()) for key, (item, price) in enumerate(quick, 1)},
        "universal_equip": {piece.id: trade(it.UNIVERSAL_EQUIPMENT(), piece()) for piece in AWAKENING_PIECES},
        **{name: dict(enumerate(rows, 100 * number + 1)) for number, (name, rows) in enumerate(shops.items(), 1)}}}


def _market(level, hours, slots):
    return {"desc": {"level": level} | columns("refresh_time_#", hours), "costs": REFRESH_COSTS,
            "data": {10000: [{"bag_1": shop, "bag_rate_1": 10000} | more for shop, more in slots]}}


@table
def grocery_store_xml():
    return {"grocery_store": _market(1, [8, 12, 15, 18], [("grocery_gold", {})] * 5 + [("grocery_diamond", {})] * 3)}


@table
def blackmarket_xml():
    return {"blackmarket": _market(1, [8, 12, 18, 21], [("black_market", {})] * 6)}


@table
def cross_fight_store_xml():
    return {"cross_fight_store": _market(1, [21], [("cross_fight", {})] * 8)}


@table
def guild_store_xml():
    return {"guild_store": _market(1, [21], [("guild_goods", {"guild_level": 1 + slot // 3, "limit_buy_count": int(slot == 11)})
                                             for slot in range(12)])}


def _fixed_goods(currency, goods, price, level):
    return ({"need_level": level, "limit_buy_count": 0} | fields("item_type item_id item_amount", goods)
            | fields("cost_item_type cost_item_id cost_item_amount", currency(price)))


def _fixed_store(currency, heroes, once_only, **last_gate):
    """Fourteen rows of goods, price and team level needed; the last can be bought only once."""
    rows = [*((goods, 500, 1 + 15 * n) for n, goods in enumerate(_souls_of(heroes))), (it.LEAD_SOUL(5), 600, 1),
            (GOLD(50000), 200, 1), (EXP_DRINKS[2](10), 200, 1), (it.ASCEND_CARD(30), 200, 1), (it.WAR_GOD_PILL(50), 200, 15),
            (it.GEM_CHESTS[0](3), 200, 20), (it.TRAINING_PILL(100), 250, 25), (it.AWAKE_STONE(10), 300, 30),
            (it.MATERIAL_CHESTS[2](2), 300, 40), (once_only, 5000, 50)]
    items = [_fixed_goods(currency, *row) for row in rows]
    items[-1] |= {"limit_buy_count": 1} | last_gate
    return {"config": {"restore_daily_hour": 21}, "items": items, "costs": REFRESH_COSTS}


@table
def hufu_store_xml():
    return {"hufu_store": _fixed_store(it.HUFU, "Hoàng Trung, Đại Kiều, Thái Sử Từ, Trương Phi", it.UNIVERSAL_EQUIPMENT(),
                                       need_level=0, need_score=30000)}


@table
def pvp_store_xml():
    store = _fixed_store(it.ARENA_COIN, "Tôn Thượng Hương, Điêu Thuyền, Đổng Trác, Quan Vũ", it.FRAMES[3]())
    store["items"][9] = _fixed_goods(it.ARENA_COIN, (41, 14003, 1), 30000, 50) | {"limit_buy_count": 1}
    return {"pvp_store": store}


@table
def buy_resource_xml():
    def steps(goods, prices):
        return [trade(DIAMOND(price), goods) for price in prices]

    nothing = (0, 0, 1)  # one more try, which is no item
    return {"data_buylist": {
        "buy_gold": steps(GOLD(40000), [10] * 2) + [step for band in range(16) for step in steps(
            GOLD(50000 + 5000 * band), [20 + 10 * band] * 5)],
        "buy_energy": steps(it.ENERGY(120), [50, 80, 100, 100, 100, 200, 200, 200, 400]),
        "buy_vitality": steps(it.VITALITY(10), [50, 50, 100, 100, 200]),
        "buy_skill_points": steps(it.SKILL_POINT(10), [10, 20, 20, 40, 40, 60]),
        "refresh_elite": steps(nothing, [20, 50, 50, 100, 100, 200]),
        "refresh_unlimit": steps(nothing, [50, 100, 200]),
        "refresh_pvp": steps(nothing, [50, 50, 100, 100, 200]),
        "refresh_wushen": steps(nothing, [20, 40, 60, 100])}}
