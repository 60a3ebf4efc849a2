#include "engine/audit/picture_looks.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Pairs as a player sees them side by side in a store's grid or a bag.
TEST(PictureLooks, PicturesThatDifferInLittleLookAlikeAndThoseThatDifferInKindDoNot) {
    for (const auto& [one, other, alike] : std::initializer_list<std::tuple<const char*, const char*, bool>>{
             // one armour in two near shades of silver
             {"art/item?glyph=gear/armor?steel=#c8ccd4", "art/item?glyph=gear/armor?steel=#c0c4cc", true},
             // a gem a shade lighter, a sword a shade darker
             {"thing/gem?color=#40a0f0", "thing/gem?color=#60b8ff", true},
             {"art/item?glyph=gear/sword", "art/item?glyph=gear/sword?steel=#a0a8b8", true},
             // one jar that its picture numbers
             {"art/item?glyph=thing/wine&text=x2", "art/item?glyph=thing/wine&text=x5", true},
             {"thing/gem?color=@red", "thing/gem?color=@blue", false},
             {"thing/gem?color=#40a0f0", "thing/gem?color=#3080d0", false},
             // thin shapes of another kind
             {"art/item?glyph=gear/spear", "art/item?glyph=gear/halberd", false},
             {"art/item?glyph=gear/blade", "art/item?glyph=gear/sword", false},
             // one picture in a frame of another quality
             {"images/item/crystal_3", "images/item/crystal_4", false},
             // one thing told apart by the mark in its corner: a material's kind, what a chest holds
             {"images/item/material_jade_3_2", "images/item/material_jade_3_3", false},
             {"images/item/material_amber_1_1", "images/item/material_amber_1_3", false},
             {"images/item/bookchest_4", "images/item/soulchest_4", false},
             {"art/item?glyph=thing/wine&corner=thing/coin", "art/item?glyph=thing/wine&corner=thing/ingot", false},
             // another shape: a plate and a square
             {"art/tag?text=A", "art/item?glyph=thing/gem", false},
         }) {
        const audit::PictureLook &a = audit::lookOf(one), &b = audit::lookOf(other);
        EXPECT_EQ(audit::lookAlike(a, b), alike) << one << " | " << other << " differ in " << audit::unlikeShare(a, b);
    }
}

}  // namespace
