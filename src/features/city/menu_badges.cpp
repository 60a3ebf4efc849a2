#include "features/city/menu_badges.h"

#include "routes/tasks.h"

MenuBadge badgeOf(MenuEntry entry) {
    if (entry != MenuEntry::Task) return {};
    return {.isRed = routes::tasks::getTaskCount() > 0, .count = routes::tasks::getDoingTaskCount()};
}
