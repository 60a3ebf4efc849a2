"""The server-wide campaign."""
import items as it
import roster
from items import DIAMOND, GOLD
from robots import MAIL_SENDER, bonus, brackets, costs, factors, leaders, robot
from table import columns, table

TOWN, PASS, CITY, QUIZ, ARSENAL, GRANARY, MARKET, TREASURY, SWEEP_POINT, PALACE = range(1, 11)
BY_WINS, BY_BOSS, NEVER = 1, 2, 3  # the win-count types
MOST_HEROES, ROLES, REQUIRED_HERO, GENDER = range(1, 5)
NO_LIMIT = (0, 0)

# The name, the kind, the city to capture first and a line-up limit.
CITIES = [("Trác Huyện", TOWN, 0), ("Thủy Kính Trang", QUIZ, 1), ("Bình Nguyên", CITY, 2), ("Chợ Bắc Hải", MARKET, 3),
          ("Bãi Luyện Binh", SWEEP_POINT, 3), ("Tị Thủy Quan", PASS, 3), ("Võ Khố Trần Lưu", ARSENAL, 6),
          ("Tiểu Bái", TOWN, 6, (MOST_HEROES, 4)), ("Kho Lương Ô Sào", GRANARY, 8),
          ("Bảo Khố Mi Ổ", TREASURY, 9), ("Hổ Lao Quan", PASS, 8, (REQUIRED_HERO, roster.LEAD_MALE)),
          ("Hứa Xương", CITY, 11), ("Dĩnh Xuyên Thư Viện", QUIZ, 12), ("Tân Dã", TOWN, 12, (ROLES, 110)),
          ("Võ Khố Tương Dương", ARSENAL, 14), ("Đồng Quan", PASS, 14, (GENDER, roster.MALE)),
          ("Bảo Khố Đồng Tước", TREASURY, 16), ("Trường An", CITY, 16), ("Hàm Cốc Quan", PASS, 18),
          ("Hoàng Cung Lạc Dương", PALACE, 19)]
PASS_HOLDERS = dict(zip((6, 11, 16, 19), leaders("Hoa Hùng, Lữ Bố, Mã Siêu, Tư Mã Ý")))
ARSENAL_BUFFS = {7: 1, 15: 3}  # attack and HP


def power_of(number):
    return 40000 + 8000 * number


def city_row(number, name, kind, before, limit=NO_LIMIT):
    row = dict(pre_id=before, level_type=kind, name=name, hard=1 + (number - 1) // 4, win_count_type=NEVER,
               **columns("limit_type_# limit_num_#", [limit, NO_LIMIT]))
    if kind in (MARKET, TREASURY):
        return row
    row["bonus_contribution"] = 50 + 5 * number
    if kind != QUIZ:
        battle = number if kind == PASS else 110001 + (number - 1) // 2
        row |= dict(power=power_of(number), level_min=battle, level_max=battle)
    if kind == SWEEP_POINT:
        return row
    if kind == ARSENAL:
        row |= dict(bonus_buff_type=ARSENAL_BUFFS[number], bonus_buff_percentage=10, bonus_buff_time=12 * 3600)
    rewards = [GOLD(10000 + 2000 * number), it.MARKET_COIN(20 + 5 * number)]
    if kind in (CITY, PALACE):
        rewards.append(DIAMOND(10 * number))
    return row | bonus(*rewards) | dict(win_count_type=BY_WINS if kind in (TOWN, PASS, QUIZ) else BY_BOSS,
                                        bonus_action_coin=2 if kind == GRANARY else 0)


def settings():
    prizes = it.show_bag("show_final_entire", [DIAMOND(500), it.RARE_SOUL_CHEST(3), it.JADE_SEAL(), GOLD(500000)])
    return dict(max_action_coin=5, action_coin_interval=7200, init_action_coin=2, show_final_bag=prizes,
                default_treasure_count=3, month_add_treasure_count=1, silver_month_add_treasure_count=2,
                gold_month_add_treasure_count=3, strat_mail_sender=MAIL_SENDER, start_mail_title="Chiến dịch bắt đầu",
                start_mail_content="Chư hầu đã hội quân, mời chúa công cùng tiến về Lạc Dương!")


@table
def entire_war_xml():
    return {"entire_war": dict(
        info=settings(),
        war=[city_row(number, *city) for number, city in enumerate(CITIES, 1)],
        military_rank={rank: dict(cost_contribution=200 + 100 * rank, atk=15 * rank, hp=120 * rank, cri=4 * rank,
                                  **{"def": 8 * rank}) for rank in range(51)},
        final_reward=[dict(level_count=count, **bonus(DIAMOND(20 * count), it.MARKET_COIN(30 * count)))
                      for count in (2, 5, 8, 12, 16)],
        buy_action_coin=costs(20 * (1 + purchase // 2) for purchase in range(20)),
        win_count_type={BY_WINS: {level: dict(count=3 + level // 10) for level in (1, 30, 50, 70, 90)},
                        BY_BOSS: {1: dict(count=1)}, NEVER: {1: dict(count=0)}},
        rank_reward=[ranks | bonus(DIAMOND(800 - 100 * step), it.MARKET_COIN(1600 - 200 * step))
                     for step, ranks in enumerate(brackets([1, 2, 3, 10, 30, 100, 500, 9999]))],
        pvpbotlist={number: robot(leader, 30 + 2 * number, power_of(number)) | factors(0.8 + 0.01 * number)
                    for number, leader in PASS_HOLDERS.items()},
        world_level_ratio={level: dict(ratio=round(1 + 0.03 * max(0, level - 40), 2)) for level in range(1, 101)})}
