/*
 * Builds the picture paths of amulets from table rows and draws an owned amulet on an icon with
 * its tip attached.
 */
#include "widgets/amulet_icon.h"

#include <fmt/format.h>

#include "engine/widgets/image_view.h"
#include "tables/amulets.h"
#include "tables/heroes.h"
#include "widgets/amulet_tip.h"

std::string amuletFrame(int grade) {
    const auto row = lookup(getAmuletData().amulet_grade, grade);
    // A grade without a row takes colour 1, and a colour without a frame row leaves the name
    // empty, which gives "images/HeadIcon/.png".
    const auto frame = card_frame_xml_data(row ? row->color : 1);
    return fmt::format("images/HeadIcon/{}.png", frame ? frame->face_frame : "");
}

std::string amuletIcon(const OwnedAmulet& amulet) {
    const auto record = getAmuletData().record(amulet.m_iAmuletID, amulet.m_iGradeID);
    return fmt::format("images/item/{}.png", record ? record->info.icon : "");
}

void drawAmulet(ImageView& icon, Widget& touch, const OwnedAmulet& amulet, std::function<void(std::int64_t)> onTap) {
    icon.setImage(amuletIcon(amulet));
    showAmuletTip(&touch, amulet.m_iUniqueID, std::move(onTap));
}
