// The disassembly tab: units or equipment chosen in the pickers, the yield they will give (reckoned batch by batch,
// as they are sent), and a run that sends the selection in batches of 17, one after another, under one waiting box,
// then shows the summed yields once.
#include <algorithm>

#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/inventory/panel_item_inventory.h"
#include "client/inventory/panel_pc_warehouse.h"
#include "client/inventory/ui_inven_item.h"
#include "client/inventory/ui_inven_squad.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "client/tables/model/rows.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "client/workbench/model/disassembly.h"
#include "client/workbench/panel_disassemble_result.h"
#include "client/workbench/panel_workbench.h"
#include "client/workbench/ui_disassemble_cells.h"
#include "client/workbench/workbench_templates.h"
#include "client/world/world_ui.h"
#include "platform/base/numbers.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/controls/toggle.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// These numbers pick texts through Localization, except kResearchTitle, which is turned into a
// string and handed to the research tooltip.
constexpr int kUnitTitle = 764, kEquipTitle = 765, kResearchTitle = 503, kResearchLine = 505, kRunning = 901;
constexpr int kUnitQuestion = 290, kUnitQuestionTitle = 289, kEquipQuestion = 296, kEquipQuestionTitle = 295;
constexpr int kNoUnits = 301, kNoEquipment = 302;

// The research's effect is a fraction, so 0.5 stands for half as much again. No research, or an
// effect that does not parse as a number, gives 0 and leaves the yield as it is.
float YieldBonus(const DataManager& store) {
    const Shared<ResearchInfo> research = store.GetResourceSearchInfo(RESEARCH_RESULT::DISASSEMBLE_UP);
    return research ? TryParse<float>(research->EffectValue).value_or(0.0f) : 0.0f;
}

// A sub-tab's toggle reports turning off too; only the one turned on switches.
bool SubTabTurnedOff() {
    // With no current toggle this answers false, so a switch that no toggle set off still goes
    // through.
    const Toggle* toggle = Toggle::Current();
    return toggle && !toggle->IsOn();
}

void ShowAmount(const Ref<Label>& label, int64_t amount) {
    if (label) label->SetText(Common::ConvertCommaNumber(amount));
}

// The first batch of a selection, in the order it was picked.
template <class Map>
auto FirstBatch(const Map& selection, size_t size) {
    // The batch is a copy and the selection keeps its entries. They leave it only when a reply
    // names them as removed, so a refused batch stays selected.
    std::vector<typename Map::mapped_type> batch;
    for (const auto& [id, entry] : selection) {
        // The size is tested before the push, so the batch never grows past it. A selection
        // shorter than the size comes back whole, and an empty one gives an empty batch.
        if (batch.size() == size) break;
        batch.push_back(entry);
    }
    return batch;
}

}  // namespace

// Both selections go together, whichever sub-tab is shown. The cells on screen stay until the next
// OnRefreshDisassemble, so callers refresh right after.
void Panel_Workbench::InitDisassembleData() {
    _dicSelectPC.clear();
    _dicSelectItem.clear();
}

