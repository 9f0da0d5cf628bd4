/*
 * Shows what exploring one stage needs and yields, lets the player pick a squad, and sends it off.
 * Start builds the squad rows and fills the stage and ticket parts from _stageIndex, which
 * therefore has to be set before Start runs. A tap on a row goes to OnSquadChosen, which keeps the
 * choice in _curSelect and _curSquandInfo. OnBtnExpeditionEnter checks that choice against the
 * stage's conditions and sends the request, and the reply's handler closes the screen on success.
 */
#include "client/world/panel_resource_research.h"

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/rules/model/exploration_entry.h"
#include "client/squad/ui_squad_select.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/const.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/model/squad_records.h"
#include "client/webapi/replies.h"
#include "client/world/panel_research_tooltip.h"
#include "client/world/world_ui.h"
#include "platform/base/format.h"
#include "platform/base/numbers.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/grid.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(Panel_ResourceResearch);

namespace {

constexpr int kSquadRows = 8;
constexpr std::string_view kRowTemplate = "UISquadSelectSlot";
// ResearchLines takes its results as ints, so the value that stands for none is converted once
// here.
constexpr int kNone = static_cast<int>(RESEARCH_RESULT::__MAX__);

// The research value is stored as text; when it does not read as a number the bonus is 0, and the
// bonus displays stay hidden.
float Bonus(RESEARCH_RESULT result) {
    return TryParse<float>(WorldUi::Store().GetResourceSearchValue(result)).value_or(0.0f);
}

// Takes a fraction, so a share of 0.25 is shown as 25 per cent.
std::string Percent(float share) {
    return ToString(FormatArg(share * 100.0f)) + "%";
}

}  // namespace

void Panel_ResourceResearch::Describe(Binder<Panel_ResourceResearch>& b) {
    b.FIELD(_lblStageNumber).FIELD(_lblStageName).FIELD(_lbResearchTime).FIELD(_lblConditionLevel);
    b.FIELD(_lblConditionPersonnel).FIELD(_lblSquadAverageLevel).FIELD(_lblSquadPersonnel);
    b.FIELD(_lblItemAddPercentage).FIELD(_lblAddResource).FIELD(_lblGetMetal).FIELD(_lblGetNutrient);
    b.FIELD(_lblGetPower).FIELD(_goAddResource).FIELD(_goAddItem).FIELD(_btnAddItem).FIELD(_grid);
    b.FIELD(_sprSelectSquadLeader).FIELD(_lblSelectSquadIndex).FIELD(_lblSelectSquadPower).FIELD(_goSelectWrapper);
    b.FIELD(_sprGetTicket).FIELD(_goGetTicket).FIELD(_lblGetTicket);
    b.METHOD(OnBtnExpeditionEnter).METHOD(OnBtnBonusTooltip);
}

void Panel_ResourceResearch::Start() {
    // The details of the chosen squad stay hidden until OnSquadChosen has a squad to show in them.
    _goSelectWrapper->SetActive(false);
    Show(true, false, true);
    BackGroundClose();
    KeyListener::Instance()->AddPopupObj(GetObject());
    const Records<SquadInfo> squads = Common::GetSquadListForSquadSelect();
    // The number of rows is fixed, whatever the number of squads. With three squads, rows 0 to 2
    // get one each and rows 3 to 7 get nullptr, which OnSquadChosen turns down.
    for (int i = 0; i < kSquadRows; ++i) {
        const Ref<Object> made = WorldUi::Open(kRowTemplate, _grid->GetObject());
        if (!made) continue;
        const Ref<UISquadSelectSlot> row = made->Get<UISquadSelectSlot>();
        row->SetSquadInfo(static_cast<size_t>(i) < squads.size() ? squads[static_cast<size_t>(i)] : nullptr);
        // The row's number is its place in the list counted from 1, while the squad's own
        // SquadIndex is what goes to the server.
        row->SetSquadIndex(i + 1);
        row->CallBackSelect([this, row] { return OnSquadChosen(row); });
        row->SetcallbackEdit([this, row] {
            // An empty row leaves the current squad as it was, and the formation scene opens all
            // the same.
            if (row->GetSquadInfo()) GameManager::Instance()->CurrentSquadIndex = row->GetSquadInfo()->SquadIndex;
            ShowScene("Scene_Formation2");
        });
    }
    // The grid is laid out once, after all the rows have been added to it.
    _grid->Reposition();
    FillStage();
    EventManager::StartListening(this, &Panel_ResourceResearch::HandlePakcetExplorationEnter);
    FillTickets();
}

void Panel_ResourceResearch::OnDestroy() {
    Panel_Base::OnDestroy();
    // Ends the listening begun in Start, so that no reply is delivered to a destroyed screen.
    EventManager::StopListening(this);
}

