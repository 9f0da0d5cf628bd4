// A frame of scrolling through a reusable list costs the same whatever its length: 100 records or 10,000, the pool
// is the window's lines and two more, and a step of less than a line binds one cell.
#include <benchmark/benchmark.h>

#include "client/ui/reuse_grid.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/graphics/draw_order.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {
namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kCellHeight = 110;
// Shows 880 / 110 = 8 lines at once. The travel below is 9900 - 880 = 9020, short of the 10,120 at
// which a list of 100 records ends, so the shorter list is never scrolled past its end.
constexpr float kWindow = 880;
// The same stretch of list is scrolled through at both lengths.
constexpr float kTravel = 90 * kCellHeight - kWindow;

struct ListRow : IReuseCellData {
    std::string name;
    int power = 0;
};

class RecordCell : public UIReuseScrollViewCell {
public:
    // Set by MakeCell as it builds the cell, and needed before the first record is bound.
    Ref<Label> name, power;

protected:
    void UpdateData(const ReuseCellRecord& record) override {
        // The cast is unchecked, so every record added to this grid must be a ListRow.
        const auto& row = static_cast<const ListRow&>(*record);
        name->SetText(row.name);
        power->SetText(std::to_string(row.power));
    }
};

// Handed to the grid as its way of making cells. It leaves the labels without text, which
// UpdateData fills in from a record.
Ref<Object> MakeCell(const Ref<Object>& grid) {
    const Ref<Object> cell = Object::Create("row", grid);
    cell->Add<Image>()->SetSize({860, kCellHeight - 10});
    const Ref<RecordCell> view = cell->Add<RecordCell>();
    view->name = Object::Create("name", cell)->Add<Label>();
    view->power = Object::Create("power", cell)->Add<Label>();
    view->power->GetObject()->SetLocalPosition({300, 0, 0});
    return cell;
}

void ScrollList(benchmark::State& state) {
    const Ref<UIRoot> root = UIRoot::Create();
    const Ref<Object> list = Object::Create("list", root->GetObject());
    Panel& panel = *list->Add<Panel>();
    panel.Clip = Clipping::Soft;
    panel.ClipSize = {900, kWindow};
    panel.Softness = {0, 16};
    const Ref<UIReuseScrollView> view = list->Add<UIReuseScrollView>();
    const Ref<Object> gridObject = Object::Create("grid", list);
    // Half the window's height above the list's origin.
    gridObject->SetLocalPosition({0, kWindow / 2, 0});
    const Ref<UIReuseGrid> grid = gridObject->Add<UIReuseGrid>();
    grid->m_cellWidth = 900;
    grid->m_cellHeight = kCellHeight;
    grid->m_ReuseScrollView = view;
    grid->InitData([gridObject] { return MakeCell(gridObject); });
    for (int i = 0; i < state.range(0); ++i) {
        auto record = std::make_shared<ListRow>();
        record->name = "Squad member [ffcc00]" + std::to_string(i);
        record->power = 1000 + i * 37;
        grid->AddItem(std::move(record), false);
    }
    // Called once after the last record is in, so filling the list does not repeat it for each of
    // 10,000 records.
    grid->UpdateAllCellData();
    DrawList drawn;
    // Takes the first frame out of the measured time.
    Engine::Step(kFrame);
    float direction = 1;
    for (auto _ : state) {
        const float top = view->GetObject()->LocalPosition().y;
        // Turns only when moving away from the stretch, so a list still past the limit after a
        // turn keeps coming back.
        if ((top > kTravel && direction > 0) || (top < 0 && direction < 0)) direction = -direction;
        // At 23 a frame, a line of 110 goes by in about 4.8 frames, so the time is an average over
        // frames that cross a line and frames that do not.
        view->MoveRelative({0, 23 * direction});
        Engine::Step(kFrame);
        CollectView(*root->GetCamera(), drawn);
    }
    // Reports the grid's cells beside the time, so that both lengths can be compared on this too.
    state.counters["cells"] = grid->MaxCellList();
    Engine::Reset();
}

BENCHMARK(ScrollList)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvane
