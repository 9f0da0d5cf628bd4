/*
 * Shows one skill at a chosen level: its figures as text lines, its splash cells, range, attribute
 * icon and description. SetSkillUPData has to run before Start, which draws the first level and
 * returns early when no skill was given. After that the level buttons and tabs both lead to
 * OnBtnSkillLevel, which looks up the level's row and hands it to SetSkillInfo for a full redraw.
 * The character, promotion flag and bonus key stored at the beginning feed the calculations, so
 * they stay the same while the level changes.
 */
#include "client/character/panel_skill_level_up.h"

#include <cmath>

#include "client/app/key_listener.h"
#include "client/battle/hud/battle_icons.h"
#include "client/battle/hud/battle_orders.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/buff_rows.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/skill_rows.h"
#include "platform/base/format.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_SkillLevelUP);

namespace {

constexpr std::string_view kLineTemplate = "UISkillDescLabel";
constexpr std::string_view kIndent = "     ";

// Gives one splash helper per cell object, in the same order; an empty list of cells gives an
// empty result.
std::vector<Common::SkillSplashRange> SplashOf(const std::vector<Ref<Object>>& cells) {
    std::vector<Common::SkillSplashRange> splash;
    for (const Ref<Object>& cell : cells) splash.emplace_back().LoadUI(cell);
    return splash;
}

}  // namespace

void Panel_SkillLevelUP::Describe(Binder<Panel_SkillLevelUP>& b) {
    b.FIELD(_lblSkillName).FIELD(_texSkillIcon).FIELD(_texCurSkillIcon).FIELD(_sprSkillAttr).FIELD(_lblSkillLevel);
    // The description label and the right-hand cells may be absent from a layout. ShowSkillDesc
    // tests the label for null, and SplashOf turns missing cells into an empty list.
    b.FIELD(_lblSkillRange).FIELD(_skillDescParent).OPTIONAL(_lblSkillDesc).OPTIONAL(_SkillRightSplashRange);
    b.FIELD(_SkillLeftSplashRange).FIELD(_btnSkill).FIELD(_toggleSkill).FIELD(_grid);
    b.METHOD(OnBtnSkillLevel).METHOD(OnLevelTab).METHOD(OnBack);
}

void Panel_SkillLevelUP::SetSkillUPData(const Shared<SkillInfo>& skillInfo, int skillLevel, uint64_t pcid,
                                        bool isNextPromotion, const std::string& fullLinkBonusKey) {
    _skillInfo = skillInfo;
    // Levels count from 1, so a skill passed in with level 0 is shown at level 1.
    _currentSkillLevel = std::max(1, skillLevel);
    _pcID = pcid;
    _isNextPromotion = isNextPromotion;
    _SelectPCInfo = Common::Store().GetMyPCClient(pcid);
    // An empty key means the caller previews no bonus, and the character's own chosen one is used.
    // If the store has no such character, the key stays empty.
    _fullLinkBonusKey =
        fullLinkBonusKey.empty() && _SelectPCInfo ? _SelectPCInfo->CoreLinkBonus_KeyString : fullLinkBonusKey;
}

void Panel_SkillLevelUP::Start() {
    KeyListener::Instance()->AddPopupObj(GetObject());
    Show(true, false, true);
    BackGroundClose();
    // The splash helpers have to exist before OnBtnSkillLevel below, because SetSkillInfo paints
    // into them.
    _listskillLeftSplashRange = SplashOf(_SkillLeftSplashRange);
    _listskillRightSplashRange = SplashOf(_SkillRightSplashRange);
    // Opened without a skill, the viewer has nothing to show.
    if (!_skillInfo) return;
    OnBtnSkillLevel(_currentSkillLevel);
    const Shared<Table_Skill> skill = Common::Tables().GetTableSkill(_skillInfo->SkillKeyString);
    if (skill) {
        for (const Ref<Label>& name : _lblSkillName) name->SetText(skill->SkillName);
        for (const Ref<Picture>& icon : _texSkillIcon) BattleIcons::SetSkill(*icon, skill->SkillIconIDCircle);
        BattleIcons::SetSkill(*_texCurSkillIcon, skill->SkillIconIDCircle);
    }
    // Without the table value only the first level button stays active. With a value of 3 and five
    // buttons, indexes 0 to 2 are active and 3 and 4 are hidden.
    const Shared<Table_GlobalValue> highest = Common::Tables().GetTableGlobalValue(GLOBAL_VALUE_TYPE::SKILL_LEVEL_MAX);
    const int levels = highest ? static_cast<int>(highest->Value) : 1;
    for (size_t i = 0; i < _btnSkill.size(); ++i) _btnSkill[i]->SetActive(static_cast<int>(i) < levels);
}

void Panel_SkillLevelUP::OnBtnSkillLevel(int level) {
    if (!_skillInfo) return;
    const GameTables& tables = Common::Tables();
    const Shared<Table_SkillLevel> row = tables.GetTableSkillLevel(_skillInfo->SkillKeyString, level);
    // A level that the tables lack stays as the one shown before.
    if (!row) return;
    SetSkillInfo(row, tables.GetTableGrid(row->GridIndex), 0);
}