void Panel_ResourceResearch::FillStage() {
    const Shared<Table_MapStage> stage = WorldUi::Store().GetTableChapterStage(_stageIndex);
    if (!stage) return;
    _lblStageNumber->SetText(Format("Stage {0}", stage->StageIdxString));
    _lblStageName->SetText(stage->StageName);
    _lblConditionLevel->SetText(std::to_string(stage->RequireSearchLv));
    _lblConditionPersonnel->SetText(std::to_string(stage->RequireSearchNo));
    // No squad is chosen yet, so both values show a dash in the disabled colour until
    // OnSquadChosen writes real ones.
    for (const Ref<Label>& label : {_lblSquadAverageLevel, _lblSquadPersonnel}) {
        label->SetText("-");
        label->SetColor(_colorSquadPerson._disableColor);
    }
    _lbResearchTime->SetText(Common::ConvertSecToTimeString(stage->GetTimeNeeds));
    const float resource = Bonus(RESEARCH_RESULT::RESOURCE_SEARCH_UP);
    // The three resources go through the same rule with the same bonus, so the amounts shown
    // already include the research.
    const auto haul = [resource](int base) { return std::to_string(ExplorationEntry::Haul(base, resource)); };
    _lblGetMetal->SetText(haul(stage->GetMetal));
    _lblGetNutrient->SetText(haul(stage->GetNutrient));
    _lblGetPower->SetText(haul(stage->GetPower));
    const float tickets = Bonus(RESEARCH_RESULT::TICKET_SEARCH_UP);
    _lblAddResource->SetText(Percent(resource));
    _lblItemAddPercentage->SetText(Percent(tickets));
    // A bonus of zero hides its display, so the player does not see an addition of 0 per cent.
    _goAddResource->SetActive(resource != 0.0f);
    _goAddItem->SetActive(tickets != 0.0f);
}

void Panel_ResourceResearch::FillTickets() {
    // The slots are cleared before the checks below, so each early return leaves no ticket on
    // show.
    for (const Ref<Object>& slot : _goGetTicket) slot->SetActive(false);
    const DataManager& store = WorldUi::Store();
    const Shared<Table_MapStage> stage = store.GetTableChapterStage(_stageIndex);
    const Shared<Table_Reward> tickets = stage ? store.GetTableReward(stage->TicketReward1) : nullptr;
    // The two lists belong together by position: count k is for item k. If their lengths differ
    // the pairs cannot be relied on, and no ticket is shown.
    if (!tickets || tickets->ItemIndexString.empty() || tickets->ItemIndexString.size() != tickets->ItemCount.size()) {
        return;
    }
    const float share = Bonus(RESEARCH_RESULT::TICKET_SEARCH_UP);
    // The shorter of the reward list and the slots sets the limit: five items with three slots
    // show the first three.
    for (size_t k = 0; k < tickets->ItemIndexString.size() && k < _goGetTicket.size(); ++k) {
        const Shared<Table_ItemConsumable> item = store.GetTableItemConsumable(tickets->ItemIndexString[k]);
        // An unknown item leaves its own slot hidden, and the later items keep their places
        // instead of moving up.
        if (!item) continue;
        _goGetTicket[k]->SetActive(true);
        // The icon and label lists are filled separately from the slots and may be shorter, so
        // each has its own bounds check.
        if (k < _sprGetTicket.size()) {
            WorldUi::SetSprite(_sprGetTicket[k], item->ImgName);
            WorldUi::SetTooltip(_sprGetTicket[k]->GetObject(), item->ItemName);
        }
        if (k < _lblGetTicket.size()) {
            const int count = ExplorationEntry::TicketCount(tickets->ItemCount[k], share);
            _lblGetTicket[k]->SetText("x " + Common::ConvertCommaNumber(count));
        }
    }
}

