/*
 * Builds a modal box from a stored MessageBoxContent, sizes it to what it holds and delivers its
 * answer. OnCreate hides two extra parts and notes the title's place, the opener then sets
 * content, rows and amount, and Start turns these into captions, buttons and depth. After that
 * LateUpdate lays out the rows and refits the frame every frame. Buttons and the countdown end in
 * Answer, which clears the callbacks before destroying the box, so that OnDestroy finds no default
 * left to fire. The bar, the step buttons and the text field all edit one value, CurAmount.
 */
#include "client/ui/panel_message_box.h"

#include <array>
#include <charconv>

#include "client/app/event_messages.h"
#include "client/app/key_listener.h"
#include "client/resources/prefab_loader.h"
#include "client/tables/model/item_rows.h"
#include "platform/base/number_format.h"
#include "platform/base/text.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/services/services.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_MessageBox);
REGISTER_COMPONENT(UIDialogIcon);

void UIDialogIcon::Describe(Binder<UIDialogIcon>& b) {
    b.FIELD(_sprLackIcon).FIELD(_lblNameCount).FIELD(_lblCount).FIELD(_lblReserarch);
}

void Panel_MessageBox::Describe(Binder<Panel_MessageBox>& b) {
    b.FIELD(labelMessage).FIELD(labelSubMessage).FIELD(lableTitle).FIELD(lableYes).FIELD(lableOK).FIELD(lableNO);
    b.FIELD(btnYes).FIELD(btnNo).FIELD(btnOK).FIELD(topTable).FIELD(childTable).OPTIONAL(_goWarning).OPTIONAL(_panel);
    b.FIELD(_grid).FIELD(_goBtnClose).FIELD(_slider).FIELD(_input).FIELD(_goInput).OPTIONAL(_goCommunity);
    b.FIELD(_lblDisableYes).FIELD(btnYesDisable).OPTIONAL(_goYesDanger).OPTIONAL(_goNoSafe).OPTIONAL(_lblYesDanger);
    b.OPTIONAL(_lblNoSafe).OPTIONAL(_window);
    b.METHOD(Click_Yes).METHOD(Click_OK).METHOD(Click_Cancel).METHOD(OnBtnUp).METHOD(OnBtnDown).METHOD(GageChange);
    b.METHOD(InputChange).METHOD(OnBtnCommunityGo);
}

namespace {

// One row of kLayouts, which ShowLayout indexes by the numeric value of MessageType. A new type
// needs its row at the same position; a value past the last row makes the array's at() throw.
struct Layout {
    bool yes, no, ok;
};

// Which buttons each layout shows, in the order of MessageType.
constexpr std::array<Layout, 6> kLayouts{{
    {false, false, true},   // OK
    {true, true, false},    // YESNO
    {true, true, false},    // WARNINGYESNO
    {false, false, false},  // BATTLEWAIT
    {true, true, true},     // YESNOOK
    {false, false, false},  // WAIT
}};

// The frame's parts, in template units: from its top edge to the first text (below the title's band), the space
// under the texts and under the amount, the amount's and the buttons' heights, and the margin below the buttons.
constexpr float kTopToRows = 140, kAfterRows = 50, kAmountHeight = 72, kAfterAmount = 40, kButtonsHeight = 110,
                kBottomMargin = 43, kCloseInset = 64;
// However little it holds, the frame keeps a box's shape; however much, it stays on a short screen.
constexpr float kLeastHeight = 340, kMostHeight = 960;

// Start raises isPlaySequence and OnDestroy lowers it by this same test, so a type added here is
// covered at both ends.
bool BlocksBackKey(MessageType type) {
    return type == MessageType::BATTLEWAIT || type == MessageType::WAIT;
}

}  // namespace

// Replaces the whole content: a title, captions, a sub message or an onOk set earlier go back to
// their defaults.
void Panel_MessageBox::SetMessage(std::string msg, MessageType type, Callback<> yes, Callback<> no) {
    _content = {.msg = std::move(msg), .type = type, .onYes = std::move(yes), .onNo = std::move(no)};
}

void Panel_MessageBox::OnCreate() {
    if (!_panel) _panel = GetObject()->Get<Panel>();
    // Hidden here and not in Start, so that an opener's ShowClose or SetDisableImgOkBtn, called
    // before Start, still holds.
    _goBtnClose->SetActive(false);
    btnYesDisable->SetActive(false);
    // Kept before ShowLayout overwrites the offset; a warning box gets its title inset back from
    // this value.
    _titleBesideMark = lableTitle->LeftAnchor.offset;
}

