/*
 * Fills the detail panel of one battle member: name, health, attributes, skills, buffs and action
 * points. One entry point takes a creature on the field, the other a monster known only by its
 * entry record. Both reduce their source to the same state, a list of shown skills and an
 * attribute grid, which the later steps read. Fill the panel before Start runs, because Start
 * selects the first skill and decides on the monster text from that state. After that, a press on
 * a skill button only looks up the list again.
 */
#include "client/battle/hud/panel_battle_character_detail.h"

#include <cmath>

#include "client/app/key_listener.h"
#include "client/app/shell_hooks.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/hud_pictures.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "client/webapi/model/account_records.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIBattleApplyBuffDesc);
REGISTER_COMPONENT(UIBattleFavorPoint);
REGISTER_COMPONENT(Panel_BattleCharacterDetail);

namespace {

constexpr std::string_view kBuffRowTemplate = "UIBattleApplyBuffDesc";

// Labels that the template leaves unset are passed over, so the callers need no test of their own.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label) label->SetText(text);
}

void Reveal(const Ref<Object>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// Takes a fraction: 0.25 is written as 25 percent.
std::string Rate(float value) {
    return Common::Demical2Point(value * 100.0f) + "%";
}

std::string LevelText(int level) {
    return "Lv. " + std::to_string(level);
}

}  // namespace

void UIBattleApplyBuffDesc::Describe(Binder<UIBattleApplyBuffDesc>& b) {
    b.FIELD(_sprIcon).FIELD(_lblDesc).FIELD(_lblTime);
}

void UIBattleApplyBuffDesc::SetBattleApplyBuff(const Table_BuffEffect& buff, std::string_view icon,
                                               const std::string& desc, int time, int roundsLeft) {
    _sprIcon->Art = icon.empty() ? nullptr : Assets::Find<Sprite>(icon);
    _lblDesc->SetText(desc);
    // The erase type goes first: a buff that ends by count shows its count text whatever its time
    // is. Otherwise time merely tells a limited buff from a lasting one; the number in the text is
    // roundsLeft in both limited cases, and the last text carries none.
    if (buff.BuffEffectEraseType == static_cast<int32_t>(BUFFEFFECT_ERASE_TYPE::COUNT)) {
        _lblTime->SetText(Localization::Format(1174, roundsLeft));
    } else if (time != 0) {
        _lblTime->SetText(Localization::Format(674, roundsLeft));
    } else {
        _lblTime->SetText(Localization::Get(421));
    }
}

void UIBattleFavorPoint::Describe(Binder<UIBattleFavorPoint>& b) {
    b.OPTIONAL(_lblFavorPoint).METHOD(SelfDestroy);
}

void UIBattleFavorPoint::SelfDestroy() {
    // Takes away the whole object, not just this component.
    GetObject()->Destroy();
}

void Panel_BattleCharacterDetail::Describe(Binder<Panel_BattleCharacterDetail>& b) {
    b.FIELD(_lblClassRoleType).FIELD(_lblLevel).FIELD(_lblName).FIELD(_lblHp).FIELD(_texPcIcon).FIELD(_barHp);
    b.FIELD(_texSkillIcon).FIELD(_lblSkillLevel).FIELD(_goSkillWrapper).FIELD(_btnHaveSkill);
    b.FIELD(_lblCurSkillName).FIELD(_lblCurSkillDesc).FIELD(_lblSkillDist).FIELD(_lblSkillCost).FIELD(_lblSkillExp);
    b.FIELD(_barSkillExp).FIELD(_goLblSkillNot).OPTIONAL(_transSkillSplashRange).FIELD(_sprSkillAttr);
    b.FIELD(_goMonsterInfo).FIELD(_lblMonsterInfo).FIELD(_lblAttack).FIELD(_lblHitRate).FIELD(_lblCriRate);
    b.FIELD(_lblDef).FIELD(_lblAvoidRate).FIELD(_lblActionPoint).FIELD(_lblResistFire).FIELD(_lblResistIce);
    b.FIELD(_lblResistLightning).FIELD(_tableBuffWrapper).FIELD(_goEffectNone).FIELD(_goHaveEffect).FIELD(_lblAp);
    b.FIELD(_lblApPersent).FIELD(sprAp).METHOD(OnBtnSkill).METHOD(OnBtnTab);
}

// The kind of creature decides where the figures come from: a character's home record overlaid
// with live values, a monster's ability row at its level, or a summon's entry. The branches end
// alike, with _skills and attrValue filled, and the shared steps at the end draw from them.
void Panel_BattleCharacterDetail::SetCharacterDetail(const Ref<Creature>& target) {
    _target = target;
    _eCreatureType = target->CreatureType();
    SetText(_lblLevel, "Lv. " + target->GetLevel());
    const GameTables& tables = Common::Tables();
    // Cleared so that a second call does not add its skills to those of the first.
    _skills.clear();
    const std::vector<Shared<Table_Skill>>& skills = target->TableSkill();
    if (const Ref<Character> character = target.As<Character>()) {
        if (const Shared<Table_PC>& pc = character->TablePC()) {
            SetText(_lblName, pc->Name);
            SetText(_lblClassRoleType, Common::GetClassRoleType(pc->ActorClassType, pc->RoleType));
        }
        if (character->PC() && character->PC()->CurrentSkin()) {
            ShowIcon(*_texPcIcon, BundleNames::PcInvenIcon, character->PC()->CurrentSkin()->PCInvenIconID);
        }
        const Shared<ClientPcInfo> record = character->PC();
        const std::vector<Shared<Table_SkillLevel>>& levels = character->TableSkillLevel();
        for (size_t i = 0; i < skills.size(); ++i) {
            // Skipped skills close the gap in _skills, while i keeps counting in the source lists.
            // If the second of three is skipped, the third gets cell 1 but still reads levels[2]
            // and HaveSkillList[2].
            if (!skills[i] || skills[i]->SkillSlotType > Const::SKILLSLOTMAX) continue;
            const Shared<SkillInfo> owned =
                record && i < record->HaveSkillList.size() ? record->HaveSkillList[i] : nullptr;
            // A skill without an owned record shows as level 1 with no experience.
            _skills.push_back({skills[i], i < levels.size() ? levels[i] : nullptr, owned ? owned->SkillLevel : 1,
                               owned ? static_cast<int>(owned->SkillExp) : 0});
        }
        if (record) {
            attrValue = record->attrValue;
            attrBase = record->attrValueBase;
        }
        // What the battle server says of the character now outweighs what it wears at home.
        if (const Shared<S2C_PCINFO>& live = character->S2CPCINFO; live && live->PCInfo) {
            // Must follow the assignment from the record, which would otherwise overwrite these
            // live values. Just these four figures are replaced; attrBase stays as it was, so the
            // colours show the live values against the home base.
            Cell(attrValue, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK) = static_cast<float>(live->PCInfo->ATK);
            Cell(attrValue, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF) = static_cast<float>(live->PCInfo->DEF);
            Cell(attrValue, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED) = static_cast<float>(live->PCInfo->TURNSPEED);
            Cell(attrValue, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE) = static_cast<float>(live->PCInfo->EVADE);
        }
        UpdateStatus(attrValue, &attrBase);
    } else if (const Ref<Enemy> enemy = target.As<Enemy>()) {
        const Shared<Table_Monster>& monster = enemy->TableMonster();
        // Kept for later: the account-level lock, the monster text in Start and the skill
        // descriptions read it.
        _monsterTable = monster;
        if (monster) {
            SetText(_lblName, monster->Name);
            SetText(_lblClassRoleType, Common::GetClassRoleType(monster->ActorClassType, monster->RoleType));
            ShowIcon(*_texPcIcon, BundleNames::TurnBarIcon, monster->MonsterTbarIconID);
        }
        const Shared<Table_SkillGroup> group = monster ? tables.GetTableSkillGroup(monster->SkillGroupIndex) : nullptr;
        for (const Shared<Table_Skill>& skill : skills) {
            if (!skill || skill->SkillSlotType > Const::SKILLSLOTMAX) continue;
            // Without a group row the skill counts as level 1.
            const int level = group ? Common::GetSkillGroupLevel(*group, skill->Key) : 1;
            _skills.push_back({skill, tables.GetTableSkillLevel(skill->Key, level), level, 0});
        }
        if (const Shared<Table_MonsterAbility>& ability = enemy->TableMonsterAblity(); ability && monster) {
            // The level the server gave this monster goes before the default of its table row.
            const int level = enemy->NetMonsterInfo() ? enemy->NetMonsterInfo()->Level : monster->DefaultLevel;
            AttrHandler::Instance().UpdateAttrMonster(attrValue, *ability, monster->StartGrade, level);
        }
        UpdateStatus(attrValue, nullptr);
    } else if (const Ref<Summon> summon = target.As<Summon>()) {
        const Shared<Table_Summon>& row = summon->TableSummon;
        if (row) {
            SetText(_lblName, row->Name);
            SetText(_lblClassRoleType, Common::GetClassRoleType(row->ActorClassType, row->RoleType));
            ShowIcon(*_texPcIcon, BundleNames::TurnBarIcon, row->SummonTbarIconID);
        }
        const Shared<SummonEnterInfo>& entry = summon->GetSummonEnterInfo();
        const std::vector<Shared<Table_SkillLevel>>& levels = summon->TableSkillLevel();
        // A summon's cells follow the skills its entry carries.
        for (size_t i = 0; entry && i < entry->HaveSkillList.size(); ++i) {
            const Shared<SkillInfo>& owned = entry->HaveSkillList[i];
            // An unknown key leaves a null row in the list. Its cell stays hidden and a press on
            // it shows nothing, but the skills after it keep their places.
            _skills.push_back({tables.GetTableSkill(owned->SkillKeyString), i < levels.size() ? levels[i] : nullptr,
                               owned->SkillLevel, static_cast<int>(owned->SkillExp)});
        }
        if (const Shared<Table_SummonAbility>& ability = summon->TableSummonAblity(); ability && entry) {
            AttrHandler::Instance().UpdateAttrSummon(attrValue, *ability, entry->Grade, entry->Level);
        }
        UpdateStatus(attrValue, nullptr);
    }
    if (_barHp) _barHp->SetValue(target->GetCurrentHpSlider(), false);
    SetText(_lblHp, target->GetCurrentHPString());
    ShowSkills();
    ApplyBuff(target->GetAid());
}

// For a monster that has no creature to ask. _target is not set here, so the descriptions fall
// back on the entry kept below and the action points stay dark.
void Panel_BattleCharacterDetail::SetCharacterDetail(const Shared<MonsterEnterInfo>& entry,
                                                     const Shared<Table_Monster>& monster) {
    _eCreatureType = eCreatureType::MONSTER;
    _monsterEnterInfo = entry;
    _monsterTable = monster;
    SetText(_lblLevel, LevelText(entry->Level));
    const GameTables& tables = Common::Tables();
    if (const Shared<Table_MonsterAbility> ability = tables.GetTableMonsterAbility(entry->Index); ability && monster) {
        AttrHandler::Instance().UpdateAttrMonster(attrValue, *ability, monster->StartGrade, entry->Level);
    }
    if (monster) {
        SetText(_lblName, monster->Name);
        SetText(_lblClassRoleType, Common::GetClassRoleType(monster->ActorClassType, monster->RoleType));
        ShowIcon(*_texPcIcon, BundleNames::TurnBarIcon, monster->MonsterTbarIconID);
    }
    // The bar is simply full; the entry's HP shows in the text alone.
    if (_barHp) _barHp->SetValue(1, false);
    SetText(_lblHp, std::to_string(entry->HP) + " / " + std::to_string(entry->MaxHP));
    _skills.clear();
    const Shared<Table_SkillGroup> group = monster ? tables.GetTableSkillGroup(monster->SkillGroupIndex) : nullptr;
    if (monster) {
        // No creature can name its skills here, so they come from the monster's group at the
        // entry's grade.
        for (const Shared<Table_Skill>& skill : tables.GetTableSkill(monster->SkillGroupIndex, entry->Grade)) {
            if (!skill || skill->SkillSlotType > Const::SKILLSLOTMAX) continue;
            const int level = group ? Common::GetSkillGroupLevel(*group, skill->Key) : 1;
            _skills.push_back({skill, tables.GetTableSkillLevel(skill->Key, level), level, 0});
        }
    }
    ShowSkills();
    // Monsters have no base grid, so their figures appear without colours.
    UpdateStatus(attrValue, nullptr);
}

void Panel_BattleCharacterDetail::ShowSkills() {
    // Hides the cells first, as a list shorter than the last one would leave old cells visible.
    for (const Ref<Object>& cell : _goSkillWrapper) Reveal(cell, false);
    // Skills beyond the last cell stay in _skills but get no cell.
    for (size_t i = 0; i < _skills.size() && i < _goSkillWrapper.size(); ++i) ShowSkillCell(i, _skills[i]);
}

void Panel_BattleCharacterDetail::ShowSkillCell(size_t index, const ShownSkill& shown) {
    // Returns before the cell is revealed, so a skill without a row stays hidden. ShowSkills has
    // already checked the index against the wrappers; the other two lists may be shorter and are
    // tested one by one.
    if (!shown.skill) return;
    if (index < _lblSkillLevel.size()) SetText(_lblSkillLevel[index], LevelText(shown.levelNumber));
    if (index < _texSkillIcon.size()) {
        ShowIcon(*_texSkillIcon[index], BundleNames::SkillTexture, shown.skill->SkillIconIDCircle);
    }
    Reveal(_goSkillWrapper[index], true);
}

// Applies to monsters alone. With a requirement of 12, an account of level 11 is locked out and
// one of level 12 is not. Without user data nothing is locked.
bool Panel_BattleCharacterDetail::IsLocked() const {
    if (_eCreatureType != eCreatureType::MONSTER || !_monsterTable) return false;
    const Shared<UserInfo>& user = Common::Store().GetUserInfo();
    return user && user->AccountLevel < _monsterTable->Req_InfoAccLevel;
}

void Panel_BattleCharacterDetail::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
    // The splash grids must be loaded before the first skill is selected below, since that
    // selection draws into them.
    for (const Ref<Object>& anchor : _transSkillSplashRange) _listSkillRanage.emplace_back().LoadUI(anchor);
    for (size_t i = 0; i < _btnHaveSkill.size(); ++i) {
        // The index is captured by value, so each button keeps its own place in _skills after the
        // loop has ended.
        _btnHaveSkill[i]->Click.Add(Bind([this, i] { OnBtnSkill(static_cast<int>(i)); }));
    }
    OnBtnSkill(0);
    Reveal(_goMonsterInfo, false);
    // Asks for neither character nor summon rather than for MONSTER, so other enemy kinds show
    // their text too, given a table row.
    if (_eCreatureType != eCreatureType::CHARACTER && _eCreatureType != eCreatureType::SUMMON && _monsterTable) {
        Reveal(_goMonsterInfo, true);
        SetText(_lblMonsterInfo, _monsterTable->Mob_Info);
    }
    ShowActionPoints();
    BackGroundClose();
}

// A member made since the last turn list (a squad come in, a summon, one brought back) has no turn record yet; it
// holds the points the server gave it all the same, which its own count keeps until the next list names it.
void Panel_BattleCharacterDetail::ShowActionPoints() {
    // Starts from dark, so without a target neither pips nor percentage remain.
    for (const Ref<Object>& pip : sprAp) Reveal(pip, false);
    Reveal(_lblAp ? _lblAp->GetObject() : nullptr, false);
    if (!_target) return;
    const int points = _target->ViewTurnInfo ? static_cast<int>(_target->ViewTurnInfo->TurnPos) : _target->NetTurnValue;
    // The percentage appears from 10 points on: 7 points light seven pips and no text, 12 add
    // "120%". Pips stop at the number the template has.
    Reveal(_lblAp ? _lblAp->GetObject() : nullptr, points >= 10);
    if (points >= 10) SetText(_lblApPersent, std::to_string(points * 10) + "%");
    for (int i = 0; i < points && i < static_cast<int>(sprAp.size()); ++i) Reveal(sprAp[i], true);
}

