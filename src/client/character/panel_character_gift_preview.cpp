/*
 * Previews what a gift does to a character and lets the player choose how many to send.
 * SetGiftType fixes the character, the item and from it the gift type; Start then works out the
 * largest count and draws. RefreshInfo is the one redraw path: it picks the tab and the refresh
 * method by gift type, and the count buttons change _giftCount and come back to it. Nothing here
 * alters the character: a sent count goes out through _callbackSelect, and the panel stays open
 * until HandlePakcetGift sees a successful reply.
 */
#include "client/character/panel_character_gift_preview.h"

#include <algorithm>

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/character/character_screens.h"
#include "client/character/panel_skill_level_up.h"
#include "client/datastore/client_records.h"
#include "client/squad/squad_views.h"
#include "client/tables/model/const.h"
#include "client/tables/model/rows.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(GiftFavor);
REGISTER_COMPONENT(GiftCharExp);
REGISTER_COMPONENT(GiftSkillExp);
REGISTER_COMPONENT(Panel_CharacterGiftPreview);

namespace {

constexpr int kIncreaseText = 1248, kSkinGiftText = 536, kTooManyText = 1253, kCannotTakeText = 1254;

// An unbound label is skipped, so a widget set may leave out labels that are filled through here.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetPlainText(text);
}

// An amount below one gives an empty text, so a gift that raises nothing leaves the label blank
// instead of showing a zero.
std::string Increase(int amount) {
    return amount < 1 ? std::string() : Localization::Format(kIncreaseText, amount);
}

void ShowPortrait(const Ref<Image>& icon, const ClientPcInfo& pc) {
    if (icon && pc.CurrentSkin()) Common::ShowSprite(*icon, pc.CurrentSkin()->PCInvenIconID);
}

// The experience a level needs is looked up by the grade the character started with; its present
// grade serves only when it has no table row.
int StartGrade(const ClientPcInfo& pc) {
    return pc.PCTable() ? pc.PCTable()->StartGrade : pc.Grade;
}

}  // namespace

void GiftFavor::Describe(Binder<GiftFavor>& b) {
    b.FIELD(_sprPcIcon).FIELD(_lblPcName).FIELD(_lblPcLv).FIELD(_lblFavorCurrent).FIELD(_sliderFavorCurrent);
    b.FIELD(_lblFavorPlus).FIELD(_lblFavorNext).FIELD(_sliderFavorNext).FIELD(_lblSkinGiftMsg);
}

void GiftCharExp::Describe(Binder<GiftCharExp>& b) {
    b.FIELD(_sprPcIcon).FIELD(_lblPcName).FIELD(_lblPcLvCurrent).FIELD(_lblExpCurrent).FIELD(_lblExPCurrentMax);
    b.FIELD(_sliderExpCurrent).FIELD(_lblPcLvPlus).FIELD(_lblPcLvNext).FIELD(_lblExpNext).FIELD(_lblExpNextMax);
    b.FIELD(_sliderExpNext).FIELD(_goAfterStat).FIELD(_lblMaxLvMsg);
}

void GiftSkillExp::Describe(Binder<GiftSkillExp>& b) {
    b.FIELD(_sprPcIcon).FIELD(_goSkill).FIELD(_lblSkillLv).FIELD(_txSkill).FIELD(_sliderSkillLv);
    b.METHOD(OnLongPressSkill);
}

void GiftSkillExp::HideSkills() {
    for (const Ref<Object>& slot : _goSkill) slot->SetActive(false);
}

// The four slot lists run in parallel and must be equally long: callers test the slot against
// _goSkill alone, and at() throws if another list is shorter. A skill without a table row keeps
// the icon already in the slot.
void GiftSkillExp::ShowSkill(size_t slot, const SkillInfo& skill, int level, float progress) {
    _goSkill.at(slot)->SetActive(true);
    _lblSkillLv.at(slot)->SetPlainText("Lv. " + std::to_string(level));
    if (const Shared<Table_Skill> row = Common::Tables().GetTableSkill(skill.SkillKeyString)) {
        SetSkillIcon(*_txSkill.at(slot), row->SkillIconIDCircle);
    }
    _sliderSkillLv.at(slot)->SetValue(progress, false);
}

// The key "0" counts as no skill, like an empty one. The slot is the skill's place in the
// character's list, so a place beyond the last widget is turned down here before ShowSkill indexes
// with it.
bool ShowsGiftSkill(const SkillInfo& skill, size_t slot, size_t slots) {
    if (skill.SkillKeyString.empty() || skill.SkillKeyString == "0" || slot >= slots) return false;
    const Shared<Table_Skill> row = Common::Tables().GetTableSkill(skill.SkillKeyString);
    return row && row->SkillSlotType <= Const::SKILLSLOTMAX;
}

