// The lab's promotion tab: one chosen crew member with its numbers now and after the promotion, what the promotion
// asks of it, and the skills the new grade brings; the request and the presentation that follows it.
#include "client/app/event_manager.h"
#include "client/character/panel_skill_level_up.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/panel_pc_warehouse.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/lab/model/lab_rules.h"
#include "client/lab/panel_research_lab.h"
#include "client/lab/promotion_popups.h"
#include "client/rules/common.h"
#include "client/squad/squad_views.h"
#include "client/tables/model/const.h"
#include "client/tables/model/rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/world/world_ui.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr int kTopRankText = 931;
constexpr int kNoFurtherText = 932;
constexpr int kLevelText = 935;
constexpr int kFavourText = 936;
constexpr int kSkillLevelText = 952;
constexpr int kLevelShortText = 1153;
constexpr int kFavourShortText = 1154;
constexpr int kItemsShortText = 1155;
constexpr std::string_view kCellTemplate = "UIInvenSquad";
constexpr std::string_view kMaterialTemplate = "UICharUpGradeMat";

std::string Comma(int64_t value) {
    return Common::ConvertCommaNumber(value);
}

// Amounts start at zero because the helpers below fill them through reference parameters.
struct Cost {
    int32_t metal = 0, nutrient = 0, power = 0;
};

Cost SortieCost(const PCInfo& pc) {
    Cost cost;
    Common::GetRequireResource(pc, cost.metal, cost.nutrient, cost.power);
    return cost;
}

// The same cost as if the crew member already had the given grade; the preview subtracts
// SortieCost from it. The grade is narrowed to one byte for the call.
Cost SortieCostAt(const PCInfo& pc, int grade) {
    Cost cost;
    Common::GetRequireResourceByGrade(pc, cost.metal, cost.nutrient, cost.power, static_cast<uint8_t>(grade));
    return cost;
}

// Works in 64 bits, so a difference of two 32-bit costs fits once one operand is widened before
// subtracting.
int64_t Abs(int64_t value) {
    return value < 0 ? -value : value;
}

// Turns down a null entry, an empty key, the key "0", a key without a table row and a slot above
// SKILLSLOTMAX. SetSkiillInfo relies on this: after a true answer it uses the table row without
// testing it for null.
bool IsShownSkill(const Shared<SkillInfo>& skill) {
    if (!skill || skill->SkillKeyString.empty() || skill->SkillKeyString == "0") return false;
    const Shared<Table_Skill> row = Common::Store().GetTableSkill(skill->SkillKeyString);
    return row && row->SkillSlotType <= Const::SKILLSLOTMAX;
}

}  // namespace

// Entering the tab drops the crew member chosen earlier, so it opens in its empty state. The
// research countdown is stopped because this tab does not show it.
void Panel_ResearchLab::ChangeTabCharUpGrade() {
    StopCountdown();
    _SelectPcInfo = nullptr;
    RefreshPcInfo();
}

// Redraws the whole tab from _SelectPcInfo. It runs on entering the tab, after a choice and after
// a successful promotion, so each part has to clear what the last run left.
void Panel_ResearchLab::RefreshPcInfo() {
    _goEmptyChar->SetActive(false);
    _goSelectChar->SetActive(false);
    if (!_SelectPcInfo) {
        _goEmptyChar->SetActive(true);
        return;
    }
    _goSelectChar->SetActive(true);
    // The cell is opened once and reused on later refreshes. If opening fails, the member stays
    // null and the next refresh tries again.
    if (!_selectInven) {
        if (const Ref<Object> cell = WorldUi::Open(kCellTemplate, _goSelectPcParent)) {
            _selectInven = cell->Get<UIInvenSquad>();
        }
    }
    if (_selectInven) _selectInven->SetSquadInfo(_SelectPcInfo, Bind([this] { OnBtnCharSelect(); }));
    // These three dereference _SelectPcInfo without a test, so they may run only after the null
    // check above.
    SetCharInfo();
    SetCharUpGradeInfo();
    SetSkiillInfo();
}