// Index counts in _skills, as the cells do. An index out of range, or a skill lacking either row,
// leaves the last selection on show, apart from the locked notice, which goes first.
void Panel_BattleCharacterDetail::OnBtnSkill(int index) {
    Reveal(_goLblSkillNot, false);
    if (index < 0 || index >= static_cast<int>(_skills.size())) return;
    const ShownSkill& shown = _skills[index];
    if (!shown.skill || !shown.level) return;
    const Table_Skill& skill = *shown.skill;
    const Table_SkillLevel& level = *shown.level;
    const bool character = _eCreatureType == eCreatureType::CHARACTER;
    const bool summon = _eCreatureType == eCreatureType::SUMMON;
    // For a locked monster the name, the description and the distance give way to placeholders.
    if (IsLocked()) {
        SetText(_lblCurSkillName, "?????");
        SetText(_lblCurSkillDesc, "");
        Reveal(_goLblSkillNot, true);
        SetText(_lblSkillDist, "?");
    } else {
        SetText(_lblCurSkillName, Localization::Format(414, shown.levelNumber, skill.SkillName));
        SetText(_lblSkillCost, Localization::Format(1164, level.NeedActionPoint));
        int distance = level.Distance;
        std::string desc;
        const Ref<Character> pc = _target.As<Character>();
        if (character && pc && pc->PC()) {
            desc = Common::GetSkillDesc(skill, level, attrValue, pc->PC()->CoreLinkBonus_KeyString, *pc->PC());
            // The character's own record can change the reach, so it replaces the table distance.
            distance = Common::GetSkillDistance(level, *pc->PC(), "");
        } else if (summon) {
            const float attack = Cell(attrValue, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK);
            // The rate is stored as text; one that is no number counts as 0.
            const float ratio = TryParse<float>(level.SkillAttackRate).value_or(0);
            desc = Common::GetSkillDescText(skill, Common::SkillDamage(attack, ratio));
        } else if (_monsterTable) {
            const Ref<Enemy> enemy = _target.As<Enemy>();
            // An enemy on the field brings its own ability row and entry. Otherwise both come from
            // _monsterEnterInfo, which the second SetCharacterDetail must have set.
            const Shared<Table_MonsterAbility> ability =
                enemy ? enemy->TableMonsterAblity() : Common::Tables().GetTableMonsterAbility(_monsterEnterInfo->Index);
            const Shared<MonsterEnterInfo> entry = enemy ? enemy->NetMonsterInfo() : _monsterEnterInfo;
            if (ability && entry) desc = Common::GetSkillDesc(skill, level, *ability, *_monsterTable, *entry);
        }
        SetText(_lblCurSkillDesc, desc);
        SetText(_lblSkillDist, std::to_string(distance));
        if (const Shared<Table_Grid> area = Common::Tables().GetTableGrid(level.GridIndex); area) {
            Common::ShowSplash(_listSkillRanage, *area);
        }
    }
    // Monsters gather no skill experience, so their bar is hidden together with the parent that
    // frames it.
    const bool hasExp = character || summon;
    Reveal(_barSkillExp ? _barSkillExp->GetObject()->Parent() : nullptr, hasExp);
    Reveal(_lblSkillExp ? _lblSkillExp->GetObject() : nullptr, hasExp);
    if (hasExp) {
        const int need = Common::Tables().GetSkillExpRequire(std::to_string(level.SkillLevel), level.SkillLevel);
        // A level the table does not know needs nothing: the bar shows full rather than dividing by zero.
        _barSkillExp->SetValue(need > 0 ? static_cast<float>(shown.exp) / static_cast<float>(need) : 1, false);
        // The text keeps the raw numbers: 30 of 120 fills a quarter of the bar and reads "30/120".
        SetText(_lblSkillExp, std::to_string(shown.exp) + "/" + std::to_string(need));
    }
    Reveal(_goHaveEffect, true);
    const std::string element = Common::GetSkillAttrIconName(level.MagicSkillAttrType);
    // A skill without an element, or one whose icon is not found, hides the icon's object rather
    // than showing it blank.
    _sprSkillAttr->Art = element.empty() ? nullptr : Assets::Find<Sprite>(element);
    Reveal(_sprSkillAttr->GetObject(), _sprSkillAttr->Art != nullptr);
}

void Panel_BattleCharacterDetail::OnBtnTab() {
    // Switches no page itself; it only asks the buff table to arrange its rows again.
    _tableBuffWrapper->RepositionNow = true;
}

std::string Panel_BattleCharacterDetail::GetAttrStatColor(const AttrGrid& value, const AttrGrid& base,
                                                          ACTOR_ATTR_TYPE attr) {
    // Attack, defence and turn speed are read from the absolute row, the rest from the rate row.
    // UpdateStatus makes the same choice for its texts; if the two differed, a colour would belong
    // to another number than the one shown.
    const bool absolute =
        attr == ACTOR_ATTR_TYPE::ATK || attr == ACTOR_ATTR_TYPE::DEF || attr == ACTOR_ATTR_TYPE::TURNSPEED;
    const VALUE_TYPE row = absolute ? VALUE_TYPE::ABS : VALUE_TYPE::RATE;
    // Compared as the texts that the labels show, so that a difference too small to read counts as none.
    const double shown = TryParse<double>(Format("{0}", Cell(value, row, attr))).value_or(0);
    // A text that does not parse counts as 0 on either side.
    const double basic = TryParse<double>(Format("{0}", Cell(base, row, attr))).value_or(0);
    const double difference = shown - basic;
    // Above the base is green and below it red: 120 against 100 is green, 90 against 100 red.
    if (difference > 0) return Common::COLOR_GREEN;
    if (difference < 0) return Common::COLOR_RED;
    return Common::COLOR_NORMAL;
}