// An experience of 150 against a requirement of 600 gives 0.25, and 700 against 600 is held at 1.
// The early return also keeps a zero requirement out of the division.
float LevelShare(int64_t exp, int64_t requirement) {
    if (requirement <= 0) return 1.0f;
    return std::clamp(static_cast<float>(exp) / static_cast<float>(requirement), 0.0f, 1.0f);
}

// The index comes from a slot button and is used directly on HaveSkillList. That works because the
// screens never close the gaps left by skills they don't show. An index outside the list opens
// nothing.
void OpenGiftSkillViewer(const ClientPcInfo& pc, int index) {
    if (index < 0 || static_cast<size_t>(index) >= pc.HaveSkillList.size()) return;
    const Shared<SkillInfo>& skill = pc.HaveSkillList[static_cast<size_t>(index)];
    if (const Ref<Panel_SkillLevelUP> viewer = character::OpenScript<Panel_SkillLevelUP>()) {
        viewer->SetSkillUPData(skill, skill->SkillLevel, pc.PCId, false, "");
    }
}

Panel_CharacterGiftPreview::Panel_CharacterGiftPreview() {
    isShow = true;
    tweenDuration = 0.25f;
}

void Panel_CharacterGiftPreview::Describe(Binder<Panel_CharacterGiftPreview>& b) {
    b.FIELD(_lblItemName).FIELD(_sprItemIcon).FIELD(_lblItemDesc).FIELD(_goGiftCount).FIELD(_lblItemCount);
    b.FIELD(_goTab).FIELD(_skin).FIELD(_charExp).FIELD(_skillExp).FIELD(_favor);
    b.METHOD(OnBtnGiftCountDown).METHOD(OnBtnGiftCountUp).METHOD(OnBtnSendGift);
    b.METHOD(OnBack).METHOD(BackGroundClose);
}

void Panel_CharacterGiftPreview::SetGiftType(Shared<ClientPcInfo> pc, Shared<Table_ItemConsumable> item,
                                             Callback<void(int)> onCount, Callback<void(bool)> onClose) {
    _pcInfo = std::move(pc);
    _tableConsume = std::move(item);
    // Without an item the type falls back to Skin, which has no effect on the screen because Start
    // stops before drawing.
    _giftType = _tableConsume ? GiftTypeOf(*_tableConsume) : GiftType::Skin;
    _callbackSelect = std::move(onCount);
    _callbackCancel = std::move(onClose);
}

void Panel_CharacterGiftPreview::Start() {
    Show(true, false, true);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    // Opened bare (as the content check opens every template), it shows its frame and waits for the back key.
    if (!_pcInfo || !_tableConsume) return;
    _skillExp->onLongPress = Bind(&Panel_CharacterGiftPreview::OnLongPressSkill);
    // This has to come before RefreshInfo, since GetMaxGiftCount may also set _giftCount to zero
    // and RefreshInfo prints that count.
    _maxCount = GetMaxGiftCount();
    // RefreshInfo indexes this list and _goTab with the numeric value of GiftType, so the order
    // here must follow that enum.
    _changeTabs = {
        Bind(&Panel_CharacterGiftPreview::RefreshSkinInfo), Bind(&Panel_CharacterGiftPreview::RefreshCharExpInfo),
        Bind(&Panel_CharacterGiftPreview::RefreshSkillExpInfo), Bind(&Panel_CharacterGiftPreview::RefreshFavorInfo)};
    RefreshInfo();
    EventManager::StartListening(this, &Panel_CharacterGiftPreview::HandlePakcetGift);
}

void Panel_CharacterGiftPreview::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
    if (const auto answer = _callbackCancel) answer(_isCancel);
}

// Besides returning the limit, this sets _minSkill, which IsAtCap reads later. An outfit returns
// zero but leaves _giftCount at its initial one, so OnBtnSendGift still lets a single outfit
// through.
int Panel_CharacterGiftPreview::GetMaxGiftCount() {
    _minSkill = LowestSkill(*_pcInfo);
    if (_giftType == GiftType::Skin) return 0;
    const int stock = Common::Store().GetItemConsumableStackCount(_tableConsume->Key);
    const int largest = MaxGiftCount(Common::Tables(), *_pcInfo, *_tableConsume, stock);
    // A character who can take nothing more, or an item worth nothing, offers no count at all.
    if (largest == 0) _giftCount = 0;
    return largest;
}

