/*
 * Shows a single input field and hands the typed gift code to the host app together with the
 * player's uin. The answer comes back as a string from the same call, so there is no reply handler
 * and no state beyond the field itself.
 */
#include "features/activity/panel_factory.h"
#include "host/native_functions.h"
#include "player/base.h"
#include "ui/dialog.h"
#include "ui/layout_paths.h"

namespace {

constexpr Size FIELD{280, 45};
// With the anchor at the left middle, this is the middle of the field's left edge: the field spans
// x 233 to 513.
constexpr Vec2 FIELD_LEFT_MIDDLE{233, 180};
constexpr int LONGEST_CODE = 18;

// The code without the blanks typed before it; empty when nothing else was typed.
std::string codeOf(std::string_view typed) {
    // Only leading blanks are cut: "  AB C " becomes "AB C ".
    const std::size_t first = typed.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : std::string(typed.substr(first));
}

// A gift code handed to the host app's redemption, which answers at once.
class ActivityRedeem : public ActivityPanel {
public:
    ActivityRedeem() : ActivityPanel(common::res::actitity_node_redeem_csb) {
        auto* field = add<EditBox>(FIELD);
        field->setName("editbox");
        field->setAnchorPoint({0, 0.5});
        field->setPosition(FIELD_LEFT_MIDDLE);
        field->setFontSize(24);
        field->setFontColor(Color::rgb(0xffffff));
        field->setPlaceHolder("Nhấp nhập giftcode");
        field->setMaxLength(LONGEST_CODE);
        field->setCapitalizesWords(true);
        field_ = weak(field);
        onTap("btn_ok", [this] { redeem(); });
    }

private:
    void redeem() {
        const std::string code = codeOf(field_->getText());
        if (code.empty()) return;
        const std::string answer = NativeFunctions().requestReddeem(std::to_string(qxdata::Base().getUin()), code);
        // "200" ends without a dialog and "0" has a text of the client's own; whatever else comes
        // back is shown as it is.
        if (answer == "200") return;
        helper::Dialog::ShowSingle(answer == "0" ? textByKey("redeem_tip_0") : answer);
    }

    Weak<EditBox> field_;
};

}  // namespace

ActivityPanel* makeRedeemPage() { return make<ActivityRedeem>(); }
