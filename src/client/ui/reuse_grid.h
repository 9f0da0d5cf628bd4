// A list of any length shown through a small pool of cells, enough to cover the window and two lines more; a shorter
// list makes only the cells of its records. While the player scrolls, each cell that leaves the window moves to the
// line that enters it and shows that line's record, so a list of ten thousand costs what one of ten does. Vertical
// lists of one or more columns and horizontal lists of one row; cells hang right and down from the grid's origin.
#pragma once

#include <functional>
#include <vector>

#include "client/ui/reuse_scroll_view.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/template.h"

namespace corvane {

class UIReuseGrid : public Component {
public:
    using Func = std::function<Ref<Object>()>;
    using Comparison = std::function<bool(const ReuseCellRecord&, const ReuseCellRecord&)>;
    static void Describe(Binder<UIReuseGrid>& b);

    Ref<UIReuseScrollView> m_ReuseScrollView;
    Shared<Template> m_ScrollViewPrefab;
    int m_cellWidth = 0;
    int m_cellHeight = 0;
    bool m_InitCreateData = false;
    int m_Column = 1;
    // The order of every full refresh; none keeps the list's order.
    Comparison onCustomSort;

    // Makes the pool once; `create` makes a cell object, else the cell template is used.
    void InitData(Func create = nullptr);
    bool IsInit() const { return _initialised; }
    void AddItem(ReuseCellRecord record, bool update);
    void InsertItem(int index, ReuseCellRecord record, bool update);
    void RemoveItem(const ReuseCellRecord& record, bool update);
    void RemoveItem(int index, bool update);
    void ClearItem(bool update);
    void ChangeItem(std::vector<ReuseCellRecord> records) { _records = std::move(records); }
    // Hides every cell.
    void ActiveInit();
    // Empties the list and destroys the pool, so that InitData builds a new one.
    void RemoveCellAll();
    void UpdateAllCellData();
    void UpdateCellData(int index);
    void UpdateCellData(int index, ReuseCellRecord record);
    // Scrolls so that record `index` stands at the start of the window.
    void SetPostion(int index);

    ReuseCellRecord GetCellData(int index) const;
    const std::vector<ReuseCellRecord>& GetCellData() const { return _records; }
    int MaxCellData() const { return static_cast<int>(_records.size()); }
    const Refs<UIReuseScrollViewCell>& CellListData() const { return _cells; }
    int MaxCellList() const { return static_cast<int>(_cells.size()); }
    int MaxLine() const { return _maxLine; }
    // A full refresh at the next late update, however often it is asked for in a frame.
    void SetRepositionNow() { _reposition = true; }
    // The next requested refresh leaves the scroll position where it is.
    void SetNotRestrict() { _notRestrict = true; }

    void OnCreate() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool IsVertical() const;
    int Columns() const { return IsVertical() ? std::max(1, m_Column) : 1; }
    float CellSize() const;
    // How far the content has moved along the list from where it started.
    float ScrollOffset() const;
    // Lines that fit the window, plus two; the pool grows to hold them, or the records where they are fewer.
    void Repostion();
    void GrowPool();
    void SetContentBounds(int lines, bool restrict);
    void Place(bool scroll, bool full);
    // Shows `record` in the cell of pool slot `slot` at (column, line), binding it only when it shows another line.
    void PlaceCell(int slot, int record, int column, int line, bool full);
    void HideCell(int slot);

    Func _create;
    Refs<UIReuseScrollViewCell> _cells;
    // The record each pool slot shows, -1 for none.
    std::vector<int> _bound;
    std::vector<ReuseCellRecord> _records;
    Ref<UIReuseScrollView> _scrollView;
    Vec2 _scrollOrigin{0};
    int _maxLine = 0;
    // The lines the pool's slots were mapped by when it last grew.
    int _poolLines = 0;
    bool _initialised = false;
    float _lastPos = -1;
    bool _reposition = false;
    bool _notRestrict = false;
};

}  // namespace corvane