void Panel_ResearchLab::SetCharInfo() {
    const ClientPcInfo& pc = *_SelectPcInfo;
    _lblHp->SetText(pc.GetAttrCurrent(ACTOR_ATTR_TYPE::HP));
    _lblAtk->SetText(pc.GetAttrCurrent(ACTOR_ATTR_TYPE::ATK));
    _lblDef->SetText(pc.GetAttrCurrent(ACTOR_ATTR_TYPE::DEF));
    _lblAp->SetText(pc.GetAttrCurrent(ACTOR_ATTR_TYPE::TURNSPEED));
    _lblCriRate->SetText(pc.GetAttrCurrent(ACTOR_ATTR_TYPE::CRI));
    _lblHitRate->SetText(pc.GetAttrCurrent(ACTOR_ATTR_TYPE::APPLY));
    _lblAvoidRate->SetText(pc.GetAttrCurrent(ACTOR_ATTR_TYPE::EVADE));
    // Costs are shown without their sign: -120 and 120 both read 120.
    const Cost cost = SortieCost(pc);
    _lblCostMetal->SetText(Comma(Abs(cost.metal)));
    _lblCostNut->SetText(Comma(Abs(cost.nutrient)));
    _lblCostPower->SetText(Comma(Abs(cost.power)));
}

// Both areas are hidden first, then one is shown: the notice when there is no promotion row, else
// the preview of the next grade with its conditions and materials.
void Panel_ResearchLab::SetCharUpGradeInfo() {
    const ClientPcInfo& pc = *_SelectPcInfo;
    const DataManager& store = Common::Store();
    _goFullGrade->SetActive(false);
    _goUpGradeInfo->SetActive(false);
    // Cleared ahead of the early return below, so a crew member with no further promotion does not
    // keep the material lines of the one shown before.
    _tbUpGradeMat->GetObject()->DestroyChildren();
    const Shared<Table_PCPromotion> row = store.GetTablePCPromotion(pc);
    if (!row) {
        _goFullGrade->SetActive(true);
        _lblFullGradeMsg->SetText(
            Localization::Get(pc.Grade == Const::CHARACTER_SS_RANK ? kTopRankText : kNoFurtherText));
        return;
    }
    _goUpGradeInfo->SetActive(true);
    _lblHpNext->SetText(pc.GetAttrNextPromotion(ACTOR_ATTR_TYPE::HP));
    _lblAtkNext->SetText(pc.GetAttrNextPromotion(ACTOR_ATTR_TYPE::ATK));
    _lblDefNext->SetText(pc.GetAttrNextPromotion(ACTOR_ATTR_TYPE::DEF));
    _lblApNext->SetText(pc.GetAttrNextPromotion(ACTOR_ATTR_TYPE::TURNSPEED));
    _lblCriRateNext->SetText(pc.GetAttrNextPromotion(ACTOR_ATTR_TYPE::CRI));
    _lblHitRateNext->SetText(pc.GetAttrNextPromotion(ACTOR_ATTR_TYPE::APPLY));
    _lblAvoidRateNext->SetText(pc.GetAttrNextPromotion(ACTOR_ATTR_TYPE::EVADE));

    // The increase is the distance between the two costs, whichever sign they carry: 100 now and
    // 130 next gives "+30", and so does -100 against -130. Widening to 64 bits comes before the
    // subtraction, so it cannot overflow.
    const Cost now = SortieCost(pc), next = SortieCostAt(pc, row->PromotionGrade);
    _lblAddMetal->SetText("+" + Comma(Abs(int64_t{next.metal} - now.metal)));
    _lblAddNut->SetText("+" + Comma(Abs(int64_t{next.nutrient} - now.nutrient)));
    _lblAddPower->SetText("+" + Comma(Abs(int64_t{next.power} - now.power)));

    const bool levelMet = pc.Level >= row->Promotion_CharLv;
    _lblLvCondition->SetText(Localization::Get(kLevelText) + (levelMet ? Common::COLOR_WHITE : Common::COLOR_RED) +
                             std::to_string(pc.Level) + Common::COLOR_END + "/" +
                             std::to_string(row->Promotion_CharLv));
    // A negative requirement means no favour is asked. It must be tested before the cast, since -1
    // as an unsigned 32-bit number is 4294967295 and the condition would hardly ever be met.
    const bool favourMet = row->Req_CharFavor < 0 || pc.FavorPoint >= static_cast<uint32_t>(row->Req_CharFavor);
    // The colour follows the raw points, but the requirement is printed in hundredths: 5000
    // appears as 50. Integer division makes a requirement of -1 appear as 0.
    _lblFavorCondition->SetText(Localization::Get(kFavourText) + (favourMet ? Common::COLOR_WHITE : Common::COLOR_RED) +
                                std::to_string(pc.ViewFavorPoint()) + Common::COLOR_END + "/" +
                                std::to_string(row->Req_CharFavor / 100));

    for (size_t i = 0; i < row->Req_ConsumableItem.size(); ++i) {
        const std::string& key = row->Req_ConsumableItem[i];
        // Items and quantities are parallel lists; an item beyond the end of the quantity list
        // counts as needing 0.
        const int32_t need = i < row->Req_ConsumableItemQty.size() ? row->Req_ConsumableItemQty[i] : 0;
        const Ref<Object> line = WorldUi::Open(kMaterialTemplate, _tbUpGradeMat->GetObject());
        if (!line) continue;
        line->Get<UICharUpGradeMat>()->SetCharUpGradeMat(store.GetTableItemConsumable(key),
                                                         store.GetItemConsumableStackCount(key), need);
    }
    // Laid out once, after the last line has been added.
    _tbUpGradeMat->Reposition();
}