// Rebuilds the whole tab from the two selections: stock counts, title, research line, one cell per
// entry, the empty cell and the expected yield. Removing a single cell does not come through here,
// which keeps the scroll position.
void Panel_Workbench::OnRefreshDisassemble() {
    const DataManager& store = Common::Store();
    ShowAmount(_lblNorMal_Module, store.GetItemConsumableStackCount(ITEM_SUB_TYPE::NORMAL_MODULE));
    ShowAmount(_lblAdvanced_Module, store.GetItemConsumableStackCount(ITEM_SUB_TYPE::ADVANCED_MODULE));
    ShowAmount(_lblSpecial_Module, store.GetItemConsumableStackCount(ITEM_SUB_TYPE::SPECIAL_MODULE));
    const bool equipment = _eDisassembleTab == ETAB_DISASSEMBLE::TAB_EQUIP;
    if (_lblTapTitle) _lblTapTitle->SetText(Localization::Get(equipment ? kEquipTitle : kUnitTitle));
    if (_btnResearchTootip) {
        const Ref<Button> button = _btnResearchTootip->Get<Button>();
        // This method runs at every change of the selection. The handler is added only while the
        // button has none, or one press would open the tooltip as many times as the tab had been
        // refreshed.
        if (button && button->Click.IsEmpty()) {
            button->Click.Add(Bind([this] {
                OnBtnResearchTooltip(_btnResearchTootip, std::to_string(kResearchTitle),
                                     static_cast<int>(RESEARCH_RESULT::DISASSEMBLE_UP), 0);
            }));
        }
    }
    // The old cells go first, since the loops below make one for every selected entry again.
    if (_tableDisassemble) _tableDisassemble->GetObject()->DestroyChildren();
    if (_tableDisassembleItem) _tableDisassembleItem->GetObject()->DestroyChildren();
    if (_lblDisReserarch) {
        const Shared<ResearchInfo> research = store.GetResourceSearchInfo(RESEARCH_RESULT::DISASSEMBLE_UP);
        // The line is hidden when the research is absent. When it is there, the fraction is shown
        // as a percentage: an effect of 0.05 becomes 5, followed by the sign.
        _lblDisReserarch->GetObject()->SetActive(research != nullptr);
        if (research) {
            const double share = TryParse<double>(research->EffectValue).value_or(0.0) * 100;
            _lblDisReserarch->SetText(Localization::Format(kResearchLine, Common::Demical2Point(share)) + "%");
        }
    }
    if (_tableDisassemble) {
        for (const auto& [id, pc] : _dicSelectPC) {
            const Ref<Object> made = MakeFromTemplate("UIInvenSquad", _tableDisassemble->GetObject());
            const Ref<UIInvenSquad> cell = made ? made->Get<UIInvenSquad>() : nullptr;
            if (!cell) continue;
            // The cell hands itself to the removal, which reads from it which unit to drop from
            // the selection.
            cell->SetSquadInfo(pc, Bind([this, cell] { DestoryPCDisassemble(cell); }));
        }
    }
    if (_tableDisassembleItem) {
        for (const auto& [sn, item] : _dicSelectItem) {
            const Ref<Object> made = MakeFromTemplate(UIInvenItem::kTemplate, _tableDisassembleItem->GetObject());
            const Ref<UIInvenItem> cell = made ? made->Get<UIInvenItem>() : nullptr;
            if (!cell) continue;
            cell->SetItemInfo(item, Bind([this, cell](bool) { DestoryItemDisassemble(cell); }));
        }
    }
    // The empty cell is made after the chosen ones, so that it is the last child of its table. It
    // opens the picker, and the scroll to the bottom below brings it into view.
    CreateDisassembleEmpty();
    for (const Ref<Table>& table : {_tableDisassemble, _tableDisassembleItem}) {
        if (!table) continue;
        // The handler works once and then clears itself. Later repositionings, such as the one
        // after a cell is removed, therefore leave the player's scroll position alone. It must be
        // set before Reposition is called.
        table->Repositioned = Bind([this, table] {
            if (_scrollViewDisassemble) _scrollViewDisassemble->ResetPositionBottom();
            table->Repositioned = nullptr;
        });
        table->Reposition();
    }
    RefreshGiveItem();
}

void Panel_Workbench::OnBtnDisassembleCharacter() {
    if (SubTabTurnedOff()) return;
    // Pressing the sub-tab already shown must not reach the clearing below, or the player would
    // lose the selection.
    if (_eDisassembleTab == ETAB_DISASSEMBLE::TAB_CHARACTER) return;
    _eDisassembleTab = ETAB_DISASSEMBLE::TAB_CHARACTER;
    // The selection belongs to one sub-tab, so it is dropped on the way to the other. The new tab
    // value is set first because the refresh reads it for the title and for the kind of empty
    // cell.
    InitDisassembleData();
    OnRefreshDisassemble();
}

