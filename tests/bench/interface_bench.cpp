// What a screen of the interface costs each frame at 1280x720: a list of two hundred rows, each a framed button
// with a caption and a number, standing still or scrolling.
#include <benchmark/benchmark.h>

#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/draw_order.h"
#include "platform/engine/graphics/draw_stats.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kRows = 200;
constexpr float kRowHeight = 110;

Ref<ScrollView> MakeList(const Ref<UIRoot>& root) {
    const Ref<Object> list = Object::Create("list", root->GetObject());
    Panel& panel = *list->Add<Panel>();
    panel.Clip = Clipping::Soft;
    // At 110 a row, the window of 880 is eight rows high, while all 200 rows exist as objects.
    panel.ClipSize = {900, 880};
    panel.Softness = {0, 16};
    for (int row = 0; row < kRows; ++row) {
        const Ref<Object> cell = Object::Create("row", list);
        // Rows go downwards from 380: row 1 is at 270, and row 199 at -21510.
        cell->SetLocalPosition({0, 380 - kRowHeight * row, 0});
        cell->Add<Image>()->SetSize({860, kRowHeight - 10});
        cell->Add<Button>();
        const Ref<Label> name = Object::Create("name", cell)->Add<Label>();
        name->SetText("Squad member [ffcc00]" + std::to_string(row));
        name->SetDepth(1);
        const Ref<Label> power = Object::Create("power", cell)->Add<Label>();
        power->SetText(std::to_string(1000 + row * 37));
        power->GetObject()->SetLocalPosition({300, 0, 0});
        power->SetDepth(1);
    }
    return list->Add<ScrollView>();
}

// Both benchmarks run this same loop over the same list; only the move before each step sets them
// apart.
void RunList(benchmark::State& state, bool scrolling) {
    const Ref<UIRoot> root = UIRoot::Create();
    const Ref<ScrollView> view = MakeList(root);
    DrawList list;
    Engine::Step(kFrame);
    CollectView(*root->GetCamera(), list);
    // The first step and collection above build the list's meshes. Clearing the totals after them
    // keeps that work out of the rebuilds a frame.
    DrawStats::Totals() = {};
    float direction = 1;
    for (auto _ : state) {
        if (scrolling) {
            const float top = view->GetObject()->LocalPosition().y;
            // Turns round above 200 * 110 - 900 = 21100 and below 0. The test of the direction
            // matters because the list is still past the limit until the next move: without it, a
            // list that has not yet come back would turn again. From 0, at 23 a frame, the first
            // turn comes after 918 moves.
            if ((top > kRows * kRowHeight - 900 && direction > 0) || (top < 0 && direction < 0)) direction = -direction;
            view->MoveRelative({0, 23 * direction});
        }
        Engine::Step(kFrame);
        CollectView(*root->GetCamera(), list);
    }
    // Draw calls and quads describe the last frame collected, at four vertices a quad, while the
    // rebuilds are averaged over the iterations.
    state.counters["draw calls"] = static_cast<double>(list.BatchCount());
    state.counters["quads"] = static_cast<double>(list.Vertices().size() / 4);
    state.counters["rebuilds a frame"] = static_cast<double>(DrawStats::Totals().MeshRebuilds) / state.iterations();
    Engine::Reset();
}

void InterfaceListStill(benchmark::State& state) {
    RunList(state, false);
}

void InterfaceListScrolling(benchmark::State& state) {
    RunList(state, true);
}

BENCHMARK(InterfaceListStill)->Unit(benchmark::kMillisecond);
BENCHMARK(InterfaceListScrolling)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
