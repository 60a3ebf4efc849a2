#pragma once

// The bottom menu's entries in their order: the row from the left, then the column from below.
enum class MenuEntry {
    Strengthen = 1,
    Hero,
    Package,
    Task,
    Shop,
    Call,
    Guild,
    Home,
    Challenge,
    Playing,
    Holiday,
    Merge
};

// What an entry should show. Only the first that applies is drawn.
struct MenuBadge {
    bool isNew = false;
    bool isRed = false;
    int count = 0;  // in green
};

// Whether the entry's feature is locked is the menu's concern.
MenuBadge badgeOf(MenuEntry entry);