void Panel_MessageBox::Start() {
    if (IsLaychange && Scenes::ActiveName() == "Scene_DialogNovel") GetObject()->SetLayerRecursively(Layers::UI2);
    if (_goWarning) _goWarning->SetActive(false);
    topTable->ChildTable = childTable;
    // Above every screen and overlay, and above any box already open.
    _panel->SetDepth(std::max(_panel->Depth(), Panel::NextDepth(FirstUIRootObject(), kSceneBoxDepth)));

    labelMessage->SetPlainText(_content.msg);
    labelMessage->Markup = _content.msgMarkup;
    labelSubMessage->GetObject()->SetActive(false);
    if (!_content.subMsg.empty()) {
        labelSubMessage->SetPlainText(_content.subMsg);
        labelSubMessage->GetObject()->SetActive(true);
        // A size of zero keeps the template's own.
        if (_content.subMsgFontSize != 0) labelSubMessage->FontSize = static_cast<float>(_content.subMsgFontSize);
        if (_content.subMsgOutline) labelSubMessage->Outline = 2;
    }
    lableTitle->SetPlainText(_content.title.empty() ? Localization::Get(20) : _content.title);
    ApplyCaptions();
    ShowLayout();

    if (BlocksBackKey(_content.type)) KeyListener::GetClass()->isPlaySequence = true;
    KeyListener::GetClass()->AddPopupObj(GetObject());
    if (_content.type == MessageType::BATTLEWAIT) {
        StartRoutine(CountDown(), "CountDown");
        return;
    }
    // Scenes with model views hide them while a box is open.
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ShowMessageBox{.show = true});
    ShowAmount(false);
    // The amount starts where the opener set it, in the field as on the bar.
    if (_goInput->IsActiveSelf()) _input->SetValue(std::to_string(CurAmount), false);
}

void Panel_MessageBox::ApplyCaptions() {
    // The yes text goes to the OK button as well, since OK answers onYes when there is no onOk.
    // The ok text is applied last so that it wins: with yes "Buy" and no ok text the OK button
    // reads "Buy", with ok "Later" it reads "Later".
    if (!_content.yes.empty()) {
        lableYes->SetPlainText(_content.yes);
        lableOK->SetPlainText(_content.yes);
        _lblDisableYes->SetPlainText(_content.yes);
        if (_lblYesDanger) _lblYesDanger->SetPlainText(_content.yes);
    }
    if (!_content.no.empty()) {
        lableNO->SetPlainText(_content.no);
        if (_lblNoSafe) _lblNoSafe->SetPlainText(_content.no);
    }
    if (!_content.ok.empty()) lableOK->SetPlainText(_content.ok);
}

void Panel_MessageBox::ShowLayout() {
    const Layout& layout = kLayouts.at(static_cast<size_t>(_content.type));
    btnYes->SetActive(layout.yes);
    btnNo->SetActive(layout.no);
    btnOK->SetActive(layout.ok);
    const bool warning = _content.type == MessageType::WARNINGYESNO;
    if (warning && _goWarning) _goWarning->SetActive(true);
    if (_goYesDanger) _goYesDanger->SetActive(warning);
    if (_goNoSafe) _goNoSafe->SetActive(warning);
    // Without its mark the title starts where the mark would stand, so that no gap opens before it.
    if (const Ref<Widget> mark = _goWarning ? _goWarning->Get<Widget>() : nullptr) {
        lableTitle->LeftAnchor.offset = warning ? _titleBesideMark : mark->LeftAnchor.offset;
        lableTitle->UpdateAnchors();
    }
    if (_content.type == MessageType::YESNOOK) _goBtnClose->SetActive(true);
    // With no button to show, the whole grid is switched off, which FitWindow reads as no button
    // height to add.
    _grid->SetActive(layout.yes || layout.no || layout.ok);
    if (const Ref<Grid> grid = _grid->Get<Grid>()) grid->Reposition();
}

void Panel_MessageBox::LateUpdate() {
    // Laid out first, so that FitWindow measures the rows where they stand in this frame.
    topTable->Reposition();
    FitWindow();
}