// Builds _viewSkillList from the skills held, followed by those the next grade adds. A position in
// this list is also the index of its icon, button and new mark, and the index OnBtnSkill expects,
// so entries must not be reordered or dropped without changing the widgets too.
void Panel_ResearchLab::SetSkiillInfo() {
    const ClientPcInfo& pc = *_SelectPcInfo;
    const DataManager& store = Common::Store();
    _viewSkillList.clear();
    for (const Ref<Object>& button : _goSkill) button->SetActive(false);
    for (const Ref<Object>& mark : _goNewSkill) mark->SetActive(false);
    for (const Ref<Image>& icon : _texSkillIcon) icon->GetObject()->SetActive(false);

    for (const Shared<SkillInfo>& skill : pc.HaveSkillList) _viewSkillList.push_back(skill);
    // Taken before anything is added, so it is the index of the first new skill. With 4 skills
    // held and 2 added, the new ones stand at 4 and 5 and the mark goes to 4.
    const size_t owned = _viewSkillList.size();
    if (const Shared<Table_PCPromotion> row = store.GetTablePCPromotion(pc); row && pc.PCTable()) {
        for (const Shared<Table_Skill>& skill :
             store.GetTableSkillOnlyGrade(pc.PCTable(), static_cast<uint8_t>(row->PromotionGrade))) {
            if (!skill || skill->SkillSlotType > Const::SKILLSLOTMAX) continue;
            // A skill already in the list gets no second entry. As additions go into the same
            // list, this also catches a key that the new grade names twice.
            const bool listed = std::ranges::any_of(
                _viewSkillList, [&](const Shared<SkillInfo>& have) { return have->SkillKeyString == skill->Key; });
            if (listed) continue;
            // A record made up for display, with only key and level set; it lives in the view list
            // and is not added to the crew member's own skills.
            auto added = MakeShared<SkillInfo>();
            added->SkillKeyString = skill->Key;
            added->SkillLevel = 1;
            _viewSkillList.push_back(added);
        }
    }
    // Only the first skill the new grade brings is marked new. The details open on the first skill drawn; with none
    // drawn, the skill page stays empty.
    int firstDrawn = -1;
    for (size_t i = 0; i < _viewSkillList.size(); ++i) {
        // A skill that is not drawn keeps its index, which leaves a gap instead of shifting the
        // icons after it.
        if (!IsShownSkill(_viewSkillList[i]) || i >= _texSkillIcon.size()) continue;
        const Shared<Table_Skill> row = store.GetTableSkill(_viewSkillList[i]->SkillKeyString);
        SetSkillIcon(*_texSkillIcon[i], row->SkillIconIDCircle);
        _texSkillIcon[i]->GetObject()->SetActive(true);
        if (i < _goSkill.size()) _goSkill[i]->SetActive(true);
        if (i == owned && i < _goNewSkill.size()) _goNewSkill[i]->SetActive(true);
        if (firstDrawn < 0) firstDrawn = static_cast<int>(i);
    }
    // Emptied before the early return, so the previous crew member's skill does not linger.
    // Without a selected skill OnBtnSkillDetailInfo does nothing.
    _SelectSkillInfo = nullptr;
    _lblSkillName->SetText("");
    _lblSkillDesc->SetText("");
    _lblSkillCost->SetText("");
    _lblSkillDistance->SetText("");
    if (firstDrawn < 0) return;
    // The page is filled directly, so the details appear even if the button carries no toggle.
    OnBtnSkill(firstDrawn);
    if (static_cast<size_t>(firstDrawn) < _goSkill.size()) {
        if (const Ref<Toggle> toggle = _goSkill[firstDrawn]->Get<Toggle>()) toggle->Set(true, true);
    }
}