void Panel_Workbench::OnBtnDisassembleEquip() {
    if (SubTabTurnedOff()) return;
    if (_eDisassembleTab == ETAB_DISASSEMBLE::TAB_EQUIP) return;
    _eDisassembleTab = ETAB_DISASSEMBLE::TAB_EQUIP;
    InitDisassembleData();
    OnRefreshDisassemble();
}

// Adds the cell that opens the picker for the current sub-tab. It is a child of the same table as
// the chosen cells, so it is destroyed and made again at every refresh.
void Panel_Workbench::CreateDisassembleEmpty() {
    if (_eDisassembleTab == ETAB_DISASSEMBLE::TAB_EQUIP) {
        if (!_tableDisassembleItem) return;
        const Ref<Object> made = MakeFromTemplate("UIDisassembleItem", _tableDisassembleItem->GetObject());
        if (const Ref<UIDisassembleItem> cell = made ? made->Get<UIDisassembleItem>() : nullptr) {
            cell->SetEmpty(Bind([this] { OpenItemPicker(); }));
        }
        return;
    }
    if (!_tableDisassemble) return;
    const Ref<Object> made = MakeFromTemplate("UIDisassemblePC", _tableDisassemble->GetObject());
    if (const Ref<UIDisassemblePC> cell = made ? made->Get<UIDisassemblePC>() : nullptr) {
        cell->SetEmpty(Bind([this](bool) { OpenUnitPicker(); }));
    }
}

// The pickers hand back the whole selection, which replaces the one the tab had, in the order picked.
void Panel_Workbench::OpenUnitPicker() {
    const Ref<Object> made = MakeFromTemplate(Panel_PcWarehouse::kTemplate, GetObject());
    const Ref<Panel_PcWarehouse> picker = made ? made->Get<Panel_PcWarehouse>() : nullptr;
    if (!picker) return;
    // The current selection is passed along so that the picker starts from it. The answer replaces
    // the selection, so entries left out of the answer are dropped.
    Records<ClientPcInfo> chosen;
    for (const auto& [id, pc] : _dicSelectPC) chosen.push_back(pc);
    picker->SetDisassemble(chosen, Bind([this](Records<ClientPcInfo> answer) {
                               _dicSelectPC.clear();
                               // The entries are keyed by PCId, so a unit named twice in the
                               // answer is held, counted and sent once.
                               for (const Shared<ClientPcInfo>& pc : answer) _dicSelectPC[pc->PCId] = pc;
                               OnRefreshDisassemble();
                           }));
}

void Panel_Workbench::OpenItemPicker() {
    const Ref<Object> made = MakeFromTemplate(Panel_ItemInventory::kTemplate, GetObject());
    const Ref<Panel_ItemInventory> picker = made ? made->Get<Panel_ItemInventory>() : nullptr;
    if (!picker) return;
    Records<ClientItemInfo> chosen;
    for (const auto& [sn, item] : _dicSelectItem) chosen.push_back(item);
    picker->SetDisassemble(chosen, Bind([this](Records<ClientItemInfo> answer) {
                               _dicSelectItem.clear();
                               // The serial number is the key here, as PCId is for units, and the
                               // removal of a cell and the server's reply both erase by it.
                               for (const Shared<ClientItemInfo>& item : answer) _dicSelectItem[item->ItemSN] = item;
                               OnRefreshDisassemble();
                           }));
}

// Takes one unit out without rebuilding the tab: the entry leaves the selection, its cell is
// destroyed, the table closes the gap and the yield is reckoned again from what is left.
void Panel_Workbench::DestoryPCDisassemble(const Ref<UIInvenSquad>& cell) {
    if (!cell) return;
    // The id is read before the cell is destroyed, since the cell is the only place this method
    // can get it from.
    if (const Shared<ClientPcInfo>& pc = cell->GetPcInfo()) _dicSelectPC.erase(pc->PCId);
    cell->GetObject()->Destroy();
    if (_tableDisassemble) _tableDisassemble->Reposition();
    RefreshGiveItem();
}

