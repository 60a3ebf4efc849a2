"""Names for the items that rewards and prices use, and the bags that any table may add to.

An item called with an amount gives the triple: GOLD(500) is (8, 1001, 500).
"""
import collections


class Item(collections.namedtuple("Item", "type id")):
    def __call__(self, amount=1):
        return (self.type, self.id, amount)


def _family(item_type, *ids):
    return [Item(item_type, item_id) for item_id in ids]


def hero(card_id):
    return (5, card_id, 1)


def souls(card_id, amount):
    return (6, card_id, amount)


LEAD_SOUL = Item(7, 10)
GOLD = Item(8, 1001)
ENERGY = Item(9, 1002)
FRIEND_LOVE = Item(10, 1003)
DIAMOND = Item(11, 1004)
TEAM_EXP = Item(12, 1005)
HUFU = Item(13, 1006)
ARENA_COIN = Item(14, 1007)
SKILL_POINT = Item(15, 1008)
SWEEP_TOKEN = Item(16, 1009)
WAR_GOD_PILL = Item(20, 1011)
AWAKE_STONE = Item(23, 1012)
FORGE_IRON = Item(27, 1013)
JADE_SEAL = Item(28, 1014)
VIP_EXP = Item(29, 1015)
UNIVERSAL_SOUL = Item(30, 1016)
VITALITY = Item(34, 1018)
GUILD_COIN = Item(36, 1019)
TACTICS_COIN = Item(37, 1020)
WAR_CONTRIBUTION = Item(42, 1021)
WOOD = Item(40, 13901)
ASCEND_CARD = Item(25, 5007)

# Families, from the least to the most valuable.
EXP_DRINKS = _family(2, *range(2000, 2006))
PET_FOODS = _family(2, *range(2006, 2010))
GOLD_BRICKS = _family(4, *range(4000, 4005))
ASCEND_BOOKS = _family(25, *range(5000, 5019))
ATTACK_GEMS = _family(33, *range(9000, 9009))
FRAMES = _family(21, *range(20001, 20013))
BUBBLES = _family(21, *range(30001, 30009))

MATERIAL_CHESTS = _family(31, 7001, 7002, 7003, 7004)  # green, blue, violet and gold
SOUL_CHEST, RARE_SOUL_CHEST = _family(31, 7011, 7012)
SMALL_MEAL, BIG_MEAL = _family(31, 7021, 7022)
GEM_CHESTS = _family(31, 7071, 7072, 7073)
ARENA_CHEST = Item(31, 7104)

RESTORE_TOKENS = _family(32, 8000, 8001, 8002, 8003)
SUMMON_TOKEN, TEN_SUMMON_TOKEN, REFRESH_TOKEN = _family(32, 8004, 8005, 8006)
TRAINING_PILL, RARE_TRAINING_PILL = _family(32, 8011, 8012)
EGG_HAMMER, LUCKY_HAMMER = _family(32, 8016, 8161)
TACTICS_BOOK = Item(32, 8018)
DICE, LUCKY_TICKET, SHOVEL = _family(32, 8020, 8053, 8064)
CHARACTER_STONE, UNIVERSAL_EQUIPMENT = _family(32, 8042, 8043)
FLOWERS = _family(32, 8054, 8069, 8070, 8071)
PET_PILL, PET_TRAINING_PILL, PET_CHARM = _family(32, 8058, 8059, 8104)
MARKET_COIN, MYSTERY_SCROLL, ACTION_POINT = _family(32, 8060, 8061, 8135)
WISH_CHARM, FRIENDSHIP_TOKEN, EXCHANGE_TOKEN, OFFICIAL_SILVER = _family(32, 8074, 8080, 8082, 8091)
AMULET_DUST, AMULET_CRYSTAL, AMULET_TOKEN = _family(32, 8088, 8089, 8090)
FESTIVAL_TOKENS = _family(32, 8030, 8031, 8032, 8033)
SOUL_CHOICE, GEM_CHOICE, BUBBLE_CHOICE, HERO_CHOICE = _family(32, 8100, 8101, 8102, 8103)
RED_ENVELOPES = _family(32, 8110, 8111, 8112)
RAIN_ENVELOPE = Item(32, 8113)
TREASURE_MAPS = _family(32, 8303, 8304, 8305)
AMULET_CHESTS = _family(32, *range(8311, 8321), 8323, 8324)

# What the generators have added so far; the tables made of these are written last.
SHOW_BAGS, DROP_BAGS, GIFT_PACKS = {}, {}, {}


def add_once(rows, key, row):
    if rows.setdefault(key, row) != row:
        raise ValueError(f"{key} is defined twice")
    return key


def fields(keys, values):
    """fields("type id num", GOLD(5)) gives {"type": 8, "id": 1001, "num": 5}."""
    return dict(zip(keys.split(), values, strict=True))


def _rows(triples):
    return [fields("item_type card_id num", triple) for triple in triples]


def show_bag(name, triples):
    """Adds a preview bag and gives its name."""
    return add_once(SHOW_BAGS, name, _rows(triples))


def drop_bag(name, chances):
    """Adds a bag of (triple, weight out of 10000) and gives its name."""
    rows = [fields("item_type card_id num weight", (*triple, weight)) for triple, weight in chances]
    return add_once(DROP_BAGS, name, rows)


def chest_bag(name, triples):
    """Adds a drop bag of which one row is drawn, all equally likely."""
    return drop_bag(name, [(triple, 10000 // len(triples)) for triple in triples])


def gift_pack(item_id, name, contents, icon="gift_4", color=9, card_bag=None, **switches):
    """Adds a gift pack and gives its item."""
    desc = {"name": name, "icon": icon, "desc": f"Mở {name} để nhận phần thưởng bên trong.", "color": color,
            "level": 0, "time": 0, "gem": 0, "show_in_home": 0}
    pack = {"desc": desc | switches, "data": _rows(contents)} | ({"card_bag": card_bag} if card_bag else {})
    return Item(35, add_once(GIFT_PACKS, item_id, pack))
