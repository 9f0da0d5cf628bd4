/*
 * Fills the rows of the friend screen and passes their button presses on. A reused row gets its
 * record through UpdateData, which hands the pilot and the handler to SetFriendInfo, and that
 * writes the labels and the face. The four row types share all of this and differ in their
 * buttons, each of which ends in Choose with a number for the handler. The profile button is the
 * exception: the row opens that popup itself.
 */
#include "client/social/ui_friend_rows.h"

#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/lobby/panel_profile.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/social/social_templates.h"
#include "client/tables/model/rows.h"
#include "client/ui/panel_base.h"
#include "client/webapi/model/friend_records.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIFriendListBase);
REGISTER_COMPONENT(UIFriendList);
REGISTER_COMPONENT(UIFriendListAdd);
REGISTER_COMPONENT(UIFriendListRecv);
REGISTER_COMPONENT(UIFriendListReq);

namespace {

constexpr int kLastContactText = 394;
// The picture for a pilot whose character has no table row or no icon.
constexpr std::string_view kNoFace = "Icon_Android";

}  // namespace

// A cell without a pilot counts as level 0.
int32_t ItemCellFriendData::GetLevel() const {
    return FriendInfo ? FriendInfo->AccountLevel : 0;
}

uint64_t ItemCellFriendData::GetFinalContact() const {
    const uint64_t now = Common::Store().GetDBTimestamp();
    // The comparison comes first because both times are unsigned. With now at 1000, a contact at
    // 940 gives 60, while one at 1010 would wrap to a huge number if it were subtracted.
    return FriendInfo && FriendInfo->LastConnectTime < now ? now - FriendInfo->LastConnectTime : 0;
}

// Binds what all rows share; the Describe functions of the four row types add their own buttons.
void UIFriendListBase::Describe(Binder<UIFriendListBase>& b) {
    b.FIELD(_texIcon).FIELD(_lblLevel).FIELD(_lblName).FIELD(_lblProfileText).FIELD(_lblFinalContact);
    b.FIELD(_goMedalInfo).FIELD(_lblMedalCount).METHOD(OnBtnInfo);
}

void UIFriendList::Describe(Binder<UIFriendList>& b) {
    b.METHOD(OnBtnVisit).METHOD(OnBtnChat).METHOD(OnBtnDelete);
}

void UIFriendListAdd::Describe(Binder<UIFriendListAdd>& b) {
    b.METHOD(OnBtnVisit).METHOD(OnBtnAddRequest);
}

void UIFriendListRecv::Describe(Binder<UIFriendListRecv>& b) {
    b.METHOD(OnBtnVisit).METHOD(OnBtnDeny).METHOD(OnBtnAccept);
}

void UIFriendListReq::Describe(Binder<UIFriendListReq>& b) {
    b.METHOD(OnBtnVisit).METHOD(OnBtnRemoveRequest);
}

// What other players wrote is shown as written, brackets and all; a reused row never keeps another pilot's face.
void UIFriendListBase::SetFriendInfo(Shared<FriendInfo> info, Callback<void(int32_t)> handler) {
    _friendInfo = std::move(info);
    callbackfunc = std::move(handler);
    // The null pilot is stored before this return, so OnBtnInfo does nothing on such a row.
    if (!_friendInfo) return;
    const Shared<Table_PC> pc = Common::Store().GetTablePC(_friendInfo->MasterPCKeyString);
    Shared<Sprite> face = pc ? FindInvenIcon(pc->PCInvenIconID) : nullptr;
    _texIcon->Art = face ? std::move(face) : Assets::Find<Sprite>(kNoFace);
    _lblLevel->SetPlainText(std::to_string(_friendInfo->AccountLevel));
    _lblName->SetPlainText(_friendInfo->NickName);
    _lblProfileText->SetPlainText(_friendInfo->ProfileText);
    _goMedalInfo->SetActive(false);
    _lblMedalCount->SetPlainText("x" + std::to_string(_friendInfo->EventMedalCount));
    // A temporary cell without a handler does the sum, so the row and its cell data share one rule
    // for the time since the last contact.
    _fianlContact = ItemCellFriendData(_friendInfo, nullptr).GetFinalContact();
    _lblFinalContact->SetPlainText(Localization::Get(kLastContactText) + " " +
                                   Common::ConvertSecToTimeStringLast(static_cast<int64_t>(_fianlContact)));
}

void UIFriendListBase::UpdateData(const ReuseCellRecord& record) {
    // A record of another kind gives null here, and the row stays as it was.
    const auto cell = std::dynamic_pointer_cast<ItemCellFriendData>(record);
    if (cell) SetFriendInfo(cell->FriendInfo, cell->callbackfunc);
}

// The same number means different things by row type: 2 is chat in a friend's row but deny in a
// received request's. The handler must therefore belong to the tab that the row is in.
void UIFriendListBase::Choose(FriendChoice choice) {
    if (callbackfunc) callbackfunc(static_cast<int32_t>(choice));
}

void UIFriendListBase::OnBtnInfo() {
    if (!_friendInfo) return;
    const Ref<Object> profile = MakeFromInterface(Panel_Profile::kTemplate, FirstUIRootObject());
    if (!profile) return;
    profile->Get<Panel_Profile>()->FriendInfo = _friendInfo;
    KeyListener::Instance()->AddPopupObj(profile);
}

}  // namespace corvane