// With a base grid each figure is wrapped in its colour and the closing code; with null the plain
// text stands. The callers pass a base for characters alone.
void Panel_BattleCharacterDetail::UpdateStatus(const AttrGrid& value, const AttrGrid* base) {
    const auto show = [&](const Ref<Label>& label, ACTOR_ATTR_TYPE attr, std::string text) {
        if (!label) return;
        label->SetText(base ? GetAttrStatColor(value, *base, attr) + text + Common::COLOR_END : text);
    };
    // Attack and defence lose their fraction in the text: 153.9 reads 153.
    show(_lblAttack, ACTOR_ATTR_TYPE::ATK,
         std::to_string(static_cast<int>(Cell(value, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::ATK))));
    show(_lblDef, ACTOR_ATTR_TYPE::DEF,
         std::to_string(static_cast<int>(Cell(value, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::DEF))));
    show(_lblHitRate, ACTOR_ATTR_TYPE::APPLY, Rate(Cell(value, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::APPLY)));
    show(_lblAvoidRate, ACTOR_ATTR_TYPE::EVADE, Rate(Cell(value, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::EVADE)));
    show(_lblCriRate, ACTOR_ATTR_TYPE::CRI, Rate(Cell(value, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::CRI)));
    // Turn speed is printed as it stands, so a fraction stays visible, unlike with attack and
    // defence.
    show(_lblActionPoint, ACTOR_ATTR_TYPE::TURNSPEED,
         Format("{0}", Cell(value, VALUE_TYPE::ABS, ACTOR_ATTR_TYPE::TURNSPEED)));
    show(_lblResistFire, ACTOR_ATTR_TYPE::FIRE_RESIST,
         Rate(Cell(value, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::FIRE_RESIST)));
    show(_lblResistIce, ACTOR_ATTR_TYPE::ICE_RESIST, Rate(Cell(value, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::ICE_RESIST)));
    show(_lblResistLightning, ACTOR_ATTR_TYPE::LIGHTNING_RESIST,
         Rate(Cell(value, VALUE_TYPE::RATE, ACTOR_ATTR_TYPE::LIGHTNING_RESIST)));
}

// Picks this creature's buffs out of the battle's common list by its id and adds a row for each.
// Earlier rows are not removed, so it belongs to a single filling of the panel.
void Panel_BattleCharacterDetail::ApplyBuff(uint64_t aid) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    std::vector<Shared<S2C_APPLY_BUFF>> buffs;
    if (battle) {
        for (const Shared<S2C_APPLY_BUFF>& buff : battle->BattleApplyBuff) {
            if (buff && buff->Aid == aid) buffs.push_back(buff);
        }
    }
    // Decided by the records alone, before their table rows are looked up. Without a battle the
    // list is empty and the "none" object shows.
    Reveal(_goEffectNone, buffs.empty());
    for (const Shared<S2C_APPLY_BUFF>& record : buffs) {
        const Shared<Table_BuffEffect_Client> buff = Common::Tables().GetTableBuffEffect(record->BuffTableKeyString);
        const Ref<Object> object = AddShellTemplate(kBuffRowTemplate, _tableBuffWrapper->GetObject());
        const Ref<UIBattleApplyBuffDesc> row = object ? object->Get<UIBattleApplyBuffDesc>() : nullptr;
        if (!row) continue;
        object->SetActive(true);
        const Shared<Table_BuffEffect_Client::BuffDesc> desc =
            buff ? buff->GetBuffDesc(record->BuffSortIndex) : nullptr;
        if (!desc) continue;
        // Percent values are stored as fractions: 0.15 is written as 15, while a plain 15 stays
        // 15.
        const float scale = desc->BuffEffectType1_DescOutput == NUM_OUTPUTTYPE::PERCENT ? 100.0f : 1.0f;
        // The description is itself the pattern that the number is put into.
        const std::string text = Format(desc->BuffEffectType_Desc, Common::Demical2Point(record->AttrValue * scale));
        // buff can be dereferenced here, since a description is only found when its row was.
        row->SetBattleApplyBuff(*buff, desc->BuffIcon, text, desc->BuffEffectLeftCount, record->LeftRoundCount);
    }
    // Asked for once after the loop, when the rows are all in the table.
    _tableBuffWrapper->RepositionNow = true;
}

}  // namespace corvane