void Panel_SkillLevelUP::OnLevelTab(int level) {
    // A tab that reports being switched off is ignored, so a change of tab redraws for the newly
    // chosen level alone. A call made with no current toggle goes through.
    if (Toggle::Current() && !Toggle::Current()->IsOn()) return;
    OnBtnSkillLevel(level);
}

void Panel_SkillLevelUP::AddLine(const Ref<Object>& parent, const std::string& text) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(kLineTemplate);
    Require(prefab, "The interface has no skill description line");
    const Ref<Object> line = prefab->Instantiate(parent);
    if (const Ref<Label> label = line->GetInChildren<Label>(Search::All)) label->SetText(text);
}

// Side is the index of the text column and also picks the splash cells, 0 for left and anything
// else for right. A missing row or a side without a column returns before anything on screen
// changes.
void Panel_SkillLevelUP::SetSkillInfo(const Shared<Table_SkillLevel>& level, const Shared<Table_Grid>& grid, int side) {
    const size_t at = static_cast<size_t>(side);
    if (!level || at >= _skillDescParent.size()) return;
    const Ref<Object>& parent = _skillDescParent[at];
    // The old lines are destroyed at once, so that Reposition further down lays out just the new
    // ones.
    for (const Ref<Object>& line : parent->Children()) line->DestroyNow();
    // The figure is rounded down before the test for zero: 123.9 is shown as 123, while 0.8
    // becomes 0 and gets no damage line.
    const int damage =
        static_cast<int>(std::floor(Common::GetSkillDescDamage(*level, _pcID, _isNextPromotion, _fullLinkBonusKey)));
    if (damage != 0) AddLine(parent, Localization::Get(216) + " : " + std::to_string(damage));
    // The bonus can only be applied to a known character; without one the row's plain distance is
    // shown.
    const int reach =
        _SelectPCInfo ? Common::GetSkillDistance(*level, *_SelectPCInfo, _fullLinkBonusKey) : level->Distance;
    AddLine(parent, Localization::Get(782) + " : " + std::to_string(reach));
    AddLine(parent, Localization::Get(783) + " : " + std::to_string(level->NeedActionPoint));
    const Shared<Table_BuffEffect_Client> buff = BattleOrders::FirstBuff(*level);
    const Records<Table_BuffEffect_Client::BuffDesc> descs =
        buff ? buff->GetListBuffDesc() : Records<Table_BuffEffect_Client::BuffDesc>{};
    // The heading is added only when at least one buff line follows it, and the lines need the
    // character for their figures.
    if (!descs.empty() && _SelectPCInfo) {
        AddLine(parent, Localization::Get(217));
        for (const Shared<Table_BuffEffect_Client::BuffDesc>& desc : descs) {
            AddLine(parent,
                    std::string(kIndent) + Common::GetBuffDesc(*_SelectPCInfo, *level, *desc, _fullLinkBonusKey));
        }
    }
    // The lines of a level shown after the first are laid out again, not left where they were made.
    if (const Ref<Table> lines = parent->Get<Table>()) lines->Reposition();
    // There is a single description label for both sides, so only the left one writes it.
    if (side == 0) ShowSkillDesc(*level);
    std::vector<Common::SkillSplashRange>& cells = side == 0 ? _listskillLeftSplashRange : _listskillRightSplashRange;
    if (grid) Common::ShowSplash(cells, *grid);
    const std::string attr = Common::GetSkillAttrIconName(level->MagicSkillAttrType);
    // A level without an attribute icon clears the image, so the icon of the level shown before
    // does not remain.
    _sprSkillAttr->Art = attr.empty() ? nullptr : Assets::Find<Sprite>(attr);
    _sprSkillAttr->MarkChanged();
    _lblSkillLevel->SetText(Format(Localization::Get(952), level->SkillLevel));
    if (at < _lblSkillRange.size()) {
        _lblSkillRange[at]->SetText(Localization::Get(138) + " : " + (grid ? grid->GridName : std::string()));
    }
    // Levels start at 1 and toggles at 0, so level 3 marks _toggleSkill[2]. A level beyond the
    // last toggle marks none.
    const int mark = level->SkillLevel - 1;
    if (mark >= 0 && mark < static_cast<int>(_toggleSkill.size())) _toggleSkill[mark]->Set(true, false);
    _grid->Reposition();
}

// The skill's own account at the level shown, its figure from the same attributes as the damage line.
void Panel_SkillLevelUP::ShowSkillDesc(const Table_SkillLevel& level) {
    if (!_lblSkillDesc) return;
    const Shared<Table_Skill> skill = _skillInfo ? Common::Tables().GetTableSkill(_skillInfo->SkillKeyString) : nullptr;
    // The text is emptied when the skill or character is unknown, so no earlier description is
    // left standing.
    if (!skill || !_SelectPCInfo) return _lblSkillDesc->SetText("");
    const ClientPcInfo& pc = *_SelectPCInfo;
    _lblSkillDesc->SetText(Common::GetSkillDesc(
        *skill, level, _isNextPromotion ? pc.attrValueNextPromotion : pc.attrValue, _fullLinkBonusKey, pc));
}

}  // namespace corvane