// The result tells the row whether the choice was taken. All refusals come before any change, so a
// squad that is turned down leaves the earlier choice in place.
bool Panel_ResourceResearch::OnSquadChosen(const Ref<UISquadSelectSlot>& row) {
    const Shared<SquadInfo>& squad = row->GetSquadInfo();
    if (!squad) return false;
    const auto refuse = [this](int text) {
        ShowMessage(Localization::Get(text), MessageType::OK);
        return false;
    };
    // The first check that fails decides the message: no members, then a member present twice,
    // then a squad already out exploring.
    if (Common::GetSquadPersonCount(*squad) == 0) return refuse(34);
    if (Common::IsCheckSquadDoubleMember(*squad)) return refuse(102);
    if (WorldUi::Store().IsExplorationSquad(squad->SquadIndex)) return refuse(1241);
    // The old mark goes off before the new one comes on, so tapping the same row twice leaves it
    // marked.
    if (_curSelect) _curSelect->GoSelect()->SetActive(false);
    _curSelect = row;
    _curSquandInfo = squad;
    row->GoSelect()->SetActive(true);
    const Shared<Table_MapStage> stage = WorldUi::Store().GetTableChapterStage(_stageIndex);
    const int average = Common::GetLevelAverageLevel(*squad);
    const int members = Common::GetSquadPersonCount(*squad);
    _lblSquadAverageLevel->SetText("Lv. " + std::to_string(average));
    // Level and number only colour the labels here, and a squad below the conditions can still be
    // chosen; the entry button refuses it. Meeting the condition exactly is enough: with a
    // required level of 30, an average of 30 passes and 29 does not.
    _lblSquadAverageLevel->SetColor(_colorSquadPerson.Choose(stage && average >= stage->RequireSearchLv));
    _lblSquadPersonnel->SetText(std::to_string(members));
    _lblSquadPersonnel->SetColor(_colorSquadPerson.Choose(stage && members >= stage->RequireSearchNo));
    _goSelectWrapper->SetActive(true);
    _lblSelectSquadIndex->SetText(std::to_string(squad->SquadIndex));
    if (const Shared<ClientPcInfo> leader = Common::GetLeaderPcInfo(*squad); leader && leader->CurrentSkin()) {
        WorldUi::SetSprite(_sprSelectSquadLeader, leader->CurrentSkin()->PCInvenIconID);
    }
    _lblSelectSquadPower->SetText(Common::ConvertCommaNumber(Common::GetSquadPower(*squad)));
    return true;
}

void Panel_ResourceResearch::OnBtnExpeditionEnter() {
    const DataManager& store = WorldUi::Store();
    const auto refuse = [this](int text) { ShowMessage(Localization::Get(text), MessageType::OK); };
    if (!_curSquandInfo) return refuse(119);
    const Shared<Table_MapStage> stage = store.GetTableChapterStage(_stageIndex);
    if (!stage) return;
    // Check gets the squad's state as plain values read from the store at the moment of the tap,
    // because repairs or damage may have changed it since the squad was chosen.
    const ExplorationEntry::Squad squad{.levels = Common::GetSquadLevels(*_curSquandInfo),
                                        .repairing = store.IsRecoveryIng(*_curSquandInfo),
                                        .wrecked = store.IsInabilitytoAct(*_curSquandInfo)};
    // Each refusal has its own message and ends the call; only None goes on to the request. The
    // number of explorations already running is passed for the TooMany case.
    switch (ExplorationEntry::Check(squad, *stage, store.GetExplorationInfo().size())) {
        case ExplorationEntry::Refusal::Level: return refuse(760);
        case ExplorationEntry::Refusal::Members: return refuse(761);
        case ExplorationEntry::Refusal::Repairing: return refuse(762);
        case ExplorationEntry::Refusal::Wrecked: return refuse(763);
        case ExplorationEntry::Refusal::TooMany: return refuse(816);
        case ExplorationEntry::Refusal::None: break;
    }
    ShowWaitMessage(true, false);
    // The squad's index travels as one byte, so it has to stay below 256.
    C2WPacket::Send_C2W_EXPLORATION_ENTER(WorldUi::Token(), WorldUi::Wid(), _stageIndex,
                                          static_cast<uint8_t>(_curSquandInfo->SquadIndex));
}

void Panel_ResourceResearch::OnBtnBonusTooltip(const Ref<Object>& go) {
    // One tooltip covers both bonuses, and a bonus whose research is not done adds no line to it.
    OnBtnResearchTooltip(go, "115", static_cast<int>(RESEARCH_RESULT::RESOURCE_SEARCH_UP),
                         static_cast<int>(RESEARCH_RESULT::TICKET_SEARCH_UP));
}

// Here the tooltip stands where its template puts it, under the first root.
void Panel_ResourceResearch::OnBtnResearchTooltip(const Ref<Object>&, const std::string& title, int rResult,
                                                  int rResult2) {
    const Ref<Panel_ResearchTooltip> tooltip = WorldUi::OpenScreen<Panel_ResearchTooltip>();
    if (tooltip) {
        tooltip->SetTooltip(Localization::Get(title), Panel_ResearchTooltip::ResearchLines(rResult, rResult2, kNone),
                            nullptr);
    }
}

void Panel_ResourceResearch::HandlePakcetExplorationEnter(W2C_EXPLORATION_ENTER& reply) {
    ShowWaitMessage(false, false);
    // On an error the screen stays open with the choice untouched, so the player can try again or
    // pick another squad.
    if (reply.result->ErrorCode == 0) KeyListener::Instance()->DeletePopupObj();
}

}  // namespace corvane