void Panel_CharacterGiftPreview::RefreshInfo() {
    Common::ShowSprite(*_sprItemIcon, _tableConsume->ImgName);
    _lblItemName->SetPlainText(_tableConsume->ItemName);
    _lblItemDesc->SetPlainText(_tableConsume->ItemDesc);
    _lblItemCount->SetPlainText(std::to_string(_giftCount));
    // The counter is shown before the type's own refresh runs, because RefreshSkinInfo hides it
    // again; in the other order an outfit would keep its count buttons.
    _goGiftCount->SetActive(true);
    for (const Ref<Object>& tab : _goTab) tab->SetActive(false);
    const auto kind = static_cast<size_t>(_giftType);
    if (kind < _goTab.size()) _goTab[kind]->SetActive(true);
    _changeTabs.at(kind)();
}

// Favour is stored in hundredths of the point on display: a gain of 250 reads as 2, and a gain
// below 100 leaves the increase blank. The bars use the stored values, so they move even when the
// shown number doesn't.
void Panel_CharacterGiftPreview::ShowFavour(GiftFavor& view, int32_t gain) {
    const int64_t favour = _pcInfo->FavorPoint;
    int64_t next = (favour + gain) / 100;
    int64_t increase = gain / 100;
    // Both numbers are cut at the cap. If the view maximum were 100, a favour of 9800 with a gain
    // of 500 would give 103, shown as 100, and an increase of 100 - 98 = 2 instead of 5.
    if (next > Const::MAX_FAVOR_VIEW_POINT) {
        next = Const::MAX_FAVOR_VIEW_POINT;
        increase = Const::MAX_FAVOR_VIEW_POINT - favour / 100;
    }
    ShowPortrait(view._sprPcIcon, *_pcInfo);
    SetText(view._lblPcLv, "Lv. " + std::to_string(_pcInfo->Level));
    SetText(view._lblPcName, Common::GetPCName(*_pcInfo));
    view._sliderFavorCurrent->SetValue(LevelShare(favour, Const::MAX_FAVOR_POINT), false);
    view._sliderFavorNext->SetValue(LevelShare(favour + gain, Const::MAX_FAVOR_POINT), false);
    SetText(view._lblFavorCurrent, std::to_string(_pcInfo->ViewFavorPoint()));
    SetText(view._lblFavorNext, std::to_string(next));
    SetText(view._lblFavorPlus, Increase(static_cast<int>(increase)));
}

void Panel_CharacterGiftPreview::RefreshSkinInfo() {
    _goGiftCount->SetActive(false);
    const double ratio = _pcInfo->PCTable() ? _pcInfo->PCTable()->GivePresentFavorRatio : 0.0;
    // The count is fixed at one here, whatever _giftCount holds, as an outfit has no counter.
    ShowFavour(*_skin, GiftFavourGain(ratio, GiftValuePerItem(Common::Tables(), *_tableConsume, _giftType), 1));
    _skin->_lblSkinGiftMsg->SetPlainText(
        Localization::Format(kSkinGiftText, Common::GetPCName(*_pcInfo), _tableConsume->ItemName));
}

void Panel_CharacterGiftPreview::RefreshFavorInfo() {
    const double ratio = _pcInfo->PCTable() ? _pcInfo->PCTable()->GivePresentFavorRatio : 0.0;
    ShowFavour(*_favor,
               GiftFavourGain(ratio, GiftValuePerItem(Common::Tables(), *_tableConsume, _giftType), _giftCount));
    _favor->_lblSkinGiftMsg->SetPlainText("");
}

