/*
 * The board makes one box for each announcement row the store says to show, and each box opens and
 * closes its own text. The table is laid out again in every late update, so the boxes need not
 * report that their height changed. The switch is the inverse of the stored automatic-opening
 * option, and whoever opened the board can leave a callback that runs after either way of closing
 * it.
 */
#include "client/lobby/panel_notice.h"

#include "client/app/game_option.h"
#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/general_rows.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UINoticeBox);
REGISTER_COMPONENT(Panel_Notice);

namespace {

constexpr int kCategoryTexts[] = {793, 794, 795};

}  // namespace

// Types 0 to 2 index the array directly, so 1 gives text 794, while -1 or 3 gives an empty name
// and no read outside the array.
std::string NoticeCategoryName(int32_t announceType) {
    if (announceType < 0 || static_cast<size_t>(announceType) >= std::size(kCategoryTexts)) return {};
    return Localization::Get(kCategoryTexts[announceType]);
}

void UINoticeBox::Describe(Binder<UINoticeBox>& b) {
    b.FIELD(_lblNoticeName).FIELD(_lblNoticeTitle).FIELD(_goContents).FIELD(_lblContents);
    b.METHOD(OnBtnNoticeOpen).METHOD(OnBtnNoticeClose);
}

void UINoticeBox::SetNoticeBox(const std::string& name, const std::string& title, const std::string& contents,
                               Callback<> changed) {
    _lblNoticeName->SetPlainText(name);
    _lblNoticeTitle->SetPlainText(title);
    _lblContents->SetPlainText(contents);
    callback = std::move(changed);
}

void UINoticeBox::OnBtnNoticeOpen() {
    _goContents->SetActive(true);
    if (callback) callback();
}

void UINoticeBox::OnBtnNoticeClose() {
    _goContents->SetActive(false);
    if (callback) callback();
}

void Panel_Notice::Describe(Binder<Panel_Notice>& b) {
    b.FIELD(_table).FIELD(_toogel).METHOD(OnChangeAuto).METHOD(OnBack);
}

void Panel_Notice::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    BackGroundClose();
    SetNotice();
    // The switch on means that the board does not open by itself, hence the negation here and
    // again in OnChangeAuto.
    _toogel->Set(!GameOption::NoticeAutoOpen, false);
}

void Panel_Notice::SetNotice() {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(UINoticeBox::kTemplate);
    Require(prefab, "the notice board's entry template is missing");
    for (const Shared<Table_Announce>& row : Common::Store().GetTableAnnounceShow()) {
        // The boxes get an empty callback because LateUpdate repositions the table anyway.
        const Ref<UINoticeBox> box = prefab->Instantiate(_table->GetObject())->Get<UINoticeBox>();
        box->SetNoticeBox(NoticeCategoryName(row->Announce_Type), row->Announce_Title, row->Announce_Desc, [] {});
    }
}

// An entry that opens or closes moves the ones below it in the same frame.
void Panel_Notice::LateUpdate() {
    _table->Reposition();
}

void Panel_Notice::OnChangeAuto() {
    GameOption::NoticeAutoOpen = !_toogel->IsOn();
    // The day is stored whichever way the switch is turned, together with the option it belongs
    // to.
    GameOption::WeekDay = Common::GetDay();
    GameOption::SaveSetting();
}

// The callback is moved out and the member cleared before the call, because a moved-from callback
// is not guaranteed to be empty. A second closing then finds nothing to run, and a callback that
// sets a new one through SetOnback does not have it wiped afterwards.
void Panel_Notice::RunCallbackOnBack() {
    Callback<> back = std::move(callbackOnBack);
    callbackOnBack = nullptr;
    if (back) back();
}

void Panel_Notice::OnBack() {
    Panel_Base::OnBack();
    RunCallbackOnBack();
}

void Panel_Notice::OnEscBack(Callback<> closed) {
    Panel_Base::OnEscBack(std::move(closed));
    RunCallbackOnBack();
}

}  // namespace corvane
