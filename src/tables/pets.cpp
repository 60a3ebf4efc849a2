/*
 * Loads the pet tables, completes records that borrow another pet's rows, and looks up pets, items
 * and training levels.
 */
#include "tables/pets.h"

#include "tables/read_area.h"
#include "tables/shared_rows.h"

void tables::readPetTables(TableSet& set) { readArea<PetTables>(set); }
const PetTables& petTables() { return tables::area<PetTables>(); }

void PetTables::afterDecode() {
    // specialtydata is not passed, so `like` never fills it.
    tables::fillSharedRows("pet_xml", pet_xml.pet_data, &PetRecord::stardata, &PetRecord::leveldata,
                           &PetRecord::skilldata);
}

int PetRecord::levelForExp(std::int64_t exp) const {
    // Walks down from the top level: with totals 0, 100 and 250, exp 120 gives 2. An empty table
    // gives 0.
    int level = static_cast<int>(leveldata.size());
    while (level > 0 && leveldata[level - 1].exp_value > exp) --level;
    return level;
}

const std::map<int, PetRecord>& getAllPetData() { return petTables().pet_xml.pet_data; }
Record<PetRecord> getPetDataByID(int id) { return lookup(getAllPetData(), id); }
Record<PetItem> get_pet_item(int id) { return lookup(petTables().pet_item_xml.pet_item, id); }
const std::map<int, PetTrainLevel>& getTrainLevelData() {
    return petTables().xunchong_xml.xunchong_config.level_config;
}
