/*
 * Opens, fills and fades the skill tooltip. A hold reaches OnTooltip, which resolves the button's
 * skill for the selected character, clears the old effect lines, adds one per buff description and
 * calls Show; releasing the press calls Hide. The static calls work on the one registered tooltip
 * and do nothing without it. Visibility is requested through mTarget, and Update moves mCurrent
 * towards it and derives alpha and scale from that. Effect lines must be added before Show, which
 * lays out the table.
 */
#include "client/battle/hud/ui_skill_tooltip.h"

#include <algorithm>

#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/battle_icons.h"
#include "client/battle/hud/battle_orders.h"
#include "client/datastore/client_records.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "platform/base/format.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/core/panel.h"
#include "platform/widgets/input/ui_camera.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UISkillButton);
REGISTER_COMPONENT(UISkill_InDetail);
REGISTER_COMPONENT(UISkillToolTip);

namespace {

void SetSprite(Image& image, const std::string& name) {
    image.Art = name.empty() ? nullptr : Assets::Find<Sprite>(name);
    image.MarkChanged();
}

}  // namespace

void UISkillButton::Describe(Binder<UISkillButton>& b) {
    b.FIELD(skill);
}

void UISkillButton::OnPress(bool pressed) {
    if (!pressed) UISkillToolTip::Hide();
}

void UISkillButton::OnTooltip(bool show) {
    // A hold that opens the tooltip is no tap; the closing of a tooltip, which the next press anywhere brings, must
    // not cost that press its tap.
    if (show) UICamera::CancelClick();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    const Ref<Character> character = battle ? battle->SelectCharacter() : nullptr;
    // Without a battle, a selected character or his data, the request turns into a hide.
    if (!show || !character || !character->PC()) return UISkillToolTip::Hide();
    BattleOrders::Skill chosen;
    if (skill == eAndroidAnimationType::wait) {
        // A character without a wait skill stands with nothing to tell.
        chosen = {character->WaitSkillInfo(), character->TableWaitSkill, character->TableWaitSkillLevel()};
    } else if (skill == eAndroidAnimationType::skill1 || skill == eAndroidAnimationType::skill2) {
        // Skill 1 is entry 0 and skill 2 entry 1; any other animation type leaves chosen empty and
        // ends at the check below.
        chosen = BattleOrders::SkillOf(*character, skill == eAndroidAnimationType::skill2 ? 1 : 0);
    }
    if (!chosen.info || !chosen.row || !chosen.level) return;
    const GameTables& tables = Common::Tables();
    const int level = chosen.info->SkillLevel;
    const int required = tables.GetSkillExpRequire(std::to_string(level), level);
    // AddEffect appends, so the lines of the skill shown before have to go first.
    UISkillToolTip::AddEffectClear();
    if (const Shared<Table_BuffEffect_Client> buff = BattleOrders::FirstBuff(*chosen.level)) {
        for (const Shared<Table_BuffEffect_Client::BuffDesc>& desc : buff->GetListBuffDesc()) {
            UISkillToolTip::AddEffect(Common::GetBuffDesc(*character->PC(), *chosen.level, *desc, ""),
                                      desc->BuffEffectLeftCount, desc->BuffIcon);
        }
    }
    UISkillToolTip::Show(Common::GetSkillDesc(*chosen.row, *chosen.level, character->PC()->attrValue,
                                              character->PC()->CoreLinkBonus_KeyString, *character->PC()),
                         "Lv. " + std::to_string(level) + " " + chosen.row->SkillName,
                         std::to_string(chosen.level->NeedActionPoint), chosen.row->SkillIconIDCircle,
                         Common::GetSkillAttrIconName(chosen.level->MagicSkillAttrType),
                         BattleOrders::ExperienceShare(chosen.info->SkillExp, required));
}

void UISkill_InDetail::Describe(Binder<UISkill_InDetail>& b) {
    b.FIELD(_lblEffect).FIELD(_lblLeftCount).FIELD(_sprIcon);
}

void UISkill_InDetail::SetSkillEffect(const std::string& effect, int leftCount, const std::string& icon) {
    _lblEffect->SetText(effect);
    // 0 and -1 are special values tested before the count is formatted, so neither appears as a
    // number.
    if (leftCount == 0) {
        _lblLeftCount->SetText(Localization::Get(835));
    } else if (leftCount == -1) {
        _lblLeftCount->SetText("");
    } else {
        _lblLeftCount->SetText(Format(Localization::Get(827), leftCount));
    }
    SetSprite(*_sprIcon, icon);
}

