/*
 * Fills the fashion area from a table set and hands out references into it. Fashions are found by
 * place in a list, fashion items by key in a map.
 */
#include "tables/fashions.h"

#include "tables/read_area.h"

void tables::readFashionTables(TableSet& set) { readArea<FashionTables>(set); }
const FashionTables& fashionTables() { return tables::area<FashionTables>(); }

const std::vector<FashionRow>& getFashionData() { return fashionTables().fashion_xml.root.fashion; }
const std::vector<FashionRow>& get_all_fashion() { return getFashionData(); }
// Moving a row in the list changes which fashion an id names.
Record<FashionRow> get_fashion_info(int id) { return atPosition(getFashionData(), id); }
Record<FashionItem> get_fashion_item(int id) { return lookup(fashionTables().fashion_xml.root.item, id); }