void Panel_MessageBox::FitWindow() {
    if (!_window) return;
    const Ref<Object> rows = topTable->GetObject();
    // A table with nothing to measure counts as having no height.
    const float rowsHeight = WidgetBounds(*rows, *rows).value_or(Rect{}).Size().y;
    const bool amount = _goInput->IsActiveSelf(), buttons = _grid->IsActiveSelf();
    float height = kTopToRows + rowsHeight + kBottomMargin;
    if (amount) height += kAfterRows + kAmountHeight;
    if (buttons) height += kAfterRows + kButtonsHeight;
    // Rows 100 high with buttons and no amount make 140 + 100 + 43 + 50 + 110 = 443. Rows 10 high
    // with neither make 193, which is raised to 340.
    height = std::clamp(height, kLeastHeight, kMostHeight);
    // Unchanged contents give the same sum, so an exact comparison is enough to skip the work.
    // _fittedHeight starts at 0, below the least height, so the first pass gets past this and
    // places the parts.
    if (height == _fittedHeight) return;
    _fittedHeight = height;
    _window->SetSize({_window->Width(), height});
    // Down from the top: the texts and rows, then the amount, then the buttons; the close buttons sit in the corners.
    const float top = height / 2;
    // Positions count from the frame's centre. At height 443 the top is 221.5, the rows go to 81.5
    // and the buttons to -221.5 + 43 + 55 = -123.5. Each part keeps its own x.
    const auto placeY = [](const Ref<Object>& object, float y) {
        if (object) object->SetLocalPosition({object->LocalPosition().x, y, 0});
    };
    placeY(rows, top - kTopToRows);
    if (amount) placeY(_goInput, top - kTopToRows - rowsHeight - kAfterRows - kAmountHeight / 2);
    // The buttons keep to the bottom when a short text leaves the frame at its least height.
    placeY(_grid, -top + kBottomMargin + kButtonsHeight / 2);
    placeY(_goBtnClose, top - kCloseInset);
    placeY(_goCommunity, top - kCloseInset);
}

// Clearing these two is enough to silence OnDestroy, which picks its default from onYes and onNo
// and not from onOk.
void Panel_MessageBox::InitCallback() {
    _content.onYes = nullptr;
    _content.onNo = nullptr;
}

// The callback is taken by value because callers pass a member of _content, which the next lines
// clear.
void Panel_MessageBox::Answer(Callback<> answer) {
    _content.onYes = nullptr;
    _content.onNo = nullptr;
    _content.onOk = nullptr;
    GetObject()->Destroy();
    answer();
}

void Panel_MessageBox::Click_Yes() {
    Answer(_content.onYes);
}

void Panel_MessageBox::Click_OK() {
    Answer(_content.onOk ? _content.onOk : _content.onYes);
}

void Panel_MessageBox::Click_Cancel() {
    Answer(_content.onNo);
}

void Panel_MessageBox::OnDestroy() {
    Panel_Base::OnDestroy();
    // Closing other than by a button answers what the layout names as the default.
    Callback<> fallback;
    // OK and YESNO are the types with a default; the other four go without an answer when no
    // button closed them. The choice is copied out before the clearing below would empty it.
    if (_content.type == MessageType::OK) fallback = _content.onYes;
    if (_content.type == MessageType::YESNO) fallback = _content.onNo;
    InitCallback();
    _content.onOk = nullptr;
    // A box destroyed before its Start has not raised the flag, so it must not lower it for
    // another box that has.
    if (BlocksBackKey(_content.type) && HasStarted()) KeyListener::GetClass()->isPlaySequence = false;
    fallback();
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ShowMessageBox{.show = false});
}

Routine Panel_MessageBox::CountDown() {
    labelSubMessage->GetObject()->SetActive(true);
    // The countdown takes over the sub message label. If Start has set a size of 20 with a sub
    // message, it becomes 40 here; without a sub message the template's size is doubled.
    if (_content.subMsgFontSize != 0) labelSubMessage->FontSize *= 2;
    if (_content.subMsgOutline) labelSubMessage->Outline = 2;
    // Zero gets its own wait too: 5, 4, 3, 2, 1, 0 make six waits before the answer.
    for (int left = kCountdownSeconds; left >= 0; --left) {
        labelSubMessage->SetPlainText(Localization::Format("messagebox.countdown", left));
        co_await RealSeconds(1);
    }
    // Lowered before Answer, so that the callback already runs with the flag down.
    KeyListener::GetClass()->isPlaySequence = false;
    Answer(_content.onYes);
}

void Panel_MessageBox::ShowClose() {
    _goBtnClose->SetActive(true);
}

// Start keeps the higher of this depth and the one it works out, so a low value set before Start
// is raised; a value set afterwards stands as given.
void Panel_MessageBox::SetPanelDepth(int depth) {
    _panel->SetDepth(depth);
}

void Panel_MessageBox::AddLabel(std::string_view contents) {
    const Ref<Object> row = PrefabLoader::Instantiate("AddLabel", topTable->GetObject());
    if (!row) return;
    if (const Ref<Label> label = row->GetInChildren<Label>()) label->SetPlainText(contents);
    topTable->RepositionNow = true;
}