// The index is a position in _viewSkillList, not a slot number. One out of range, or a press with
// no crew member chosen, is ignored.
void Panel_ResearchLab::OnBtnSkill(int index) {
    if (!_SelectPcInfo || index < 0 || static_cast<size_t>(index) >= _viewSkillList.size()) return;
    const DataManager& store = Common::Store();
    const ClientPcInfo& pc = *_SelectPcInfo;
    _SelectSkillInfo = _viewSkillList[index];
    const Shared<Table_Skill> skill = store.GetTableSkill(_SelectSkillInfo->SkillKeyString);
    const Shared<Table_SkillLevel> level =
        store.GetTableSkillLevel(_SelectSkillInfo->SkillKeyString, _SelectSkillInfo->SkillLevel);
    if (!skill || !level) return;
    WorldUi::SetSprite(_sprSkillAttr, Common::GetSkillAttrIconName(level->MagicSkillAttrType));
    const int distance = Common::GetSkillDistance(*level, pc, "");
    _lblSkillName->SetText(Localization::Format(kSkillLevelText, _SelectSkillInfo->SkillLevel) + " " +
                           skill->SkillName);
    // The description is given the values for the next promotion, not the current ones.
    _lblSkillDesc->SetText(
        Common::GetSkillDesc(*skill, *level, pc.attrValueNextPromotion, pc.CoreLinkBonus_KeyString, pc));
    _lblSkillCost->SetText(std::to_string(level->NeedActionPoint));
    _lblSkillDistance->SetText(std::to_string(distance));
    ShowSplash(level->GridIndex);
    for (size_t i = 0; i < _goSkillDistance.size(); ++i) {
        // Marks below the distance are lit: a distance of 3 lights 0, 1 and 2. A distance larger
        // than the row of marks lights the whole row, and 0 lights none.
        _goSkillDistance[i]->SetActive(static_cast<int>(i) < distance);
    }
}

// The cells are hidden before the grid is looked up, so an unknown key leaves the pattern blank
// instead of showing that of the last skill. Drawing needs at least nine cells.
void Panel_ResearchLab::ShowSplash(std::string_view gridKey) {
    std::vector<Common::SkillSplashRange> cells;
    for (const Ref<Object>& cell : _goSkillSplashRange) cells.emplace_back().LoadUI(cell);
    for (Common::SkillSplashRange& cell : cells) cell.Hide();
    if (const Shared<Table_Grid> grid = Common::Store().GetTableGrid(gridKey); grid && cells.size() >= 9) {
        Common::ShowSplash(cells, *grid);
    }
}

void Panel_ResearchLab::OnBtnSkillDetailInfo() {
    if (!_SelectSkillInfo || !_SelectPcInfo) return;
    const Ref<Object> viewer = WorldUi::Open("Panel_SkillLevelUP", FirstUIRootObject());
    if (!viewer) return;
    viewer->Get<Panel_SkillLevelUP>()->SetSkillUPData(_SelectSkillInfo, _SelectSkillInfo->SkillLevel,
                                                      _SelectPcInfo->PCId, true, "");
}

