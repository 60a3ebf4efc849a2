/*
 * Gives out references into `state`, so that callers read and set the flags and the server's day
 * values in place.
 */
#include "base/globals.h"

#include "base/state.h"

namespace {

struct ServerDays {
    int openDay = 0;
    int refreshHour = 0;
};

}  // namespace

common::FeatureFlags& common::config() { return state<FeatureFlags>(); }
int& g_open_sever_day() { return state<ServerDays>().openDay; }
int& g_refresh_day_hour() { return state<ServerDays>().refreshHour; }
