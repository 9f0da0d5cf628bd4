/*
 * Shows the skills of a character after a skill-experience gift, reusing the GiftSkillExp widgets
 * and helpers of the gift preview. SetSkillExpInfo stores the character and the gain, and Start
 * draws them once. Levels and bars are read straight from the character, so it must already hold
 * its new values; the gain itself appears only in the message.
 */
#include "client/character/panel_character_gift_result_skill_exp.h"

#include "client/app/event_manager.h"
#include "client/app/key_listener.h"
#include "client/character/model/gift_rules.h"
#include "client/character/panel_character_gift_preview.h"
#include "client/datastore/client_records.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_CharacterGiftResultSkillExp);

namespace {
constexpr int kResultText = 838;
}  // namespace

Panel_CharacterGiftResultSkillExp::Panel_CharacterGiftResultSkillExp() {
    isShow = true;
    tweenDuration = 0.25f;
}

void Panel_CharacterGiftResultSkillExp::Describe(Binder<Panel_CharacterGiftResultSkillExp>& b) {
    b.FIELD(_skillExp).FIELD(_lblResultMsg).METHOD(OnBack).METHOD(BackGroundClose);
}

void Panel_CharacterGiftResultSkillExp::SetSkillExpInfo(Shared<ClientPcInfo> pc, uint32_t gained, Callback<> callback) {
    _pcInfo = std::move(pc);
    _changeExp = gained;
    _callbackSelect = std::move(callback);
}

void Panel_CharacterGiftResultSkillExp::Start() {
    Show(true, false, true);
    KeyListener::GetClass()->AddPopupObj(GetObject());
    // Opened bare (as the content check opens every template), it shows its frame and waits for a touch.
    if (!_pcInfo) return;
    // The skill widgets only pass on the slot index; the panel supplies the character that
    // OpenGiftSkillViewer needs.
    _skillExp->onLongPress = Bind(&Panel_CharacterGiftResultSkillExp::OnLongPressSkill);
    GiftSkillExp& view = *_skillExp;
    const GameTables& tables = Common::Tables();
    if (_pcInfo->CurrentSkin()) Common::ShowSprite(*view._sprPcIcon, _pcInfo->CurrentSkin()->PCInvenIconID);
    view.HideSkills();
    const int cap = SkillLevelCap(tables);
    for (size_t i = 0; i < _pcInfo->HaveSkillList.size(); ++i) {
        const SkillInfo& skill = *_pcInfo->HaveSkillList[i];
        // A skipped skill leaves its slot hidden and later skills keep their own places, so the
        // index of a long press still matches the skill list.
        if (!ShowsGiftSkill(skill, i, view._goSkill.size())) continue;
        // A skill at the cap reads full without asking the tables for a requirement. Below it, 300
        // of 400 experience would fill the bar to 0.75.
        const float share = skill.SkillLevel >= cap
                                ? 1.0f
                                : LevelShare(skill.SkillExp, tables.GetSkillExpRequire(std::to_string(skill.SkillLevel),
                                                                                       skill.SkillLevel));
        view.ShowSkill(i, skill, skill.SkillLevel, share);
    }
    _lblResultMsg->SetPlainText(Localization::Format(kResultText, Common::GetPCName(*_pcInfo), _changeExp));
}

void Panel_CharacterGiftResultSkillExp::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

void Panel_CharacterGiftResultSkillExp::OnLongPressSkill(int index) {
    if (_pcInfo) OpenGiftSkillViewer(*_pcInfo, index);
}

}  // namespace corvane