// The character warehouse in its promotion mode, over the lab: a tap answers with the crew member and closes it.
void Panel_ResearchLab::OnBtnCharSelect() {
    const Ref<Panel_PcWarehouse> picker = WorldUi::OpenScreen<Panel_PcWarehouse>(GetObject());
    if (!picker) return;
    // The answer arrives later through SelectPromotionCharacter, which stores the crew member and
    // redraws the tab.
    picker->SetCharUpGrade(Bind([this](Shared<ClientPcInfo> pc) { SelectPromotionCharacter(std::move(pc)); }));
}

void Panel_ResearchLab::SelectPromotionCharacter(Shared<ClientPcInfo> pc) {
    // Stored before the refresh, which reads it; a null answer brings the tab back to its empty
    // state.
    _SelectPcInfo = std::move(pc);
    RefreshPcInfo();
}

// Checks the conditions on the client and then asks for confirmation. No request leaves here; the
// box calls SendPromotion when confirmed.
void Panel_ResearchLab::OnBtnCharUpGrade() {
    if (!_SelectPcInfo) return;
    const DataManager& store = Common::Store();
    const ClientPcInfo& pc = *_SelectPcInfo;
    const Shared<Table_PCPromotion> row = store.GetTablePCPromotion(pc.Index, pc.Grade);
    if (!row) return;
    // Gives the rule check a way to read the stock by key without handing it the store.
    const auto held = [&](std::string_view key) -> int64_t { return store.GetItemConsumableStackCount(key); };
    // One shortfall is reported per press, the one CheckPromotion returns, even if several
    // conditions are missing.
    switch (LabRules::CheckPromotion(*row, pc.Level, pc.FavorPoint, held)) {
        case LabRules::PromotionShortfall::Level:
            return void(ShowMessage(Localization::Get(kLevelShortText), MessageType::OK));
        case LabRules::PromotionShortfall::Favour:
            return void(ShowMessage(Localization::Get(kFavourShortText), MessageType::OK));
        case LabRules::PromotionShortfall::Items:
            return void(ShowMessage(Localization::Get(kItemsShortText), MessageType::OK));
        case LabRules::PromotionShortfall::None: break;
    }
    const Ref<Object> box = WorldUi::Open(Panel_CharUpGradeMsg::kTemplate, FirstUIRootObject());
    if (!box) return;
    box->Get<Panel_CharUpGradeMsg>()->SetPromotion(row, Bind([this] { SendPromotion(); }));
}

void Panel_ResearchLab::SendPromotion() {
    // Tested again because the confirmation comes later than the check in OnBtnCharUpGrade.
    if (!_SelectPcInfo) return;
    const ClientPcInfo& pc = *_SelectPcInfo;
    // The copy is made before the request goes out, since the result popup needs the crew member
    // as it was before the promotion.
    _OldPcInfo = std::make_shared<ClientPcInfo>(Common::Store().weak_from_this(), pc, true);
    ShowWaitMessage(true, false);
    C2WPacket::Send_C2W_PC_PROMOTION(Common::Store().AccessToken, Common::Store().WID, pc.PCId, pc.Index, pc.Level,
                                     pc.Grade, pc.FavorPoint);
}

// The wait message is lifted first, so a refused request does not leave it standing. No new values
// are read from the reply here: the redraw uses _SelectPcInfo as it is by now, and the popup gets
// the earlier copy.
void Panel_ResearchLab::HandlePakcetPcPromotion(W2C_PC_PROMOTION& reply) {
    ShowWaitMessage(false, false);
    if (reply.result->ErrorCode != 0) return;
    RefreshPcInfo();
    if (!_OldPcInfo) return;
    const Ref<Object> result = WorldUi::Open(Panel_CharUpGradeResult::kTemplate, FirstUIRootObject());
    if (result) result->Get<Panel_CharUpGradeResult>()->SetResultPC(_OldPcInfo);
}

}  // namespace corvane
