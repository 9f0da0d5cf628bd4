// The drag scroll view that carries a reusable list, and the cell view that the list moves through it. The view's
// content box comes from the list, which shows only part of its content at a time; short content keeps to the top and
// left of the window.
#pragma once

#include "client/ui/reuse_cell_data.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/scroll_view.h"

namespace corvane {

class UIReuseScrollView : public ScrollView {
public:
    // A list springs back more gently than the toolkit's views.
    UIReuseScrollView() { SpringStrength = 8; }
};

// The base of every list's cell: it shows the record that the list hands it.
class UIReuseScrollViewCell : public Component {
public:
    // The Index of the record shown; 0 before the first.
    int Index() const { return _record ? _record->Index() : 0; }
    const ReuseCellRecord& Record() const { return _record; }
    void Bind(ReuseCellRecord record) {
        _record = std::move(record);
        UpdateData(_record);
    }

protected:
    virtual void UpdateData(const ReuseCellRecord& record) = 0;

private:
    ReuseCellRecord _record;
};

}  // namespace corvane
