#pragma once

#include <optional>

#include "features/activity/panel.h"

// How an entry of the hub looks in its list and where it stands.
struct EntryLook {
    std::string image;
    std::string label;
    int order = 0;  // higher comes first
};

// What the first top-up page offers: the first top-up itself, then one of two packs from their level on.
enum class FirstPayOffer { FirstTopUp, DivineWeapon, Mystery, None };
FirstPayOffer firstPayOffer();

// The hub's entries in list order: the open activities and the client's own pages whose rules hold.
std::vector<EntryId> buildEntryList();
// Inserts each page before the entries of its order or lower, keeping the order of the others.
void insertByOrder(std::vector<EntryId>& entries, const EntryId& page, int order);

EntryLook lookOfEntry(const EntryId& id);
// The class of the panel that shows the entry; empty for an activity whose type has none.
std::string panelClassOf(const EntryId& id);
