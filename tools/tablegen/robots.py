"""Robot line-ups, and the column forms that the competitive modes share."""
import random

import roster
from table import columns

MAIL_SENDER = "Tiểu Kiều"
EVERY_DAY = dict(duration_second=57599, **columns("start_week_day_# start_hour_#", [(day, 1) for day in range(1, 8)]))


def bonus(*triples):
    return columns("bonus_item_type_# bonus_item_id_# bonus_item_num_#", triples)


def factors(value):
    return dict.fromkeys(("fhp", "fatk", "fdef", "fcri"), round(value, 2))


def costs(prices):
    return [dict(cost=price) for price in prices]


def brackets(last_ranks):
    """brackets([1, 3, 10]) gives the ranks 1 to 1, 2 to 3 and 4 to 10."""
    return [dict(min=before + 1, max=last) for before, last in zip([0, *last_ranks], last_ranks)]


def team_of(leader, seed):
    """The leader and four of the same faction, so that every kind of hero is there."""
    dice = random.Random(seed)
    team = [leader]
    kinds = [roster.ATTACK, roster.DEFENCE, roster.SUPPORT, roster.ATTACK, roster.DEFENCE]
    kinds.remove(leader.kind)
    for kind in kinds:
        pool = [hero for hero in roster.RECRUITS if (hero.faction, hero.kind) == (leader.faction, kind)]
        team.append(dice.choice([hero for hero in pool if hero not in team]))
    return team


def robot(leader, level, power, name=None, team_level=None):
    color, star = min(20, 1 + level // 7), min(7, 1 + level // 18)
    heroes = [(hero.id, level, color, star, level) for hero in team_of(leader, power)]
    return dict(name=name or leader.name, avatar_id=10000 + leader.id, avatar_border=20001,
                team_level=team_level or level, fight_power=power,
                **columns("card_id_# card_level_# card_color_# card_star_# skill_level_#", heroes))


def leaders(names):
    return [roster.named(name) for name in names.split(", ")]
