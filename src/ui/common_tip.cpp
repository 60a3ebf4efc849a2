#include "ui/common_tip.h"

#include <deque>
#include <limits>
#include <tuple>

#include "engine/audit.h"
#include "engine/sprite.h"
#include "ui/anchoring.h"
#include "ui/color_text.h"
#include "ui/layers.h"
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
        if (shown_.size() < MOST_SHOWN) return reveal(tip);
        if (waiting_.size() == MOST_WAITING) takeOldest(waiting_)->removeFromParent();
        waiting_.push_back(tip);
    }

private:
    void onFrame(double /*seconds*/) override {
        if (!shown_.empty()) keepClear();
    }

    // The tips rise from their usual place, unless words or controls of the screen lie there: then the whole column
    // moves up or down to the nearest place where it covers none of them, or, on a screen full of them, the least.
    void keepClear() {
        const Scene* scene = director::runningScene();
        if (!scene) return;
        const std::vector<Rect> content = readableBoxes(*scene);
        const Rect window = director::visibleRect();
        const double scale = area_->toWorld().apply(Rect{0, 0, 1, 1}).height;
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

    void end(Node* tip) {
        std::erase(shown_, tip);
        tip->removeFromParent();
        if (!waiting_.empty()) reveal(takeOldest(waiting_));
    }

    Node* area_ = getCenterNode();
    Node* column_ = make<Node>();
    std::deque<Node*> shown_, waiting_;  // oldest first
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