void Panel_Workbench::DestoryItemDisassemble(const Ref<UIInvenItem>& cell) {
    if (!cell) return;
    _dicSelectItem.erase(cell->GetItemSN());
    cell->GetObject()->Destroy();
    if (_tableDisassembleItem) _tableDisassembleItem->Reposition();
    RefreshGiveItem();
}

// Reckons the expected yield from nothing each time, so it can be called after any change of the
// selection without adding to an earlier result.
void Panel_Workbench::RefreshGiveItem() {
    const DataManager& store = Common::Store();
    _getMetal = _getNutrient = _getPower = 0;
    _getExMetal = _getExNutrient = _getExPower = 0;
    _getNorMal_Module = _getAdvanced_Module = _getSpecial_Module = 0;
    // The entries hold bare pointers to table rows and own none of them. Both lists live only for
    // this call.
    std::vector<DisassemblyEntry> units, items;
    for (const auto& [id, pc] : _dicSelectPC) {
        // A unit without a table row still counts, only not as exclusive, because its grade comes
        // from the unit itself.
        const Shared<Table_PC> row = pc->PCTable();
        units.push_back({.row = store.GetTableDisassemble(static_cast<int>(DISASSEMBLE_TYPE::PC), pc->Grade).get(),
                         .exclusive = row && row->Enchant_Exclusive == 1});
    }
    for (const auto& [sn, item] : _dicSelectItem) {
        const Shared<Table_ItemEquip> row = store.GetTableItemEquip(item->ItemKeyString);
        // An item's grade comes from its equipment row, so without the row there is no yield to
        // look up and the item is left out of the preview.
        if (!row) continue;
        items.push_back(
            {.row = store.GetTableDisassemble(static_cast<int>(DISASSEMBLE_TYPE::ITEM), row->ItemGrade).get(),
             .exclusive = row->Enchant_Exclusive == 1});
    }
    const float bonus = YieldBonus(store);
    // The batch sizes must be the ones SendDisassembleBatch sends with, so that the preview is
    // split as the run is. At 17 a batch, 40 units are reckoned as 17, 17 and 6.
    DisassemblyYield yield = Disassembly::Selection(units, Const::MAX_PC_DISASSEMBLE, bonus);
    yield += Disassembly::Selection(items, Const::MAX_ITEM_DISASSEMBLE, bonus);
    // The order is fixed: metal, nutrient and power among the resources, then normal, advanced and
    // special among the modules. listGet follows the same order in its six places.
    _getMetal = yield.resources[0];
    _getNutrient = yield.resources[1];
    _getPower = yield.resources[2];
    _getNorMal_Module = yield.modules[0];
    _getAdvanced_Module = yield.modules[1];
    _getSpecial_Module = yield.modules[2];
    ShowAmount(_lblGetMetal, _getMetal);
    ShowAmount(_lblGetNutrient, _getNutrient);
    ShowAmount(_lblGetPower, _getPower);
    ShowAmount(_lblGet1, _getNorMal_Module);
    ShowAmount(_lblGet2, _getAdvanced_Module);
    ShowAmount(_lblGet3, _getSpecial_Module);
}

// The shared reckoning replaces the row-by-row steps; these keep their meaning for one entry.
void Panel_Workbench::AddItem(const Table_Disassemble& row, int32_t enchantExclusive) {
    const DisassemblyEntry entry{.row = &row, .exclusive = enchantExclusive == 1};
    const DisassemblyYield one = Disassembly::Batch({&entry, 1}, 0.0f);
    _getMetal += one.resources[0];
    _getNutrient += one.resources[1];
    _getPower += one.resources[2];
    _getNorMal_Module += one.modules[0];
    _getAdvanced_Module += one.modules[1];
    _getSpecial_Module += one.modules[2];
}

