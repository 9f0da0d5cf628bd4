/*
 * Cuts the widget's rectangle into a grid about its centre and remembers the cell size used, which
 * the staleness check compares with the current one.
 */
#include "platform/widgets/controls/shade.h"

#include <cmath>

#include "platform/engine/core/binder.h"

namespace corvane {
namespace {

constexpr float kMostSquares = 4096;

// The lines that cut `from`..`to` into squares of `cell` about `middle`, the two ends included.
std::vector<float> CutsAbout(float from, float to, float middle, float cell) {
    std::vector<float> cuts{from};
    for (float line = middle - std::floor((middle - from) / cell) * cell; line < to; line += cell) {
        // When half the side is a whole number of cells, the first line falls on `from` and would
        // add a strip of no width.
        if (line > from) cuts.push_back(line);
    }
    cuts.push_back(to);
    return cuts;
}

}  // namespace

REGISTER_COMPONENT(Shade);

void Shade::Describe(Binder<Shade>& b) {
    b.Field("cell", &Shade::Cell);
}

void Shade::Fill(Mesh& mesh) {
    _builtCell = Cell;
    mesh.Reset();
    const Rect area = LocalRect();
    if (area.IsEmpty()) return;
    const Vec2 middle = area.Center();
    // Holds the grid to about 64 cells a side: 4000 units keep a Cell of 120, as 4000 / 64 is only
    // 62.5. It also keeps the step above zero, which CutsAbout divides by.
    const float cell = std::max(Cell, std::max(area.Size().x, area.Size().y) / std::sqrt(kMostSquares));
    const std::vector<float> xs = CutsAbout(area.min.x, area.max.x, middle.x, cell);
    const std::vector<float> ys = CutsAbout(area.min.y, area.max.y, middle.y, cell);
    for (size_t row = 0; row + 1 < ys.size(); ++row) {
        for (size_t column = 0; column + 1 < xs.size(); ++column) {
            mesh.AddRect({{xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}});
        }
    }
}

}  // namespace corvane
