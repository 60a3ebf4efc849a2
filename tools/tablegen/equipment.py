"""The six pieces that a hero wears, their gems, and the materials of both."""
import items as it
from hero_cards import ATK, ATTR_NAMES, CRI, DAMAGE_DOWN, DAMAGE_UP, DEF, HP, band_of, consume
from roster import ATTACK, DEFENCE, HEROES, SUPPORT
from table import columns, table

SLOTS = [("Binh Khí", "sword", ATK), ("Chiến Giáp", "armor", HP), ("Chiến Khôi", "helmet", DEF),
         ("Chiến Ngoa", "boots", HP), ("Giới Chỉ", "ring", CRI), ("Chiến Mã", "horse", ATK)]
KIND_WEAPONS = {ATTACK: ("Chiến Kiếm", "sword"), DEFENCE: ("Chiến Đao", "blade"), SUPPORT: ("Pháp Trượng", "staff")}
WORTH = {ATK: 1, HP: 4, DEF: 0.4, CRI: 0.4}  # points that match one of attack
STAR_ATTACK = [0, 194, 410, 662, 950, 1274, 1652, 2084] + [2084 + 450 * n + 20 * n * n for n in range(1, 14)]
STAR_STONES = [5, 10, 15, 20, 25, 30, 40, 50] + list(range(60, 190, 10))
# The strongest heroes awaken a weapon of their own; the others use the pieces of their kind.
OWN_WEAPONS = [hero for hero in HEROES.values() if hero.is_lead or hero.quality >= 14]
# Each piece and its fragment show the picture of the equipment that they make.
SHARED_PIECES = [("Chiến Kiếm", "sword"), ("Chiến Đao", "blade"), ("Pháp Trượng", "staff"), ("Chiến Giáp", "armor"),
                 ("Hộ Tâm Kính", "mirror"), ("Cẩm Bào", "robe"), ("Thần Binh", "divine"), ("Bảo Giáp", "treasure")]
GEMS = {ATK: (9000, "Công", "atk"), HP: (9021, "HP", "hp"), DEF: (9041, "Thủ", "def"), CRI: (9061, "Bạo", "cri"),
        DAMAGE_UP: (9081, "Tăng ST", "damage"), DAMAGE_DOWN: (9101, "Giảm ST", "guard")}
SECOND_SOCKETS = [DAMAGE_UP, DAMAGE_DOWN, HP, DEF, ATK, CRI]
GEM_COINS = [10000, 20000, 50000, 100000, 200000, 350000, 500000, 1000000, 2000000]
GEM_LEVELS = range(1, 10)


def own_piece(hero):
    return it.Item(24, 4000 + (10 if hero.is_lead else hero.id))


def shared_piece(number):
    return it.Item(24, 4100 + number)


def _gives(attr, attack_worth):
    return columns("add_attr_type_# add_attr_num_#", [(attr, round(attack_worth * WORTH[attr]))])


def _look(star):
    """The weapon state of a star, which is shown as one less."""
    return 1 + sum(star >= first for first in (2, 7, 12))


def _stars(names, picture, attr, strength, pieces):
    return [{"name": names[_look(star) - 1], "icon": f"{picture}_{_look(star)}", **_gives(attr, attack * strength),
             **consume([*pieces, it.AWAKE_STONE(stones)])}
            for star, (attack, stones) in enumerate(zip(STAR_ATTACK, STAR_STONES, strict=True), 1)]


def _forms(name):
    return [name, f"{name}-Tinh", f"{name}-Chân", f"{name}-Thần"]


