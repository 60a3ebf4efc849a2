/*
 * Computes training caps and the gains of the mystery levels, and serves the training tables. Rows
 * shared between heroes are filled in after decoding, so the calculations can read each hero's own
 * lists.
 */
#include "tables/hero_training.h"

#include <algorithm>

#include "tables/mode_rows.h"
#include "tables/read_area.h"
#include "tables/shared_rows.h"

void tables::readHeroTrainingTables(TableSet& set) { readArea<HeroTrainingTables>(set); }
const HeroTrainingTables& heroTrainingTables() { return tables::area<HeroTrainingTables>(); }

void HeroTrainingTables::afterDecode() {
    // Done over the whole map, since a hero's `like` refers to another hero's entry.
    tables::fillSharedRows("hero_mystery_xml", hero_mystery_xml.mystery_data, &HeroMystery::final);
}

double HeroTrainDesc::cap(int code, int level, int star) const {
    // With a maximum of 100, ratios of 0.01 and 0.1, level 50 and star 5, the cap is 100 * (0.5 +
    // 0.5) = 100.
    return attr_max.of(code) * (level * level_ratio + star * star_ratio);
}

void FinalMysteryLevel::afterDecode() { dropEmptySlots(cost_items); }

std::span<const FinalMysteryStep> HeroMystery::stepsReached(int branchNumber, int finalLevel) const {
    const std::span steps = branch(branchNumber);
    // Level 11 gives (11 - 1) / 5 = 2 steps, while levels 1 to 5 give none. The clamp matters
    // because first() must not be asked for more steps than the span holds.
    return steps.first(std::clamp<int>((finalLevel - 1) / MYSTERY_LEVELS_PER_STEP, 0, std::ssize(steps)));
}

MainAttrs HeroMystery::finalGains(int finalLevel) const {
    MainAttrs gains;
    // Row 0 belongs to level 1, so level 3 adds rows 0 to 2. Levels past the last row add nothing.
    for (int i = 0; i < finalLevel && i < std::ssize(final); ++i) gains.AddDataAttr(final[i].add);
    return gains;
}

const HeroTrainConfig& get_hero_train_data() { return heroTrainingTables().hero_train_xml.hero_train_config; }

Record<HeroMystery> getHeroMysteryData(int heroid) {
    return lookup(heroTrainingTables().hero_mystery_xml.mystery_data, heroid);
}
