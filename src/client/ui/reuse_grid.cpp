#include "client/ui/reuse_grid.h"

#include <algorithm>
#include <cmath>

#include "platform/base/format.h"
#include "platform/widgets/core/panel.h"

namespace corvane {

REGISTER_COMPONENT(UIReuseScrollView);
REGISTER_COMPONENT(UIReuseGrid);

void UIReuseGrid::Describe(Binder<UIReuseGrid>& b) {
    b.OPTIONAL(m_ReuseScrollView).OPTIONAL(m_ScrollViewPrefab).OPTIONAL(m_cellWidth).OPTIONAL(m_cellHeight);
    b.OPTIONAL(m_InitCreateData).OPTIONAL(m_Column);
}

void UIReuseGrid::OnCreate() {
    if (m_ReuseScrollView && m_cellWidth != 0 && m_InitCreateData) InitData();
}

bool UIReuseGrid::IsVertical() const {
    return _scrollView->Movement == ScrollMovement::Vertical;
}

float UIReuseGrid::CellSize() const {
    return static_cast<float>(IsVertical() ? m_cellHeight : m_cellWidth);
}

float UIReuseGrid::ScrollOffset() const {
    const Vec2 moved = Vec2(_scrollView->GetObject()->LocalPosition()) - _scrollOrigin;
    // Content dragged up shows later lines of a vertical list; dragged left, of a horizontal one.
    return std::max(IsVertical() ? moved.y : -moved.x, 0.0f);
}

void UIReuseGrid::InitData(Func create) {
    if (IsInit()) return;
    _initialised = true;
    _create = std::move(create);
    _scrollView = m_ReuseScrollView;
    if (const Ref<Object> parent = GetObject()->Parent()) {
        if (const Ref<UIReuseScrollView> above = parent->GetInParent<UIReuseScrollView>()) _scrollView = above;
    }
    Require(_scrollView, "The list {} has no scroll view", GetObject()->Path());
    _scrollOrigin = Vec2(_scrollView->GetObject()->LocalPosition());
    Repostion();
}

void UIReuseGrid::Repostion() {
    const Vec2 window = _scrollView->GetPanel().ClipArea().Size();
    const float extent = IsVertical() ? window.y : window.x;
    _maxLine = static_cast<int>(std::ceil(extent / CellSize())) + 2;
    // A window that has grown since the pool was made gets the cells it now needs, so no line is left without one.
    GrowPool();
}

// The pool holds a cell for every slot that a record can reach: the window's lines and two more, or fewer where
// the list is shorter, for record r stands in slot r while the list fits the pool's lines. A short list makes only
// the cells it shows, and the pool grows as records come.
void UIReuseGrid::GrowPool() {
    const int cells = std::min(_maxLine * Columns(), MaxCellData());
    if (MaxCellList() >= cells) return;
    // Slots map to lines by the count of lines, which may have changed: then every cell shows its record anew.
    if (_poolLines != _maxLine) {
        for (int slot = 0; slot < MaxCellList(); ++slot) HideCell(slot);
    }
    _poolLines = _maxLine;
    while (MaxCellList() < cells) {
        const Ref<Object> object =
            _create ? _create() : (m_ScrollViewPrefab ? m_ScrollViewPrefab->Instantiate(GetObject()) : nullptr);
        Require(object, "The list {} has neither a cell maker nor a cell template", GetObject()->Path());
        object->SetParent(GetObject(), false);
        object->ResetPlacement();
        object->SetName(Format("{0}: {1}", object->Name(), MaxCellList()));
        const Ref<UIReuseScrollViewCell> cell = object->Get<UIReuseScrollViewCell>();
        Require(cell, "The cell {} of the list has no cell component", object->Path());
        object->SetActive(false);
        _cells.push_back(cell);
        _bound.push_back(-1);
    }
}

void UIReuseGrid::HideCell(int slot) {
    _cells.at(slot)->GetObject()->SetActive(false);
    _bound.at(slot) = -1;
}

void UIReuseGrid::AddItem(ReuseCellRecord record, bool update) {
    _records.push_back(std::move(record));
    if (update) UpdateAllCellData();
}

void UIReuseGrid::InsertItem(int index, ReuseCellRecord record, bool update) {
    _records.insert(_records.begin() + std::clamp(index, 0, MaxCellData()), std::move(record));
    if (update) UpdateAllCellData();
}

void UIReuseGrid::RemoveItem(const ReuseCellRecord& record, bool update) {
    if (record) std::erase(_records, record);
    if (!update) return;
    ActiveInit();
    UpdateAllCellData();
}

void UIReuseGrid::RemoveItem(int index, bool update) {
    if (index < 0 || index >= MaxCellData()) return;
    _records.erase(_records.begin() + index);
    if (!update) return;
    ActiveInit();
    UpdateAllCellData();
}

void UIReuseGrid::ClearItem(bool update) {
    _records.clear();
    if (!update) return;
    ActiveInit();
    UpdateAllCellData();
}

void UIReuseGrid::ActiveInit() {
    for (int slot = 0; slot < MaxCellList(); ++slot) HideCell(slot);
}

void UIReuseGrid::RemoveCellAll() {
    if (!IsInit()) return;
    _initialised = false;
    _poolLines = 0;
    _records.clear();
    for (const Ref<UIReuseScrollViewCell>& cell : _cells) Destroy(cell->GetObject());
    _cells.clear();
    _bound.clear();
    _create = nullptr;
}

void UIReuseGrid::UpdateAllCellData() {
    if (!IsInit()) return;
    if (onCustomSort && !_records.empty()) std::ranges::sort(_records, onCustomSort);
    const int lines = IsVertical() ? (MaxCellData() + Columns() - 1) / Columns() : MaxCellData();
    SetContentBounds(lines, Columns() > 1 || !_notRestrict);
    Repostion();
    Place(false, true);
}

void UIReuseGrid::SetContentBounds(int lines, bool restrict) {
    // The grid's origin in the scroll view's space; the cells hang right and down from it.
    const Vec2 origin = Vec2(_scrollView->GetObject()->ToLocal(GetObject()->Position()));
    const float length = static_cast<float>(lines) * CellSize();
    Rect box;
    if (IsVertical()) {
        box = {{origin.x, origin.y - length}, {origin.x + static_cast<float>(m_cellWidth * Columns()), origin.y}};
    } else {
        box = {{origin.x, origin.y - static_cast<float>(m_cellHeight)}, {origin.x + length, origin.y}};
    }
    _scrollView->SetContentBounds(box);
    _scrollView->UpdateScrollBars();
    if (restrict) _scrollView->RestrictWithinBounds(true);
}

void UIReuseGrid::Update() {
    if (!IsInit() || !_scrollView) return;
    const float position = ScrollOffset();
    if (position == _lastPos) return;
    Place(true, std::abs(position - _lastPos) > CellSize());
    _lastPos = position;
}

void UIReuseGrid::LateUpdate() {
    if (_reposition) UpdateAllCellData();
    _reposition = false;
    _notRestrict = false;
}

void UIReuseGrid::Place(bool scroll, bool full) {
    // Records added without a refresh may reach slots that have no cell yet.
    GrowPool();
    if (full) ActiveInit();
    if (!scroll && full) _scrollView->StopScroll();
    const int lines = _maxLine;
    const int columns = Columns();
    const int first = static_cast<int>(std::floor(ScrollOffset() / CellSize()));
    for (int line = first; line < first + lines; ++line) {
        for (int column = 0; column < columns; ++column) {
            const int record = line * columns + column;
            if (record >= MaxCellData()) break;
            PlaceCell((line % lines) * columns + column, record, column, line, full);
        }
    }
    _lastPos = ScrollOffset();
}

void UIReuseGrid::PlaceCell(int slot, int record, int column, int line, bool full) {
    const Ref<UIReuseScrollViewCell>& cell = _cells.at(slot);
    Object& object = *cell->GetObject();
    if (!object.IsActiveSelf()) object.SetActive(true);
    // A cell placed on a line that it does not show yet takes that line's record, wherever it stood before.
    if (full || _bound.at(slot) != record) {
        const ReuseCellRecord& data = _records.at(record);
        data->SetIndex(record);
        cell->Bind(data);
        _bound.at(slot) = record;
    }
    const Vec3 at = IsVertical() ? Vec3(static_cast<float>(m_cellWidth * column), -CellSize() * line, 0)
                                 : Vec3(CellSize() * line, 0, 0);
    object.SetLocalPosition(at);
}

void UIReuseGrid::UpdateCellData(int index) {
    if (index < 0 || index >= MaxCellData()) return;
    UpdateCellData(index, _records.at(index));
}

void UIReuseGrid::UpdateCellData(int index, ReuseCellRecord record) {
    const auto found = std::ranges::find(_bound, index);
    if (found == _bound.end()) return;
    _cells.at(found - _bound.begin())->Bind(std::move(record));
}

void UIReuseGrid::SetPostion(int index) {
    const int count = MaxCellData();
    const int lines = _maxLine;
    Vec2 offset{0};
    if (!IsVertical()) {
        index = std::max(0, std::min(index, count + 1 - lines));
        offset.x = -CellSize() * index;
    } else if (Columns() == 1) {
        offset.y = CellSize() * index;
    } else {
        const int columns = Columns();
        const int rest = count % columns;
        const int lastWindow = rest != 0 ? (lines - 2) * columns + rest : (lines - 1) * columns;
        index = std::max(0, std::min(index, count - lastWindow));
        offset.y = CellSize() * (index / columns);
    }
    _scrollView->StopScroll();
    _scrollView->MoveAbsolute(_scrollOrigin + offset);
    UpdateAllCellData();
}

ReuseCellRecord UIReuseGrid::GetCellData(int index) const {
    if (_records.empty()) return nullptr;
    return _records.at(index);
}

}  // namespace corvane