def _ascend_price(rank):
    book = it.ASCEND_BOOKS[min(rank, 19) - 1]
    cards = [it.ASCEND_CARD(5 * rank)] if rank > 2 else []
    return ([] if book == it.ASCEND_CARD else [book(1 + rank // 5)]) + cards + [it.GOLD(1000 * rank * rank)]


def _slot(kind, slot):
    name, picture, attr = SLOTS[slot - 1]
    if slot == 1:
        name, picture = KIND_WEAPONS[kind]
    elif slot == 2:
        name, picture = SHARED_PIECES[2 + kind]
    pieces = [shared_piece(3 * (slot - 1) + kind - 1)()] if slot <= 2 else []
    stars = {"star": _stars(_forms(name), picture, attr, 0.8 if slot <= 2 else 0.4, pieces)}
    if kind != ATTACK:
        return {"like": ATTACK} | (stars if slot <= 2 else {})
    return {"level": [_gives(attr, 4 * level) | consume([it.GOLD(100 * level + 10 * level * level)])
                      for level in range(1, 101)],
            "rank": [_gives(attr, 2 * (rank - 1) * (rank + 8)) | consume(_ascend_price(rank)) for rank in range(1, 21)],
            **stars}


@table
def hero_equipment_xml():
    return {"hero_equipment_config": {kind: {slot: _slot(kind, slot) for slot in range(1, 7)} for kind in KIND_WEAPONS}}


def _own_stars(hero):
    names = _forms(hero.weapon_name)
    if hero.is_lead:
        names[:2] = ["Hoàng Hoa Cung", hero.weapon_name]
    return _stars(names, hero.weapon, ATK, 1 + (hero.quality - 13) * 0.1, [own_piece(hero)()])


@table
def hero_personal_xml():
    return {"hero_personal_config": {hero.id: {1: _own_stars(hero)} if hero in OWN_WEAPONS else {}
                                     for hero in HEROES.values()}}


@table
def hero_equipment_level_limit_xml():
    return {"hero_equipment_level_limit": [{"level_limit": 5 + 5 * rank} for rank in range(1, 20)]}


def _item(name, icon, desc, color, sell_price):
    return {"name": name, "icon": icon, "desc": desc, "color": color, "sell_price": sell_price}


# A hero's own weapon piece also shows his face, as several heroes wield a spear, a fan or a staff of their own; the
# leads' bow is the only one of its kind.
def _pieces():
    own = {own_piece(hero).id: (hero.weapon_name, hero.weapon if hero.is_lead else f"own_{hero.weapon}_{hero.id}")
           for hero in OWN_WEAPONS}
    return own | {shared_piece(number).id: piece for number, piece in enumerate(SHARED_PIECES)}


@table
def equipment_star_material_xml():
    return {"items": {piece: _item(name, f"piece_{what}", f"Dùng để thức tỉnh {name}.", 14, 20000)
                      for piece, (name, what) in _pieces().items()}}


@table
def equipment_fragment_xml():
    return {"items": {piece + 2000: _item(f"Mảnh {name}", f"fragment_{what}", f"Gom đủ 20 mảnh để ghép {name}.", 14, 1000)
                      for piece, (name, what) in _pieces().items()}}


@table
def equipment_color_material_xml():
    names = ("Lục Lục+1 Lục+2 Lam Lam+1 Lam+2 Lam+3 Tím Tím+1 Tím+2 Tím+3 Tím+4 "
             "Cam Cam+1 Cam+2 Cam+3 Cam+4 Cam+5 Đỏ").split()
    prices = [5000, 6000, 6100, 6200, 7000, 7100, 7200, 50, *range(8000, 8500, 100), *range(9000, 9600, 100)]
    rows = {}
    for rank, (book, name, price) in enumerate(zip(it.ASCEND_BOOKS, names, prices, strict=True), 2):
        color = [2, 5, 9, 14, 14][band_of(rank) - 2]
        rows[book.id] = _item(f"Sách T.Bị {name}", f"scroll_{band_of(rank)}", f"Nâng trang bị lên bậc {name}.", color, price)
    rows[it.ASCEND_CARD.id] |= {"name": "Thẻ Nâng Bậc T.Bị", "icon": "card_4", "desc": "Dùng để nâng bậc mọi trang bị."}
    return {"items": rows}


def gem(attr, level):
    return it.Item(33, GEMS[attr][0] + level - 1)


def _gem_bonus(attr, level):
    if attr in WORTH:
        return round([50, 100, 150, 250, 400, 600, 1000, 1600, 2400][level - 1] * WORTH[attr])
    return [1, 2, 3, 4, 5, 6, 7, 8.5, 10][level - 1]


@table
def jewel_xml():
    return {"items": {gem(attr, level).id: _item(
        f"Ngọc {name} Lv{level}", f"gem_{picture}_{level}",
        f"Khảm vào trang bị: {ATTR_NAMES[attr]} +{_gem_bonus(attr, level)}{'' if attr in WORTH else '%'}",
        [2, 2, 5, 5, 9, 9, 14, 14, 18][level - 1], 500 * 2 ** level)
        for attr, (_, name, picture) in GEMS.items() for level in GEM_LEVELS}}


def _socket(attr):
    return [{"add_attr_type_1": attr, "add_attr_num_1": _gem_bonus(attr, level),
             **consume([gem(attr, level)(), it.GOLD(coins)])} for level, coins in zip(GEM_LEVELS, GEM_COINS)]


@table
def equipment_jewel_xml():
    return {"equipment_jewel_config": [[_socket(first), _socket(second)]
                                       for (_, _, first), second in zip(SLOTS, SECOND_SOCKETS)]}


@table
def fragment_combine_xml():
    keys = "consume_item_type consume_num combine_item_type combine_item_id combine_item_num"
    fragments = {piece + 2000: (26, 20, 24, piece, 1) for piece in _pieces()}
    gems = {gem(attr, level).id: (33, 3, *gem(attr, level + 1)()) for attr in GEMS for level in GEM_LEVELS[:-1]}
    return {"items": {consumed: it.fields(keys, recipe) for consumed, recipe in (fragments | gems).items()}}
