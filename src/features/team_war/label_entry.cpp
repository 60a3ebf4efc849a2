/*
 * Ties an edit box to the label beneath it, so that the two take turns being visible.
 */
#include "features/team_war/label_entry.h"

#include "engine/widgets/edit_box.h"
#include "engine/widgets/text.h"

namespace {

constexpr int OPACITY_WHILE_TYPING = 200;

}  // namespace

void typeIntoLabel(EditBox& box, Text& label) {
    box.setOpacity(0);
    box.onEdit([box = weak(&box), label = weak(&label)](EditEvent event) {
        // Either widget may have been destroyed before a late edit event.
        if (!box || !label) return;
        if (event == EditEvent::Began) {
            label->setVisible(false);
            box->setOpacity(OPACITY_WHILE_TYPING);
        }
        if (event != EditEvent::Ended) return;
        // The entry has to be copied to the label before the box is emptied for the next one.
        if (!box->getText().empty()) label->setString(box->getText());
        box->setText("");
        box->setOpacity(0);
        label->setVisible(true);
    });
}