// Raises the three resource totals by the research and cuts off the fraction: 105 metal at a bonus
// of 0.1 gives 115.5 and is kept as 115. Modules are left alone. It multiplies what is there, so a
// second call would raise the totals again, as would a call after RefreshGiveItem, which has
// already taken the bonus in.
void Panel_Workbench::SetDissableResearchValue() {
    const float factor = 1.0f + YieldBonus(Common::Store());
    _getMetal = static_cast<int32_t>(factor * static_cast<float>(_getMetal));
    _getNutrient = static_cast<int32_t>(factor * static_cast<float>(_getNutrient));
    _getPower = static_cast<int32_t>(factor * static_cast<float>(_getPower));
}

void Panel_Workbench::OnBtnDisassemble() {
    const bool equipment = _eDisassembleTab == ETAB_DISASSEMBLE::TAB_EQUIP;
    // Only the selection of the shown sub-tab counts, the same one SendDisassembleBatch will read.
    const bool empty = equipment ? _dicSelectItem.empty() : _dicSelectPC.empty();
    if (empty) {
        ShowMessageBox(Localization::Get(equipment ? kNoEquipment : kNoUnits), "", "", MessageType::OK, nullptr,
                       nullptr);
        return;
    }
    ShowMessageBox(Localization::Get(equipment ? kEquipQuestion : kUnitQuestion),
                   Localization::Get(equipment ? kEquipQuestionTitle : kUnitQuestionTitle), "", MessageType::YESNO,
                   Bind([this] {
                       // Six places for metal, nutrient, power and the three modules. They are
                       // zeroed once per run, here and not in SendDisassembleBatch, because every
                       // batch of the run adds to them.
                       listGet.assign(6, 0);
                       SendDisassembleBatch();
                       // The box is kept so that EndDisassembleRun can take it down. It stays up
                       // between batches, while the wait message is switched on and off around
                       // each request.
                       _goDisassembleing =
                           ShowMessageBox(Localization::Get(kRunning), "", "", MessageType::WAIT, nullptr, nullptr);
                   }),
                   nullptr);
}

// Sends the head of the selection and nothing more. The reply handler erases what was taken, so
// the next call begins with what remains: 40 entries go down to 23, then 6, then none.
void Panel_Workbench::SendDisassembleBatch() {
    ShowWaitMessage(true, false);
    if (_eDisassembleTab == ETAB_DISASSEMBLE::TAB_EQUIP) {
        Records<ItemInfo> batch;
        for (const Shared<ClientItemInfo>& item : FirstBatch(_dicSelectItem, Const::MAX_ITEM_DISASSEMBLE)) {
            batch.push_back(item);
        }
        C2WPacket::Send_C2W_DISASSEMBLE_ITEM(WorldUi::Token(), WorldUi::Wid(), batch);
        return;
    }
    Records<PCInfo> batch;
    for (const Shared<ClientPcInfo>& pc : FirstBatch(_dicSelectPC, Const::MAX_PC_DISASSEMBLE)) batch.push_back(pc);
    C2WPacket::Send_C2W_DISASSEMBLE_PC(WorldUi::Token(), WorldUi::Wid(), batch);
}

// The yields of one batch: the resources as the reply says, the modules as the stacks grew.
template <class Reply>
static void AddBatchYield(const Reply& result, std::vector<int32_t>& sums) {
    // The callers reach this only after the reply's error code was found to be 0.
    const WebGiveRewardInfo& reward = *result.RewardInfo;
    sums[0] += static_cast<int32_t>(reward.AddMetal);
    sums[1] += static_cast<int32_t>(reward.AddNutrient);
    sums[2] += static_cast<int32_t>(reward.AddPower);
    const DataManager& store = Common::Store();
    for (const Shared<UpdateItemInfo>& update : reward.ItemRewardList) {
        if (!update || !update->Info) continue;
        const Shared<ClientItemInfo> held = store.GetItem(update->Info->ItemSN);
        // A stack the player holds counts by its growth: 12 now and 9 before gives 3. If the store
        // has no such item, the whole stack in the update counts as gained.
        const int32_t gained = held ? held->StackCount - held->BeforeStatckCount() : update->Info->StackCount;
        // Rewards that are not modules have no index and are passed over. The modules' places
        // start at 3, behind the three resources.
        if (const auto module = Disassembly::ModuleIndex(update->Info->ItemKeyString)) sums[3 + *module] += gained;
    }
}

