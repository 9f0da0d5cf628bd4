/*
 * Keeps the current choice as text and builds the list of choices anew at each opening. Open puts
 * the list under the UI root, not under the control, with a cover that closes it and a row for
 * each item; a row's click closes the list and goes through SetIndex and SetValue, which updates
 * the label and runs Change. Data given with AddItem lies in a second vector that runs parallel to
 * Items.
 */
#include "platform/widgets/controls/drop_down.h"

#include <limits>

#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/input/event_listener.h"

namespace corvane {
namespace {

constexpr float kPadding = 8;
constexpr float kTextInset = 20;

Ref<Image> AddBox(const Ref<Object>& parent, std::string name, Vec2 size, Pivot pivot, const Shared<Sprite>& art,
                  Color color) {
    const Ref<Image> box = Object::Create(std::move(name), parent)->Add<Image>();
    box->Art = art;
    // Without a sprite the image draws a plain rectangle in its colour, which has no borders to
    // slice.
    box->Type = art ? ImageType::Sliced : ImageType::Simple;
    box->SetPivot(pivot);
    box->SetSize(size);
    box->SetColor(color);
    return box;
}

}  // namespace

REGISTER_COMPONENT(DropDown);

void DropDown::Describe(Binder<DropDown>& b) {
    b.Field("items", &DropDown::Items).Property("value", &DropDown::SetValueProperty);
    b.Optional("label", &DropDown::Shown).Field("background", &DropDown::Background);
    b.Field("highlight", &DropDown::Highlight).Field("backgroundColor", &DropDown::BackgroundColor);
    b.Field("highlightColor", &DropDown::HighlightColor).Field("textColor", &DropDown::TextColor);
    b.Field("fontSize", &DropDown::FontSize).Field("itemHeight", &DropDown::ItemHeight);
    b.Field("opensUpwards", &DropDown::OpensUpwards).Field("change", &DropDown::Change);
}

void DropDown::Start() {
    if (!Shown) Shown = GetObject()->GetInChildren<Label>(Search::All);
    // The first item becomes the choice without running Change, as nobody picked it.
    if (_value.empty() && !Items.empty()) _value = Items.front();
    ShowValue();
}

// Compares by text, so of two equal items the first is found, and CurrentData gives the first
// one's data.
int DropDown::Index() const {
    const auto found = std::ranges::find(Items, _value);
    return found == Items.end() ? -1 : static_cast<int>(found - Items.begin());
}

// Takes text that is not in Items as well; Index is then -1. Setting the present value again does
// not run Change.
void DropDown::SetValue(std::string_view item, bool notify) {
    if (item == _value) return;
    _value = item;
    ShowValue();
    if (notify) Change();
}

void DropDown::SetIndex(int index, bool notify) {
    if (index >= 0 && index < static_cast<int>(Items.size())) SetValue(Items[index], notify);
}

void DropDown::AddItem(std::string item, std::any data) {
    Items.push_back(std::move(item));
    // Items from a template carry no data, so the vector is first padded with empty entries: after
    // three such items, the data of a fourth lands at index 3.
    _data.resize(Items.size());
    _data.back() = std::move(data);
}

// The text of the choice stays, so Index gives -1 until an equal item is added again.
void DropDown::ClearItems() {
    Close();
    Items.clear();
    _data.clear();
}

const std::any& DropDown::CurrentData() const {
    static const std::any none;
    const int index = Index();
    // The data may be shorter than Items when the items did not come through AddItem.
    return index >= 0 && index < static_cast<int>(_data.size()) ? _data[index] : none;
}

void DropDown::ShowValue() {
    if (Shown) Shown->SetText(_value);
}

void DropDown::OnClick() {
    IsOpen() ? Close() : Open();
}

void DropDown::Open() {
    const Ref<UIRoot> root = GetObject()->GetInParent<UIRoot>();
    const Ref<Widget> own = GetObject()->Get<Widget>();
    if (IsOpen() || !root || !own || Items.empty()) return;

    // Above everything, with a clear cover behind it that closes it when touched elsewhere.
    const Ref<Object> list = Object::Create(GetObject()->Name() + " list", root->GetObject());
    list->GetOrAdd<Panel>()->SetDepth(Panel::NextDepth(root->GetObject(), std::numeric_limits<int>::max()));
    const Ref<Image> cover = AddBox(list, "cover", root->VisibleSize(), Pivot::Center, nullptr, Color::Clear());
    cover->BlocksTouches = true;
    cover->GetObject()->SetPosition(root->GetObject()->Position());
    EventListener::On(cover->GetObject())->Click.Add(Bind([this] { Close(); }));

    const std::array<Vec3, 4> corners = own->WorldCorners();
    const float width = own->Width();
    // Three rows of 56 with a padding of 8 above and below make 184.
    const float height = ItemHeight * Items.size() + 2 * kPadding;
    const Ref<Image> frame = AddBox(list, "frame", {width, height}, OpensUpwards ? Pivot::BottomLeft : Pivot::TopLeft,
                                    Background, BackgroundColor);
    frame->SetDepth(1);
    frame->BlocksTouches = true;
    // The frame's pivot meets the control's edge: its top left lies on the lower left corner when
    // opening down, its bottom left on the upper left corner when opening up.
    frame->GetObject()->SetPosition(OpensUpwards ? corners[1] : corners[0]);

    // Rows are laid out downwards from here in both cases. For a height of 184 the first row
    // starts at 176 when opening up, measured from the frame's bottom, or at -8 when opening down,
    // measured from its top.
    const Vec2 top = OpensUpwards ? Vec2(0, height - kPadding) : Vec2(0, -kPadding);
    for (int index = 0; index < static_cast<int>(Items.size()); ++index) {
        const Ref<Image> row = AddBox(frame->GetObject(), Items[index], {width, ItemHeight}, Pivot::TopLeft, Highlight,
                                      HighlightColor.WithAlpha(index == Index() ? HighlightColor.a : 0));
        row->SetDepth(2);
        row->GetObject()->SetLocalPosition({top.x, top.y - ItemHeight * index, 0});
        const Ref<Label> caption = Object::Create("caption", row->GetObject())->Add<Label>();
        caption->SetPivot(Pivot::Left);
        caption->FontSize = FontSize;
        caption->SetColor(TextColor);
        caption->SetDepth(3);
        caption->SetText(Items[index]);
        caption->GetObject()->SetLocalPosition({kTextInset, -ItemHeight / 2, 0});
        const Ref<EventListener> listener = EventListener::On(row->GetObject());
        listener->Click.Add(Bind([this, index] {
            // Closing first means that handlers of Change find the drop-down closed and may open
            // it again.
            Close();
            SetIndex(index);
        }));
        listener->Hover = Bind([this, row, index](bool over) {
            if (row) row->SetAlpha(over || index == Index() ? HighlightColor.a : 0);
        });
    }
    _list = list;
}

void DropDown::Close() {
    if (_list) _list->Destroy();
    _list = nullptr;
}

void DropDown::OnDisable() {
    // The list is not below the control, so it would stay on screen without this.
    Close();
}

}  // namespace corvane
