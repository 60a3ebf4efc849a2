#include "engine/widgets/list_view.h"
#include "player/events/open_activities.h"
#include "routes/city.h"
#include "routes/festival.h"
#include "ui/color_text.h"
#include "ui/layout_paths.h"
#include "ui/screen.h"
#include "ui/ui_manager.h"

namespace {

constexpr double DESCRIPTION_FONT = 20;
constexpr double DESCRIPTION_WIDTH = 305;

// The festival of type 2 has only this: its title and what it brings.
class TopicPosterSecond : public Screen {
public:
    TopicPosterSecond() : Screen(common::res::topic_poster_second, {.name = "topic_poster_second"}) {
        at("panel_center.itemText")->setVisible(false);
        // A touch anywhere closes it, on the poster as beside it; its words still scroll under a drag.
        for (const char* touched : {"meskClose", "panel_center", "panel_center.ListView", "cover"})
            onTap(touched, [this] { close(); });
    }

    // False when the festival of that type is over, and the popup closed.
    bool initUI() {
        const OpenTopic open = checkTopicActivity();
        if (open.type != TopicType::Poster) {
            close();
            return false;
        }
        textAt("panel_center.title_name")->setString(open.topic->desc.title);
        // Its height follows the text, so that no line is cut off.
        auto* description =
            createColorText(open.topic->poster.desc, DESCRIPTION_FONT, {DESCRIPTION_WIDTH, 0}, Color::rgb(0x512f1e));
        description->setName("description");
        description->setAnchorPoint(0, 1);
        at<ListView>("panel_center.ListView")->pushBackCustomItem(description);
        return true;
    }

    void close() override {
        Screen::close();
        routes::city::updateWhenShow();
    }
};

}  // namespace

namespace routes::festival {

void openTopicPoster() {
    auto* poster = make<TopicPosterSecond>();
    poster->show(helper::UIManager::getScene());
    poster->initUI();
}

}  // namespace routes::festival
