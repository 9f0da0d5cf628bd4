// The skill buttons' help: a press held on Skill 1, Skill 2 or Stand opens the skill tooltip, which names the skill at
// the character's level, its cost, what it does with his numbers, each of its effects with how long it lasts, and
// how far he is from the skill's next level.
#pragma once

#include <string>
#include <vector>

#include "client/battle/creatures/creature_types.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class Image;
class Label;
class Picture;
class ProgressBar;
class Table;
class Panel;

// On a bottom skill button: which of the character's skills it stands for.
class UISkillButton : public Component, public PointerHandler {
public:
    static void Describe(Binder<UISkillButton>& b);

    eAndroidAnimationType skill = eAndroidAnimationType::skill1;

    void OnHold() override { OnTooltip(true); }
    void OnPress(bool pressed) override;
    void OnTooltip(bool show) override;
};

// One effect line of the tooltip.
class UISkill_InDetail : public Component {
public:
    static void Describe(Binder<UISkill_InDetail>& b);
    static constexpr std::string_view kTemplate = "UISkill_InDetail";

    Ref<Label> _lblEffect;
    Ref<Label> _lblLeftCount;
    Ref<Image> _sprIcon;

    // `leftCount` 0 lasts the wave, -1 shows no count.
    void SetSkillEffect(const std::string& effect, int leftCount, const std::string& icon);
};

class UISkillToolTip : public Component {
public:
    static void Describe(Binder<UISkillToolTip>& b);

    Ref<Label> text;
    float appearSpeed = 10;
    bool scalingTransitions = true;
    Ref<Picture> _texIcon;
    Ref<Label> _lblSkillName;
    Ref<Label> _lblApCost;
    Ref<ProgressBar> _exp;
    Ref<Image> _sprSkillAttr;
    Ref<Table> _table;
    // What fades: the tooltip's own panel.
    Ref<Panel> mWidgets;

    static Ref<UISkillToolTip> Instance() { return mInstance; }
    static bool isVisible();
    static void Show(const std::string& text, const std::string& skillname, const std::string& skillcost,
                     const std::string& skillicon, const std::string& skillAttrIcon, float exp);
    static void ShowText(const std::string& text);
    static void AddEffect(const std::string& effect, int leftCount, const std::string& icon);
    static void AddEffectClear();
    static void Hide();

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual void SetAlpha(float val);
    virtual void SetText(const std::string& tooltipText);

private:
    static inline Ref<UISkillToolTip> mInstance;
    std::vector<Ref<UISkill_InDetail>> _listInDetail;
    float mTarget = 0;
    float mCurrent = 0;
    Vec3 mPos{0};
};

}  // namespace corvane