// PreviewByAddExp turns the value of the whole count into a level and the experience within it.
// The two bars have different scales: the current one is measured against the present level's
// requirement and the next one against that of the level reached.
void Panel_CharacterGiftPreview::RefreshCharExpInfo() {
    GiftCharExp& view = *_charExp;
    const GameTables& tables = Common::Tables();
    const int level = _pcInfo->Level;
    const int grade = StartGrade(*_pcInfo);
    const int need = tables.GetMaxExp(level, grade);
    const PreviewGiftInfo after =
        PreviewByAddExp(tables, *_pcInfo, GiftValuePerItem(tables, *_tableConsume, _giftType) * _giftCount);
    const int afterNeed = tables.GetMaxExp(after.Lv, grade);
    ShowPortrait(view._sprPcIcon, *_pcInfo);
    SetText(view._lblPcName, Common::GetPCName(*_pcInfo));
    SetText(view._lblPcLvCurrent, std::to_string(level));
    SetText(view._lblPcLvNext, std::to_string(after.Lv));
    SetText(view._lblExpCurrent, Common::ConvertCommaNumber(_pcInfo->CurrentExp));
    SetText(view._lblExPCurrentMax, "/ " + Common::ConvertCommaNumber(need));
    SetText(view._lblExpNext, Common::ConvertCommaNumber(after.Exp));
    SetText(view._lblExpNextMax, "/ " + Common::ConvertCommaNumber(afterNeed));
    SetText(view._lblPcLvPlus, Increase(after.Lv - level));
    // At the level cap the after-gift widgets give way to the message, and both bars are drawn
    // full instead of being computed from a requirement.
    const bool atCap = level >= CharacterLevelCap(tables);
    for (const Ref<Object>& stat : view._goAfterStat) stat->SetActive(!atCap);
    view._lblMaxLvMsg->GetObject()->SetActive(atCap);
    view._sliderExpCurrent->SetValue(atCap ? 1.0f : LevelShare(_pcInfo->CurrentExp, need), false);
    view._sliderExpNext->SetValue(atCap ? 1.0f : LevelShare(after.Exp, afterNeed), false);
}

void Panel_CharacterGiftPreview::RefreshSkillExpInfo() {
    GiftSkillExp& view = *_skillExp;
    const GameTables& tables = Common::Tables();
    ShowPortrait(view._sprPcIcon, *_pcInfo);
    view.HideSkills();
    // Each skill is previewed with the full gain; it is not divided among them.
    const int32_t gain = GiftValuePerItem(tables, *_tableConsume, _giftType) * _giftCount;
    for (size_t i = 0; i < _pcInfo->HaveSkillList.size(); ++i) {
        const SkillInfo& skill = *_pcInfo->HaveSkillList[i];
        if (!ShowsGiftSkill(skill, i, view._goSkill.size())) continue;
        const PreviewGiftInfo after = PreviewByAddSkillExp(tables, skill, gain);
        const float share =
            after.IsMaxLv ? 1.0f : LevelShare(after.Exp, tables.GetSkillExpRequire(std::to_string(after.Lv), after.Lv));
        view.ShowSkill(i, skill, after.Lv, share);
    }
}

void Panel_CharacterGiftPreview::OnBtnGiftCountDown() {
    // Stepping below one wraps to the largest count: with a limit of 3 the button goes 3, 2, 1, 3.
    // With a limit of zero the count stays at zero.
    if (--_giftCount <= 0) _giftCount = _maxCount;
    RefreshInfo();
}

void Panel_CharacterGiftPreview::OnBtnGiftCountUp() {
    // Unlike the down button this one doesn't wrap: past the limit the count is put back and a
    // message shown, and no redraw is needed because the displayed count hasn't changed.
    if (++_giftCount > _maxCount) {
        _giftCount = _maxCount;
        ShowMessage(Localization::Get(kTooManyText), MessageType::OK);
        return;
    }
    RefreshInfo();
}

bool Panel_CharacterGiftPreview::IsAtCap() const {
    switch (_giftType) {
        case GiftType::Favor: return _pcInfo->ViewFavorPoint() >= Const::MAX_FAVOR_VIEW_POINT;
        // The lowest skill decides: once it has reached the cap, no other skill can be below it. A
        // character without such a skill is not counted as capped.
        case GiftType::SKillExp: return _minSkill && _minSkill->SkillLevel >= SkillLevelCap(Common::Tables());
        case GiftType::CharExp: return _pcInfo->Level >= CharacterLevelCap(Common::Tables());
        case GiftType::Skin: break;
    }
    return false;
}

void Panel_CharacterGiftPreview::OnBtnSendGift() {
    // A count below one would send nothing: a character who can take no more, or an item worth nothing.
    if (IsAtCap() || _giftCount < 1) {
        ShowMessage(Localization::Get(kCannotTakeText), MessageType::OK);
        return;
    }
    // The panel doesn't close here, so a refused gift leaves the player on the same preview with
    // the same count.
    if (_callbackSelect) _callbackSelect(_giftCount);
}

void Panel_CharacterGiftPreview::OnLongPressSkill(int index) {
    if (_pcInfo) OpenGiftSkillViewer(*_pcInfo, index);
}

void Panel_CharacterGiftPreview::HandlePakcetGift(W2C_GIFT& reply) {
    if (reply.result->ErrorCode != 0) return;
    // The flag must be cleared before OnBack, because OnDestroy passes it to the close callback; a
    // reply with an error leaves both the flag and the panel alone.
    _isCancel = false;
    OnBack();
}

}  // namespace corvane
