"""What the activity and event tables share: windows that are open on any day, reward columns and reward ladders."""
import items as it
from items import DIAMOND, EXP_DRINKS, GOLD
from table import columns

FIRST_MOMENT, LAST_MOMENT = "2026-01-01 00:00:00", "2049-12-31 23:59:59"
DATED = {"start_date": FIRST_MOMENT, "end_date": LAST_MOMENT}
LAST_DAY = 9999
SERVER_DAYS, ROLE_DAYS, MERGE_DAYS = 1, 2, 5
SENDER = "Tiểu Kiều"


def days(time_type, first, last=LAST_DAY):
    return {"time_type": time_type, "start_day": first, "end_day": last}


def rolling(days_left, days_gone=1):
    """Under time type 0 today is always day 0, so the window is open on any day and has a short countdown."""
    return days(0, -days_gone, days_left)


def bonus(*triples):
    return columns("bonus_item_type_# bonus_item_id_# bonus_item_num_#", triples)


def reward(*triples):
    return columns("reward_type_# reward_id_# reward_amount_#", triples)


def award(*triples):
    return columns("award_type_# award_id_# award_num_#", triples)


def costs(*triples):
    return columns("consume_type_# consume_id_# consume_num_#", triples)


def unclaimed_mail(event):
    return {"m_strSendTitle": f"Thưởng {event}", "m_strSender": SENDER,
            "m_strSendContent": f"Sự kiện {event} đã kết thúc, xin gửi Chúa Công phần thưởng chưa nhận."}


def graded(family, step):
    """The member of a family that suits a step of a ladder."""
    return family[min(step // 2, len(family) - 1)]


def prizes(step, count=3, first=None):
    """The rewards of a ladder's step, from 1: they grow with it and vary from step to step."""
    extras = [it.SWEEP_TOKEN(5 * step), it.TRAINING_PILL(20 * step), graded(it.MATERIAL_CHESTS, step)(2),
              it.REFRESH_TOKEN(step), graded(it.GEM_CHESTS, step)(2), it.SOUL_CHEST(step // 2 + 1)]
    ladder = [first or DIAMOND(20 * step), GOLD(10000 * step), extras[step % len(extras)],
              graded(EXP_DRINKS[1:], step)(5), it.WAR_GOD_PILL(10 * step)]
    return ladder[:count]


def steps(values):
    return enumerate(values, 1)


# Sixteen prizes of a draw, the rarest first.
DRAW_PRIZES = [it.RARE_SOUL_CHEST(1), DIAMOND(500), it.TEN_SUMMON_TOKEN(1), it.GEM_CHESTS[2](1), it.UNIVERSAL_SOUL(5),
               it.MATERIAL_CHESTS[2](2), GOLD(50000), EXP_DRINKS[3](5), it.SUMMON_TOKEN(1), it.SOUL_CHEST(2),
               it.RARE_TRAINING_PILL(20), it.WAR_GOD_PILL(30), DIAMOND(50), it.SWEEP_TOKEN(20), it.REFRESH_TOKEN(3),
               GOLD(20000)]
RANK_BANDS = [(1, 1), (2, 2), (3, 3), (4, 10), (11, 20), (21, 50)]
