/*
 * Shows the chosen action's icon on the turn-order entry and passes the same icon name to the
 * creature's bubble. No separate flag records the choice: IsActionConfirm reads it from whether
 * the entry's no-skill object is hidden, so switching that object also changes the answer.
 */
#include "client/battle/hud/ui_battle_creature.h"

#include "client/resources/resource_manager.h"
#include "client/tables/model/skill_rows.h"
#include "platform/engine/animation/animator.h"
#include "platform/widgets/controls/image.h"

namespace corvane {

namespace {

constexpr std::string_view kMoveIcon = "SkillIconCircle_Move";
constexpr std::string_view kWaitIcon = "SkillIconCircle_Wait";

void Show(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void UIActionBubble::SetActionBubble(std::string_view skillIcon) {
    const Shared<Texture> icon =
        skillIcon.empty() ? nullptr : ResourceManager::LoadOptionalTexture(BundleNames::SkillTexture, skillIcon);
    if (_texSkill) _texSkill->Art = icon;
    // The loaded texture decides, not the name, so a name without a texture looks the same as no
    // action.
    const bool shown = icon != nullptr;
    Show(_goNoSkill, !shown);
    if (_texSkill) Show(_texSkill->GetObject(), shown);
    if (!_animator) return;
    // The opposite trigger is cleared first, or one still waiting could play afterwards and undo
    // this state.
    _animator->ResetTrigger(shown ? "UI_ActionBubble_disable_idle" : "UI_ActionBubble_enable");
    _animator->SetTrigger(shown ? "UI_ActionBubble_enable" : "UI_ActionBubble_disable_idle");
}

void UIBattleCreature::SetSkillIcon() {
    Show(_goNoSkill, false);
    if (_texSkill) Show(_texSkill->GetObject(), true);
    // Held as a string: a view of the conditionals' results would outlive the copies they make.
    std::string icon;
    switch (ActionType) {
        case eActionType::TARGETMOVE: icon = kMoveIcon; break;
        case eActionType::TARGETATTACk: icon = ActionSkillTable ? ActionSkillTable->SkillIconIDCircle : ""; break;
        case eActionType::STAND:
            // Standing can carry a skill, whose icon then wins over the waiting one.
            icon = ActionSkillTable ? ActionSkillTable->SkillIconIDCircle : std::string(kWaitIcon);
            break;
        case eActionType::NONE: return;
    }
    if (_texSkill) _texSkill->Art = ResourceManager::LoadOptionalTexture(BundleNames::SkillTexture, icon);
    if (_actionBubble) _actionBubble->SetActionBubble(icon);
}

void UIBattleCreature::HideSkillIcon() {
    Show(_goNoSkill, true);
    if (_texSkill) Show(_texSkill->GetObject(), false);
    if (_actionBubble) _actionBubble->SetActionBubble("");
}

bool UIBattleCreature::IsActionConfirm() const {
    // Without the object the answer is false. Only the object's own switch counts, so hiding a
    // parent doesn't confirm anything.
    return _goNoSkill && !_goNoSkill->IsActiveSelf();
}

}  // namespace corvane