void UISkillToolTip::Describe(Binder<UISkillToolTip>& b) {
    b.FIELD(text).FIELD(appearSpeed).FIELD(scalingTransitions).FIELD(_texIcon).FIELD(_lblSkillName).FIELD(_lblApCost);
    b.FIELD(_exp).FIELD(_sprSkillAttr).FIELD(_table).FIELD(mWidgets);
}

void UISkillToolTip::OnCreate() {
    mInstance = this;
}

void UISkillToolTip::OnDestroy() {
    // Only the registered tooltip unregisters itself; if a newer one has taken over in OnCreate,
    // that one stays.
    if (mInstance.Get() == this) mInstance = nullptr;
}

void UISkillToolTip::Start() {
    // The resting place is kept here because Update writes it back on every scaling step.
    mPos = GetObject()->LocalPosition();
    // Matches mCurrent, which starts at 0: Update does nothing while current and target are equal,
    // so it would not hide the panel by itself.
    SetAlpha(0);
}

bool UISkillToolTip::isVisible() {
    // Reports the goal, not the fade: true from the moment a text is set, and false as soon as
    // hiding begins.
    return mInstance && mInstance->mTarget == 1;
}

void UISkillToolTip::Show(const std::string& description, const std::string& skillname, const std::string& skillcost,
                          const std::string& skillicon, const std::string& skillAttrIcon, float exp) {
    if (!mInstance) return;
    UISkillToolTip& tip = *mInstance;
    // An empty description sets the target to 0, so the tooltip is filled but stays or turns
    // hidden.
    tip.SetText(description);
    tip._lblApCost->SetText(skillcost);
    tip._lblSkillName->SetText(skillname);
    BattleIcons::SetSkill(*tip._texIcon, skillicon);
    tip._exp->SetValue(exp, true);
    SetSprite(*tip._sprSkillAttr, skillAttrIcon);
    tip._table->Reposition();
    tip._table->RepositionNow = true;
}

void UISkillToolTip::ShowText(const std::string& description) {
    if (mInstance) mInstance->SetText(description);
}

void UISkillToolTip::AddEffect(const std::string& effect, int leftCount, const std::string& icon) {
    if (!mInstance) return;
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(UISkill_InDetail::kTemplate);
    Require(prefab, "The interface has no skill effect line");
    const Ref<UISkill_InDetail> line = prefab->Instantiate(mInstance->_table->GetObject())->Get<UISkill_InDetail>();
    line->SetSkillEffect(effect, leftCount, icon);
    mInstance->_listInDetail.push_back(line);
}

void UISkillToolTip::AddEffectClear() {
    if (!mInstance) return;
    for (const Ref<UISkill_InDetail>& line : mInstance->_listInDetail) {
        if (line) line->GetObject()->Destroy();
    }
    mInstance->_listInDetail.clear();
}

void UISkillToolTip::Hide() {
    if (mInstance) mInstance->mTarget = 0;
}

void UISkillToolTip::SetText(const std::string& tooltipText) {
    mTarget = tooltipText.empty() ? 0.0f : 1.0f;
    text->SetText(tooltipText);
}

void UISkillToolTip::Update() {
    if (mCurrent == mTarget) return;
    // Each frame covers a share of the remaining way: at speed 10 and a frame of 0.016 seconds
    // that is 0.16, so 0 goes to 0.16 and then to about 0.294. The cap at 1 stops a long frame
    // from overshooting.
    mCurrent = mCurrent + (mTarget - mCurrent) * std::min(1.0f, Time::RealDelta() * appearSpeed);
    // The easing comes ever closer without landing, so the last thousandth is snapped; the
    // equality test above then ends the work.
    if (std::abs(mCurrent - mTarget) < 0.001f) mCurrent = mTarget;
    // Squaring keeps the panel fainter than the progress: halfway gives an alpha of 0.25.
    SetAlpha(mCurrent * mCurrent);
    if (scalingTransitions) {
        // Shrinks from 1.5 when hidden, through 1.25 halfway, to 1 when fully shown.
        GetObject()->SetLocalScale(Vec3(1.5f - 0.5f * mCurrent));
        GetObject()->SetLocalPosition(mPos);
    }
}

void UISkillToolTip::SetAlpha(float val) {
    mWidgets->Alpha = val;
}

}  // namespace corvane
