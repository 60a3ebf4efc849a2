#include "base/item_type.h"
#include "features/retired/catalogue.h"
#include "features/retired/openers.h"
#include "features/retired/templates/templates.h"
#include "player/base.h"
#include "player/items.h"
#include "rules/activity_pages.h"
#include "tables/activity/catalogue.h"
#include "tables/items.h"

namespace {

// A copy of the screen skeleton, as a new screen starts: one tab over a page with both kinds of list.
class TemplateShowcase : public ZEKTpClassBase, public ListProParent {
public:
    TemplateShowcase() {
        closeOnTap("center.btn_close");
        tabs_.m_TpPageBtn.emplace(buttonAt("center.tab"), tabs_, 0);
        tabs_.OnComponentCompelete();
        tabs_.OnTableBtnClick(0);
        list_.UpdateZEKTpList(qxdata::Items().getItems(ITEM_EXCHANGE));
        if (const int activityId = GetActivityID()) {
            const auto items = getLuckDrawItems(activityId);
            listPro_.UpdateZEKTpListPro(items ? itemsOf(*items) : ItemTriples{});
        }
    }

    // The lucky draw among the running activities.
    int GetActivityID() const override {
        for (const int id : qxdata::Base().getVecActivityIds().activity_list) {
            if (getActivityClientNameByID(id) == "ActivityLuckDraw") return id;
        }
        return 0;
    }

private:
    ZEKTpPageTable tabs_{at("center.page")};
    ZEKTpList list_{at("center.page.list")};
    ZEKTpListPro listPro_{at("center.page.list_pro"), *this};
};

}  // namespace

Node* openTemplates(RetiredStage& stage) {
    auto* screen = make<TemplateShowcase>();
    screen->show(&stage);
    return screen;
}
