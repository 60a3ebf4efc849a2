#include "player/base.h"
#include "routes/pay.h"
#include "ui/screen.h"
#include "ui/ui_manager.h"

namespace {

// The posters of the events running for the player, the last open one first; each tap shows the one before.
class PosterView : public Screen {
public:
    PosterView() : Screen("ui_main/Poster/Poster"), mPicNum(std::ssize(qxdata::Base().getPosterInfo().pics)) {
        onTap(
            "center.btn_close", [this] { onClickOk(); }, feedback::effectOnly);
        onTap(
            "center.bg", [this] { onClickOk(); }, feedback::none);
        showPicture();
    }

    void onClickOk() {
        if (--mPicNum <= 0) return close();
        showPicture();
    }

private:
    void showPicture() {
        const std::string& name = qxdata::Base().getPosterInfo().pics.at(mPicNum - 1);
        imageAt("center.pic.picture")->setImage("images/Poster/" + name + ".png");
    }

    std::ptrdiff_t mPicNum;
};

}  // namespace

void routes::pay::showPoster() {
    if (!qxdata::Base().getPosterInfo().pics.empty()) openScreen<PosterView>();
}

void routes::pay::closePoster() { closeScreen<PosterView>(); }
