// Everything about one creature of a battle, opened by a long press: name, level, class and role, portrait, HP, its
// skills with the detail and reach of the one picked, its attributes (a character's against its base, in green or
// red), its action points, a monster's description and the buffs that lie on it. A monster of the next wave can be
// shown too, from its entry alone.
#pragma once

#include <vector>

#include "client/battle/creatures/creature_types.h"
#include "client/character/model/actor_attr.h"
#include "client/rules/common.h"
#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class Button;
class Creature;
class Image;
class Label;
class Picture;
class ProgressBar;
class Table;
struct MonsterEnterInfo;
struct Table_BuffEffect;
struct Table_Monster;
struct Table_Skill;
struct Table_SkillLevel;

// One buff on the creature: its icon, what it does and how long it lasts.
class UIBattleApplyBuffDesc : public Component {
public:
    static void Describe(Binder<UIBattleApplyBuffDesc>& b);

    Ref<Image> _sprIcon;
    Ref<Label> _lblDesc;
    Ref<Label> _lblTime;

    void SetBattleApplyBuff(const Table_BuffEffect& buff, std::string_view icon, const std::string& desc, int time,
                            int roundsLeft);
};

// The heart that rises over a character whose favour grew in battle; its own animation removes it when it has played.
class UIBattleFavorPoint : public Component {
public:
    static void Describe(Binder<UIBattleFavorPoint>& b);

    Ref<Label> _lblFavorPoint;

    // Animation event.
    void SelfDestroy();
};

class Panel_BattleCharacterDetail : public Panel_Base {
public:
    static void Describe(Binder<Panel_BattleCharacterDetail>& b);
    static constexpr std::string_view kTemplate = "Panel_BattleCharacterDetail";

    // Set in the template.
    Ref<Label> _lblClassRoleType, _lblLevel, _lblName, _lblHp;
    Ref<Picture> _texPcIcon;
    Ref<ProgressBar> _barHp;
    std::vector<Ref<Picture>> _texSkillIcon;
    std::vector<Ref<Label>> _lblSkillLevel;
    std::vector<Ref<Object>> _goSkillWrapper;
    std::vector<Ref<Button>> _btnHaveSkill;
    Ref<Label> _lblCurSkillName, _lblCurSkillDesc, _lblSkillDist, _lblSkillCost, _lblSkillExp;
    Ref<ProgressBar> _barSkillExp;
    Ref<Object> _goLblSkillNot;
    std::vector<Ref<Object>> _transSkillSplashRange;
    Ref<Image> _sprSkillAttr;
    Ref<Object> _goMonsterInfo;
    Ref<Label> _lblMonsterInfo;
    Ref<Label> _lblAttack, _lblHitRate, _lblCriRate, _lblDef, _lblAvoidRate, _lblActionPoint;
    Ref<Label> _lblResistFire, _lblResistIce, _lblResistLightning;
    Ref<Table> _tableBuffWrapper;
    Ref<Object> _goEffectNone;
    Ref<Object> _goHaveEffect;
    Ref<Label> _lblAp, _lblApPersent;
    std::vector<Ref<Object>> sprAp;

    eCreatureType _eCreatureType = eCreatureType::NONE;
    Ref<Creature> _target;
    Shared<MonsterEnterInfo> _monsterEnterInfo;
    Shared<Table_Monster> _monsterTable;
    std::vector<Common::SkillSplashRange> _listSkillRanage;
    AttrGrid attrValue{};
    AttrGrid attrBase{};

    void Start() override;
    void SetCharacterDetail(const Ref<Creature>& target);
    void SetCharacterDetail(const Shared<MonsterEnterInfo>& entry, const Shared<Table_Monster>& monster);
    void OnBtnSkill(int index);
    void OnBtnTab();
    void UpdateStatus(const AttrGrid& value, const AttrGrid* base);
    void ApplyBuff(uint64_t aid);
    static std::string GetAttrStatColor(const AttrGrid& value, const AttrGrid& base, ACTOR_ATTR_TYPE attr);

private:
    // The skills the page lists, in the creature's order, with the level each shows.
    struct ShownSkill {
        Shared<Table_Skill> skill;
        Shared<Table_SkillLevel> level;
        int levelNumber = 0;
        int exp = 0;
    };
    void ShowSkills();
    void ShowSkillCell(size_t index, const ShownSkill& shown);
    bool IsLocked() const;
    void ShowActionPoints();

    std::vector<ShownSkill> _skills;
};

}  // namespace corvane
