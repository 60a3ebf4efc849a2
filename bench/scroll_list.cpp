#include <benchmark/benchmark.h>

#include <cmath>

#include "base/state.h"
#include "engine/director.h"
#include "engine/draw_list.h"
#include "engine/widgets/image_view.h"
#include "engine/widgets/text.h"
#include "ui/grid_list.h"

namespace {

struct CountCell : ImageView {
    using Row = int;
    CountCell() : ImageView("theme/frame_blue") {}
    void UpdateItem(int number) { count->setString(number); }

    Text* count = add<Text>();
};

// One frame's update and draw list while a grid of that many rows scrolls.
void scroll_list(benchmark::State& run) {
    auto* scene = make<Scene>();
    director::replaceScene(scene);
    auto* list = addGridList<CountCell>(scene, {.cell = {110, 110}, .lanes = 8});
    std::vector<int> numbers(run.range(0) * 8);
    // The same 400 labels at any length: drawing a text for the first time is no cost of the list.
    for (int index = 0; int& number : numbers) number = index++ % 400;
    list->UpdateList(numbers);
    const double travel = list->GetListHeight() - list->getContentSize().height;
    double scrolled = 0;
    for (auto _ : run) {
        scrolled = std::fmod(scrolled + 15, travel);
        list->jumpToPercentVertical(100 * scrolled / travel);
        director::step(1.0 / 60);
        benchmark::DoNotOptimize(director::draw());
    }
    destroyAllState();
}

}  // namespace

BENCHMARK(scroll_list)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);
