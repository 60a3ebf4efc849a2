"""The festival topics and the events behind them."""
import datetime

import items as it
from activity_common import DATED, DRAW_PRIZES, RANK_BANDS, bonus, costs, prizes, reward, rolling, steps, unclaimed_mail
from activity_runs import PAY, TASKS
from items import DIAMOND, fields, hero, show_bag
from roster import named
from pay import pay_pack
from table import columns, table

LANTERN, PEACH, CAKE, FIREWORK = it.FESTIVAL_TOKENS
# The season of festivals: from its first Monday, each of the five kinds in turn for a week. An event holds one period,
# its season, so that its countdown reads months rather than the years of an ever open window.
SEASON_START, SEASON_WEEKS = datetime.date(2026, 11, 23), 31
SEASON_END = f"{SEASON_START + datetime.timedelta(weeks=SEASON_WEEKS, days=-1)} 23:59:59"
PERIOD = {"begin_time": f"{SEASON_START} 00:00:00", "end_time": SEASON_END}
TOPICS = [{"title": "Hội Đào Viên", "level_limit": 20, "icon": "interface_theme.png"},
          {"title": "Tết Dương Lịch", "icon": "interface_poster.png"},
          {"title": "Tiệc Cuối Năm", "level_limit": 20, "icon": "interface_recharge.png"},
          {"title": "Chúa Công Bận Rộn", "level_limit": 30},
          {"title": "Vui Đón Xuân", "level_limit": 25, "icon": "interface_spring.png"}]
POSTER = {"desc": "Pháo hoa rực sáng đón năm mới ở Đào Viên! Vượt ải để thu thập "
                  "<color:#ff1b1b>Đèn Lồng</color> và <color:#ff1b1b>Pháo Hoa</color>, rồi đổi lấy quà quý trong mục "
                  "Sự Kiện."}


@table
def topic_activity_xml():
    """The five kinds take turns, a week each; on any other day the theme campaign runs."""
    def topic(kind, times, window):
        return {"desc": TOPICS[kind - 1] | window | {"type": kind, "topic_times": times}} | (
            {"poster": POSTER} if kind == 2 else {})

    def week(number):
        monday = SEASON_START + datetime.timedelta(weeks=number)
        return {"start_date": f"{monday} 00:00:00", "end_date": f"{monday + datetime.timedelta(days=6)} 23:59:59"}
    weeks = [topic(number % 5 + 1, number + 2, week(number)) for number in range(SEASON_WEEKS)]
    return {"topic_activity": weeks + [topic(1, 1, DATED)]}


@table
def theme_activity_task_xml():
    lists = [(33, "times", "Đánh ải lễ hội {} lần", [3, 10, 30], 83), (3, "add_up_rmb", "Nạp {} KC", [60, 300, 980], 31),
             (37, "times", "Mua thể lực {} lần", [2, 6], 37), (38, "times", "Mua xu {} lần", [3, 10], 33),
             (39, "times", "Mua ở Chợ Đen {} lần", [2, 6], 44), (40, "count", "Tiêu {} KC", [500, 2000], 3)]
    return {"activity_config": {
        100000 + number: {
            "desc": DATED | {"type": kind, "activity_name": "theme_task", "order": 10 - number, "task_jump_to": jump},
            "data": [{"title": title.format(value), column: value}
                     | bonus(*prizes(step, 3, it.FESTIVAL_TOKENS[number % 4](10 * step))) for step, value in steps(values)]}
        for number, (kind, column, title, values, jump) in enumerate(lists)}}


@table
def theme_activity_exchange_xml():
    offers = [(0, [LANTERN(40), PEACH(30), FIREWORK(20)], 1, 3, 8), (2, [LANTERN(60), CAKE(30)], 1, 0, 10),
              (3, [PEACH(30), DIAMOND(100)], 3, 1, 7), (5, [CAKE(15)], 5, 0, 10), (7, [FIREWORK(8)], 10, 0, 10),
              (15, [LANTERN(5)], 20, 0, 10)]
    lists = {200000 + number: {
        "desc": DATED | {"type": 44, "activity_name": "theme_exchange"},
        "data": [fields("bonus_item_type bonus_item_id bonus_item_num", DRAW_PRIZES[prize]) | costs(*price)
                 | {"times": times, "vip_level": vip, "discount": discount}]}
        for number, (prize, price, times, vip, discount) in enumerate(offers)}
    return {"activity_config": lists | {200100: {"desc": DATED | {"type": 43, "activity_name": "theme_levels"}}}}