void Panel_MessageBox::AddNeedItem(std::string_view imgName, std::string_view count, std::string_view color,
                                   bool resource, std::string_view researchDesc) {
    const Ref<Object> object = PrefabLoader::Instantiate(UIDialogIcon::kTemplate, childTable->GetObject());
    if (!object) return;
    // Each new row goes to the front, so adding A and then B shows B before A.
    object->SetSiblingIndex(0);
    const Ref<UIDialogIcon> row = object->Get<UIDialogIcon>();
    row->_sprLackIcon->Art = Assets::Find<Sprite>(imgName);
    row->_sprLackIcon->MarkChanged();
    if (resource) {
        int64_t amount = 0;
        // The count has to be plain digits: "12500" is shown as "12,500", but parsing stops at a
        // comma, so "12,500" would count as 12. Text that does not start with a number leaves the
        // amount at 0.
        std::from_chars(count.data(), count.data() + count.size(), amount);
        const std::string grouped = amount == 0 ? "0" : FormatNumber(amount, "#,#");
        // The suffix closes two tags, so the colour argument has to open both.
        row->_lblCount->SetText(std::string(color) + grouped + "[-][/c]");
        row->_lblNameCount->GetObject()->SetActive(false);
        row->_lblReserarch->GetObject()->SetActive(!researchDesc.empty());
        row->_lblReserarch->SetPlainText(researchDesc);
    } else {
        row->_lblNameCount->SetPlainText(count);
        // AddNeedItemIcon passes an empty count, which leaves the icon alone in its row.
        row->_lblNameCount->GetObject()->SetActive(!count.empty());
        row->_lblCount->GetObject()->SetActive(false);
        row->_lblReserarch->GetObject()->SetActive(false);
    }
    childTable->RepositionNow = true;
}

void Panel_MessageBox::AddNeedItem(const Table_ItemConsumable& item, int count) {
    AddNeedItem(item.ImgName, item.ItemName + " x" + std::to_string(count), "", false, "");
}

void Panel_MessageBox::OnBtnCommunityGo() {
    Services::GetStorePage().Open(Services::Settings().CommunityWebLink);
}

void Panel_MessageBox::SetYesIsEnabled() {
    // Turns the Yes button off; nothing in this class turns it on again.
    if (const Ref<Button> button = btnYes->Get<Button>()) button->SetInteractable(false);
}

void Panel_MessageBox::SetDisableImgOkBtn() {
    btnYesDisable->SetActive(true);
}

void Panel_MessageBox::ChangePositionOkToCancelBtn() {
    // Read first, because moving btnYes shifts its siblings. With Yes at 0 and No at 1, Yes ends
    // at 1 and No at 0; a second call swaps them back.
    const int yes = btnYes->SiblingIndex();
    btnYes->SetSiblingIndex(btnNo->SiblingIndex());
    btnNo->SetSiblingIndex(yes);
    if (const Ref<Grid> grid = _grid->Get<Grid>()) grid->Reposition();
}

void Panel_MessageBox::ShowInput() {
    // Has to come before Start, which writes the starting amount into the field if the field is
    // active by then.
    _goInput->SetActive(true);
}

void Panel_MessageBox::ShowAmount(bool notify) {
    // A box without an amount range leaves the bar empty rather than dividing by nothing.
    const float share = TotalAmount > 0 ? static_cast<float>(CurAmount) / static_cast<float>(TotalAmount) : 0.0f;
    _slider->SetValue(share, notify);
}

void Panel_MessageBox::OnBtnUp() {
    CurAmount = std::min(CurAmount + 1, TotalAmount);
    // The step does not write the field itself; GageChange does, hence the notifying update. From
    // 5 of 10 a step gives 6 and a bar at 0.6, from which GageChange gets 1 + 9 * 0.6 = 6.4, cut
    // to the same 6.
    ShowAmount(true);
}

void Panel_MessageBox::OnBtnDown() {
    CurAmount = std::max(1, CurAmount - 1);
    ShowAmount(true);
}

void Panel_MessageBox::GageChange() {
    // Starting from 1 makes the empty end of the bar mean one, not zero. With a total of 10, a bar
    // at 0.37 gives 4.33, cut to 4, and ShowAmount then snaps the bar to 0.4.
    CurAmount = static_cast<int>(Lerp(1.0f, static_cast<float>(TotalAmount), _slider->Value()));
    _input->SetValue(std::to_string(CurAmount), false);
    ShowAmount(false);
}

void Panel_MessageBox::InputChange() {
    const std::string& text = _input->Value();
    int64_t typed = 0;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), typed);
    // Empty text, trailing characters as in "12a" and numbers too large for 64 bits leave both the
    // amount and the typed text alone.
    if (fault != std::errc() || end != text.data() + text.size()) return;
    // The inner max keeps the upper bound from falling below 1, which std::clamp requires. With a
    // total of 99, "250" becomes 99 and "-5" becomes 1.
    CurAmount = static_cast<int>(std::clamp<int64_t>(typed, 1, std::max(1, TotalAmount)));
    ShowAmount(false);
    _input->SetValue(std::to_string(CurAmount), false);
}

}  // namespace corvane
