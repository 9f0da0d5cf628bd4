/*
 * Fills and fades the one creature tooltip, reached through static calls that do nothing while no
 * instance exists. Show fills it and sets mTarget to 1, Hide only sets mTarget to 0, and Update
 * moves mCurrent towards that value, deriving alpha and scale from it. Start records the resting
 * position and the background height without rows, which later fills build on.
 */
#include "client/battle/hud/ui_creature_tooltip.h"

#include <cmath>

#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/hud/hud_pictures.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/engine.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(UIEnemySkillInfo);
REGISTER_COMPONENT(UICreatureTooltip);

void UIEnemySkillInfo::Describe(Binder<UIEnemySkillInfo>& b) {
    b.FIELD(_lblName).FIELD(_lblRange).FIELD(_texIcon);
}

void UIEnemySkillInfo::SetEnemySkillInfo(const std::string& name, const std::string& range, std::string_view icon) {
    _lblRange->SetText(range);
    _lblName->SetText(name);
    ShowIcon(*_texIcon, BundleNames::SkillTexture, icon);
}

void UICreatureTooltip::Describe(Binder<UICreatureTooltip>& b) {
    b.FIELD(background).FIELD(_texIcon).FIELD(_lblName).FIELD(_lblLevel).FIELD(_wrapTable);
    b.OPTIONAL(appearSpeed).OPTIONAL(scalingTransitions);
}

void UICreatureTooltip::Show(const Ref<Creature>& creature) {
    if (mInstance) mInstance->SetTooltip(creature);
}

void UICreatureTooltip::Hide() {
    if (mInstance) mInstance->mTarget = 0;
}

// Tells what was last asked for, not what is on screen: it turns false at once on Hide, while the
// fade is still running.
bool UICreatureTooltip::isVisible() {
    return mInstance && mInstance->mTarget == 1;
}

void UICreatureTooltip::OnCreate() {
    mInstance = this;
}

void UICreatureTooltip::OnDestroy() {
    if (mInstance.Get() == this) mInstance = nullptr;
}

void UICreatureTooltip::Start() {
    mWidgets = GetObject()->GetAllInChildren<Widget>(Search::All);
    mPos = GetObject()->LocalPosition();
    SetAlpha(0);
    // This is the base for every later height, so it must be read before SetTooltip first resizes
    // the background.
    sizeY = background->Height();
}

// Needs a non-null creature, as its picture, level and name are read unchecked.
void UICreatureTooltip::SetTooltip(const Ref<Creature>& creature) {
    _creature = creature;
    mTarget = 1;
    ShowIcon(*_texIcon, BundleNames::TurnBarIcon, creature->GetBattleImg());
    _lblLevel->SetText(creature->GetLevel());
    _lblName->SetText(creature->GetName());
    _wrapTable->GetObject()->DestroyChildren();
    int rows = 0;
    if (creature->CreatureType() == eCreatureType::MONSTER && creature.As<Enemy>()) {
        for (const Shared<Table_Skill>& skill : creature->TableSkill()) {
            if (!skill) continue;
            // The reach comes from the skill's level 1 row, in line with the "Lv. 1" prefix below,
            // and stays blank when there is no such row.
            const Shared<Table_SkillLevel> level = Common::Tables().GetTableSkillLevel(skill->Key, 1);
            const Ref<Object> object = AddShellTemplate(UIEnemySkillInfo::kTemplate, _wrapTable->GetObject());
            const Ref<UIEnemySkillInfo> row = object ? object->Get<UIEnemySkillInfo>() : nullptr;
            if (!row) continue;
            row->SetEnemySkillInfo("Lv. 1 " + skill->SkillName, level ? std::to_string(level->Distance) : "",
                                   skill->SkillIconIDCircle);
            // Counts only rows really created, so skipped skills add no height.
            ++rows;
        }
    }
    // The rows have just been replaced, so the widget list is gathered again for the fade to reach
    // the new ones.
    mWidgets = GetObject()->GetAllInChildren<Widget>(Search::All);
    _wrapTable->RepositionNow = true;
    // Computed from the base height, not the current one, so repeated fills do not add up. With a
    // base of 100, two rows give 100 + 72 * 2 = 244.
    background->SetSize({background->Width(), sizeY + kRowHeight * static_cast<float>(rows)});
}

void UICreatureTooltip::SetAlpha(float value) {
    for (const Ref<Widget>& widget : mWidgets) {
        if (widget) widget->SetAlpha(value);
    }
}

// The fade follows real time, whatever the battle's speed.
void UICreatureTooltip::Update() {
    if (mCurrent == mTarget) return;
    // Covers a share of the remaining distance, capped at 1 so that a long frame cannot overshoot.
    // At speed 10, a frame of 0.02 s covers a fifth of it.
    mCurrent += (mTarget - mCurrent) * std::min(1.0f, Time::RealDelta() * appearSpeed);
    // The easing alone would only creep closer, so the snap ends it and lets the early return
    // above take effect.
    if (std::abs(mCurrent - mTarget) < 0.001f) mCurrent = mTarget;
    SetAlpha(mCurrent * mCurrent);
    if (!scalingTransitions) return;
    const Vec3 offset = mSize * 0.25f * Vec3(1, -1, 1);
    GetObject()->SetLocalPosition(mPos - offset + offset * mCurrent);
    // Shrinks from 1.5 to 1 on the way in and grows back on the way out; halfway the scale is 1.25
    // and the alpha 0.25.
    GetObject()->SetLocalScale(Vec3(1.5f - 0.5f * mCurrent));
}

}  // namespace corvane
