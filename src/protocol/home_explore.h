#pragma once

#include "protocol/commands.h"
#include "protocol/wire.h"

// Sends a team of up to four heroes, in the order they joined it, to an expedition site.
struct HomeExploreTeam {
    static constexpr Command command = HOME_EXPLORE_TEAM;
    int site = 0;
    std::vector<int> heroes;
    FIELDS(site, heroes)

    struct Reply {
        FIELDS()
    };
};

// Opens the chest of a site whose team is back.
struct HomeExploreGetAward {
    static constexpr Command command = HOME_EXPLORE_GET_AWARD;
    int site = 0;
    FIELDS(site)

    struct Reply {
        int site = 0;
        ItemTriples awards;
        FIELDS(site, awards)
    };
};
