// A small popup that sums up one battle creature: its portrait, name and level and, for a monster, one row per skill
// with its icon, name and reach. It fades and shrinks into view when filled and fades out when hidden.
#pragma once

#include <vector>

#include "platform/engine/core/component.h"
#include "platform/engine/core/math.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Creature;
class Image;
class Label;
class Picture;
class Table;
class Widget;

// One skill row of the creature tooltip.
class UIEnemySkillInfo : public Component {
public:
    static void Describe(Binder<UIEnemySkillInfo>& b);
    static constexpr std::string_view kTemplate = "UIEnemySkillInfo";

    Ref<Label> _lblName;
    Ref<Label> _lblRange;
    Ref<Picture> _texIcon;

    void SetEnemySkillInfo(const std::string& name, const std::string& range, std::string_view icon);
};

class UICreatureTooltip : public Component {
public:
    static void Describe(Binder<UICreatureTooltip>& b);
    // The height of one skill row.
    static constexpr float kRowHeight = 72;

    Ref<Image> background;
    Ref<Picture> _texIcon;
    Ref<Label> _lblName;
    Ref<Label> _lblLevel;
    Ref<Table> _wrapTable;
    float appearSpeed = 10;
    bool scalingTransitions = true;

    static void Show(const Ref<Creature>& creature);
    static void Hide();
    static bool isVisible();

    void OnCreate() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetTooltip(const Ref<Creature>& creature);
    virtual void SetAlpha(float value);

    float Visibility() const { return mCurrent; }

private:
    static inline Ref<UICreatureTooltip> mInstance;
    float mTarget = 0;
    float mCurrent = 0;
    Vec3 mPos{0};
    Vec3 mSize{0};
    float sizeY = 0;
    std::vector<Ref<Widget>> mWidgets;
    Ref<Creature> _creature;
};

}  // namespace corvane
