#include "ui/common_tip.h"

#include <deque>
#include <limits>
#include <tuple>

#include "engine/audit.h"
#include "engine/sprite.h"
#include "ui/anchoring.h"
#include "ui/color_text.h"
#include "ui/layers.h"
#include "ui/notice_place.h"
#include "ui/small_effects.h"

namespace helper::CommonTip {
namespace {

constexpr double FONT_SIZE = 23;
constexpr double HOLD_SECONDS = 0.8, FADE_SECONDS = 0.5;
constexpr double RISE = FONT_SIZE + 5, RISE_SECONDS = 0.1;
constexpr std::size_t MOST_SHOWN = 11, MOST_WAITING = 22;
constexpr Vec2 START{480, 388};
constexpr double SHIFT_STEP = 8, CLEARANCE = 4;  // design points

// The ground grows with a long text, since its ends fade out.
Node* makeTip(std::string_view markup, Color baseColor) {
    constexpr double groundScale = 0.88, groundPerTextWidth = 1.6, widestText = 940;
    auto* tip = make<Node>();
    auto* ground = tip->add<Sprite>("ui_main/common_15.png");
    auto* text = tip->add<ColorText>();
    text->setBaseColor(baseColor);
    text->setFontSize(FONT_SIZE);
    text->setBold(true);
    text->setBackdrop(Backdrop::Art);
    text->setMaxWidth(widestText);
    text->setString(markup);
    const Size natural = ground->getContentSize();
    ground->setContentSize(std::max(natural.width, text->getSize().width * groundPerTextWidth), natural.height);
    ground->setScale(groundScale);
    return tip;
}

class TipLayer : public Node {
public:
    TipLayer() {
        setName(std::string(noticeLayerName));
        setStacked(true);
        addChild(area_, 0, "node");
        area_->addChild(column_);
        setFramesEnabled(true);
    }

    void addTip(Node* tip) {
        tip->setPosition(START);
        tip->setVisible(false);
        tip->runAction(commonBang(1.2, 1));
        column_->addChild(tip);
        if (crowded_) return replaceShown(tip);
        if (shown_.size() < MOST_SHOWN) return reveal(tip);
        if (waiting_.size() == MOST_WAITING) takeOldest(waiting_)->removeFromParent();
        waiting_.push_back(tip);
    }

private:
    void onFrame(double /*seconds*/) override {
        if (!shown_.empty()) keepClear();
    }

    // The tips rise from their usual place, unless words, controls or icons of the screen lie there: then the whole
    // column moves to the nearest place where it covers none of them. Where the column fits nowhere, only the newest
    // tip stays, until the screen has room again; where not even that fits, it covers as little as it can.
    void keepClear() {
        const Scene* scene = director::runningScene();
        if (!scene) return;
        const std::vector<Rect> content = readableBoxes(*scene);
        const Rect window = director::visibleRect();
        const double scale = area_->toWorld().apply(Rect{0, 0, 1, 1}).height;
        if (placeClear(content, window, scale)) return;
        if (shown_.size() > 1) {
            crowded_ = true;
            while (shown_.size() > 1) end(shown_.front());
            if (placeClear(content, window, scale)) return;
        }
        placeLeastCovered(content, window, scale);
    }

    // From the usual place, to which the column goes back when the screen clears.
    bool placeClear(const std::vector<Rect>& content, const Rect& window, double scale) {
        const Vec2 away = column_->getPosition() * scale;
        const Rect column = columnBox().inset(-CLEARANCE * scale);
        const Rect home{column.x - away.x, column.y - away.y, column.width, column.height};
        const auto move = clearMove(home, content, window, SHIFT_STEP * scale);
        if (move) column_->setPosition(*move / scale);
        return move.has_value();
    }

    void placeLeastCovered(const std::vector<Rect>& content, const Rect& window, double scale) {
        column_->setPositionX(0);
        const Rect column = columnBox().inset(-CLEARANCE * scale);
        const double current = column_->getPositionY();
        const auto coveredArea = [&](double shift) {
            const Rect moved{column.x, column.y + (shift - current) * scale, column.width, column.height};
            if (!window.contains(moved)) return std::numeric_limits<double>::infinity();
            double covered = 0;
            for (const Rect& box : content) {
                const Rect common = box.intersection(moved);
                if (!common.isEmpty()) covered += common.width * common.height;
            }
            return covered;
        };
        double best = 0, leastCovered = coveredArea(0);
        for (double distance = SHIFT_STEP; leastCovered > 0 && distance < director::designSize.height;
             distance += SHIFT_STEP) {
            for (const double shift : {-distance, distance}) {
                const double covered = coveredArea(shift);
                if (covered < leastCovered) std::tie(best, leastCovered) = std::pair(shift, covered);
            }
        }
        column_->setPositionY(best);
    }

    // The words of the shown tips, each as high as its dark ground.
    Rect columnBox() const {
        Rect box;
        for (const Node* tip : shown_) {
            const Rect ground = tip->children().front()->worldBox();
            const auto* text = static_cast<const Widget*>(tip->children().back());
            const Rect ink = text->toWorld().apply(text->inkBox());
            const Rect seen{ink.x, ground.y, ink.width, ground.height};
            box = box.isEmpty() ? seen : box.united(seen);
        }
        return box;
    }

    static Node* takeOldest(std::deque<Node*>& tips) {
        Node* oldest = tips.front();
        tips.pop_front();
        return oldest;
    }

    void reveal(Node* tip) {
        shown_.push_back(tip);
        tip->setVisible(true);
        tip->runAction(act::sequence(
            {act::delay(HOLD_SECONDS), act::fadeOut(FADE_SECONDS), act::call([this, tip] { end(tip); })}));
        for (Node* each : shown_) each->runAction(act::moveBy(RISE_SECONDS, {0, RISE}));
    }

    // Where there is room for one tip only, the newest takes it.
    void replaceShown(Node* tip) {
        for (Node* shown : std::exchange(shown_, {})) shown->removeFromParent();
        reveal(tip);
    }

    void end(Node* tip) {
        std::erase(shown_, tip);
        tip->removeFromParent();
        if (crowded_ && !shown_.empty()) return;
        if (!waiting_.empty()) return reveal(takeOldest(waiting_));
        crowded_ = false;
    }

    Node* area_ = getCenterNode();
    Node* column_ = make<Node>();
    std::deque<Node*> shown_, waiting_;  // oldest first
    bool crowded_ = false;               // the newest tip alone, since the screen leaves room for no more
};

}  // namespace

void show(std::string_view text, Color baseColor) {
    Scene* scene = director::runningScene();
    if (!scene) return;
    auto* layer = scene->getChildByTag<TipLayer>(COMMON_TIP_TAG);
    if (!layer) {
        layer = make<TipLayer>();
        scene->addChild(layer, AUTO_MISS_TIP_LAYER_ORDER, COMMON_TIP_TAG);
    }
    layer->addTip(makeTip(text, baseColor));
}

void show(std::string_view text, std::string_view baseColor) { show(text, Color::parse(baseColor)); }

}  // namespace helper::CommonTip