void Panel_Workbench::Check(W2C_DISASSEMBLE_PC& reply) {
    AddBatchYield(*reply.result, listGet);
}

void Panel_Workbench::Check(W2C_DISASSEMBLE_ITEM& reply) {
    AddBatchYield(*reply.result, listGet);
}

// One step of the run: the yield is added, the units the server took leave the selection, and then
// either the next batch is started or the run ends.
void Panel_Workbench::HandlePakcetDisassemblePC(W2C_DISASSEMBLE_PC& reply) {
    ShowWaitMessage(false, false);
    const DisassemblePCResult& result = *reply.result;
    if (result.ErrorCode != 0) return EndDisassembleRun(false);
    // The yield is added before the removals are looked at, so it is in the sums even when the run
    // stops just below.
    Check(reply);
    size_t removed = 0;
    // The count is of entries really erased. An id that is not in the selection adds 0, so a reply
    // naming only unknown ids also counts as having taken nothing.
    for (const uint64_t id : result.RemovePCIDList) removed += _dicSelectPC.erase(id);
    // A batch that took nothing would be sent again for ever: the run ends as after a refusal.
    if (removed == 0) return EndDisassembleRun(false);
    if (!_dicSelectPC.empty()) {
        StartRoutine(coNextPc(), "coNextPc");
        return;
    }
    EndDisassembleRun(true);
}

// Follows the same steps as the handler for units, with serial numbers in place of ids.
void Panel_Workbench::HandlePakcetDisassembleItem(W2C_DISASSEMBLE_ITEM& reply) {
    ShowWaitMessage(false, false);
    const DisassembleItemResult& result = *reply.result;
    if (result.ErrorCode != 0) return EndDisassembleRun(false);
    Check(reply);
    size_t removed = 0;
    for (const uint64_t sn : result.RemoveItemSNList) removed += _dicSelectItem.erase(sn);
    // The same guard against sending one batch over and over.
    if (removed == 0) return EndDisassembleRun(false);
    if (!_dicSelectItem.empty()) {
        StartRoutine(coNextItem(), "coNextItem");
        return;
    }
    EndDisassembleRun(true);
}

// Closes the run in one place, finished or broken off. After a full run the result is shown even
// if all sums are 0; after an early end it is shown only if earlier batches gave something, so a
// refusal of the first batch opens no result.
void Panel_Workbench::EndDisassembleRun(bool always) {
    if (_goDisassembleing) _goDisassembleing->Destroy();
    _goDisassembleing = nullptr;
    const bool gained = std::ranges::any_of(listGet, [](int32_t amount) { return amount > 0; });
    if (always || gained) {
        if (const Ref<Panel_DisassembleResult> popup = WorldUi::OpenScreen<Panel_DisassembleResult>()) {
            popup->SetDisassembleResult(listGet);
        }
    }
    // The refresh comes last and shows what is still selected: nothing after a full run, the
    // entries not yet taken after an early end.
    OnRefreshDisassemble();
}

// The next batch leaves one frame after the reply, outside its handler. The selection is tested
// again because a frame has passed since the handler looked at it.
Routine Panel_Workbench::coNextPc() {
    co_await NextFrame();
    if (!_dicSelectPC.empty()) SendDisassembleBatch();
}

Routine Panel_Workbench::coNextItem() {
    co_await NextFrame();
    if (!_dicSelectItem.empty()) SendDisassembleBatch();
}

}  // namespace corvane