def charge_day(day):
    def counted(title, target, amounts):
        return [{"desc": title.format(amount), "type": 7, "target": target, "target_amount": amount}
                | reward(*prizes(day + step)) for step, amount in steps(amounts)]
    gift = {"desc": "Quà trong ngày", "gift_price": 1500, "day_buy_num": 1,
            "deposit_id": pay_pack(46 + day, f"Quà Cuối Năm {day}", 30, prizes(day + 4, 3, it.SUMMON_TOKEN(2)))}
    top_up = {"desc": "Nạp bất kỳ hôm nay", "type": PAY["type"], "target": PAY["target"], "target_amount": 1}
    login = counted("Đăng nhập hôm nay", 29, [1]) + counted("Online {} phút", 30, [30]) + [top_up | reward(*prizes(day + 2))]
    groups = {"login": login,
              "recharge": [gift] + counted("Hôm nay nạp {} KC", PAY["target"], [60, 300, 980, 1980, 3280]),
              "buy": [{"desc": name, "old_price": 400 * step, "new_price": 160 * step}
                      | reward(*prizes(3 * step, 3, DRAW_PRIZES[(12 - 3 * step - day) % len(DRAW_PRIZES)]))
                      for step, name in steps(["Quà Cát Tường", "Quà Như Ý", "Quà Phú Quý", "Quà Vạn Phúc"])]}
    ids = iter(range(1000 * day + 1, 1000 * day + 1000))
    return {"time": {"start_time": PERIOD["begin_time"], "end_time": SEASON_END}} | {
        name: {next(ids): row for row in rows} for name, rows in groups.items()}


@table
def theme_activity_charge_xml():
    info = {"id": 1, "name": "Tiệc Cuối Năm", "start_time": PERIOD["begin_time"], "end_time": SEASON_END}
    return {"activity_config": {"info": info | unclaimed_mail(info["name"])} | {day: charge_day(day) for day in (1, 2, 3)}}


@table
def scorelevel_activity_xml():
    def stage(stage_id, step, needs, cover, **rules):
        return {"score": 10 * step, "xingdongli": 1, "recommended_rank": 20 + 10 * step, "cover_text": cover,
                "showbag": show_bag(f"score_level_{stage_id}", prizes(step, 3, FIREWORK(step)))} | rules | columns(
                    "need_type_# need_param_#", needs)
    score = {102010 + step: stage(102010 + step, step, [(1, step - 1), (2, 15 + 10 * step)], f"Lv{15 + 10 * step} mở",
                                  can_sweep=1, pre_fight_count=1, max_fight_count=0) for step in range(1, 6)}
    fight = {102015 + step: stage(102015 + step, step + 1, [(3, 50 * step)] + [(4, 102014 + step)] * (step > 1),
                                  f"Cần {50 * step} điểm" + " và vượt ải trước" * (step > 1),
                                  can_sweep=0, pre_fight_count=0, max_fight_count=1) for step in range(1, 6)}
    info = PERIOD | unclaimed_mail("Vui Đón Xuân") | {
        "max_buycount_times": 5, "fight_count": 5, "socre_level_tips": "Vượt ải mỗi ngày để tích điểm đổi quà.",
        "fight_level_tips": "Mỗi ải khiêu chiến chỉ nhận thưởng một lần."}
    rewards = [{"target": target} | bonus(*prizes(step)) for step, target in steps([30, 80, 150, 250, 400, 600, 900, 1300])]
    return {"scorelevel_config": [{"info": info, "score_reward": rewards, "score_level": score, "fight_level": fight,
                                   "buy_fightcount_cost": [{"cost": cost} for cost in (20, 50, 100)]}]}


@table
def huluwa_xml():
    def chain(day, kind, target, amount, title, _jump):
        amounts = [max(step, amount * step // 3) for step in range(1, 6)]
        return {"config": {"openday": day},
                "tasks": [{"index": step - 1, "type": kind, "target": target, "target_amount": goal,
                           "desc": title.format(goal)} | bonus(*prizes(step)) for step, goal in steps(amounts)]}
    prize = fields("huluwa_item_type huluwa_item_id huluwa_item_num", hero(named("Tả Từ").id))
    return {"huluwa_config": {1: {
        "info": PERIOD | {"duration": 10} | prize,
        "tasks_info": [chain(day, *row) for day, row in steps(TASKS)],
        "scorebox": [{"score": 200 * step} | bonus(*prizes(3 * step)) for step in (1, 2, 3)],
        "score_level": {9000 + step: {"score": 10 * step, "showbag": show_bag(f"gourd_boss_{step}", prizes(step + 1, 4))}
                        for step in (1, 2, 3)}}}}


ERRANDS = [("Tuần Tra Biên Ải", "Giặc cỏ quấy nhiễu biên thùy, cần tướng giỏi dẫn quân tuần tra."),
           ("Hộ Tống Lương Thảo", "Đoàn xe lương sắp qua hẻm núi, phải có người vững vàng áp tải."),
           ("Cứu Tế Nạn Dân", "Lũ vừa rút, dân chúng đang chờ thuốc men và gạo cứu tế."),
           ("Chiêu Mộ Tân Binh", "Trai tráng bốn phương kéo về, hãy chọn lấy người khỏe mạnh."),
           ("Mở Tiệc Đãi Khách", "Sứ giả Đông Ngô tới thăm, yến tiệc không thể sơ sài."),
           ("Tu Sửa Thành Trì", "Tường thành phía bắc đã nứt, cần sửa xong trước mùa mưa."),
           ("Dò Thám Địch Doanh", "Quân địch đóng trại bên sông, hãy dò xem hư thực."),
           ("Khai Khẩn Đồn Điền", "Đất hoang ngoài thành màu mỡ, khai khẩn sẽ đủ lương ba năm.")]


@table
def ibusy_xml():
    errands = [{"title": title, "content": content, "charactor_1": 3 * number - 2, "charactor_2": 3 * number,
                "hero_num": 2 + number % 4, "pinzhi_min": 1, "pinzhi_max": 5} | ({"need_1": number} if number <= 5 else {})
               for number, (title, content) in steps(ERRANDS)]
    store = {"desc": columns("refresh_time_#", [9, 12, 18, 21]),
             "costs": [fields("restore_item_currency_type restore_item_cost_id restore_item_cost_amount",
                              it.REFRESH_TOKEN(1))]}
    return {"ibusy_config": [{
        "info": PERIOD | {"day_max_huoyue": 200} | unclaimed_mail("Chúa Công Bận Rộn"),
        "level_exp": [{"exp": 80 + 20 * level} for level in range(1, 40)] + [{"exp": 999999}],
        "event_pool": errands,
        "pinzhi_pool": [{"huoyue": 5 + 5 * star, "score": 20 * star, "item_num": 15 * star, "exp": 30 * star}
                        for star in range(1, 6)],
        "change_cost": [{"cost": cost} for cost in (0, 10, 20, 50)],
        "level_reward": [{"level": 5 * step} | bonus(*prizes(step, 3, it.OFFICIAL_SILVER(100 * step)))
                         for step in range(1, 9)],
        "score_rank_reward": [{"begin": best, "finish": worst} | bonus(*prizes(14 - 2 * step))
                              for step, (best, worst) in steps(RANK_BANDS)],
        "charactor_add": [{"add_percent": 5 * level} for level in range(1, 6)],
        "level_add": [{"add_percent": level - 1} for level in range(1, 41)],
        "data": store}]}


def celebration_day(day):
    charm = it.WISH_CHARM
    tasks = [("Đăng nhập nhận quà", 1, 0)] + [(title.format(amount // 3), amount // 3, jump)
                                              for _, _, amount, title, jump in (TASKS * 2)[day:day + 3]]
    exchanges = [(DRAW_PRIZES[day + 1], [DIAMOND(300), LANTERN(5)], 1, 7), (charm(5), [DIAMOND(100)], 5, 10),
                 (DRAW_PRIZES[day + 8], [it.GOLD(30000)], 2, 10)]
    return {"fuli": {1000 * day + step: {"desc": title, "target_amount": amount, "jump": jump, "params": 0}
                     | reward(*prizes(step, 3, charm(2 * step))) for step, (title, amount, jump) in steps(tasks)},
            "duihuan": {1000 * day + step: columns("des_type_# des_id_# des_amount_#", [goods])
                        | columns("source_type_# source_id_# source_amount_#", price)
                        | {"max_count": limit, "discount": discount}
                        for step, (goods, price, limit, discount) in steps(exchanges)}}


@table
def xuyuanqingdian_xml():
    boxes = [{"score": 50 * step} | reward(*prizes(step, 3, DRAW_PRIZES[8 - step])) for step in range(1, 9)]
    sources = [("Cầu nguyện 1 lần", 10, 106), ("Chiêu mộ KC 1 lần", 5, 3), ("Mua thể lực 1 lần", 5, 37),
               ("Thắng Đấu Trường 1 lần", 2, 71)]
    return {"activity_config": {
        "info": rolling(4, days_gone=2),
        "daily_task": [celebration_day(day) for day in range(1, 8)],
        "xuyuanshu": [fields("reward_type reward_id reward_amount", prize) | {"source_amount": 40 - 5 * number,
                                                                                "get_time": 600 * (number + 1)}
                      for number, prize in enumerate(DRAW_PRIZES[:7])],
        "scorebox": boxes, "bigbox": boxes[1::2],
        "task_score": [{"desc": desc, "score": score, "jump": jump, "params": 0} for desc, score, jump in sources]}}
