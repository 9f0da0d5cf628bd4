// What the login chain's roster costs the store: 1,000 characters, each wearing four pieces and holding a core, in
// pages of 20 after an inventory of 4,000 items; the last page computes every character's attributes.
#include <benchmark/benchmark.h>

#include "client/app/event_manager.h"
#include "client/character/attr_calculator.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "client/webapi/replies.h"
#include "client/world_reply.h"
#include "platform/base/format.h"

namespace corvane {
namespace {

constexpr int kCharacters = 1000;
constexpr int kPage = 20;
constexpr int kPiecesEach = 4;
// Keys cycle through twelve kinds, so many characters share the same table rows.
constexpr int kKinds = 12;

// Sums the worn pieces' values as the attribute calculator does, so that the pass does comparable work.
class WornSum : public AttrCalculator {
public:
    // Row 0 gathers amounts and row 1 holds ratios applied at the end. The base comes first
    // because it clears the grid. With the tables below, a level 1 character starts at 120 and 900
    // in columns 0 and 2, and four pieces of 15 and 80 bring these to 180 and 1220.
    void UpdateAttrPC(AttrGrid& grid, const Input& input) const override {
        UpdateAttrBase(grid, input);
        for (const EquippedItemMok& piece : *input.equippedItemList) {
            // A piece without its table row adds nothing.
            if (!piece.Data) continue;
            // Types and values are parallel lists, read only as far as the shorter one goes.
            for (size_t i = 0; i < piece.Data->DefaultAttrType.size() && i < piece.Data->Lv0_DefaultAttrValue.size();
                 ++i) {
                // The remainder keeps any type within the sixteen columns.
                grid[0][static_cast<size_t>(piece.Data->DefaultAttrType[i]) % 16] +=
                    static_cast<float>(piece.Data->Lv0_DefaultAttrValue[i]);
            }
        }
        // Nothing here writes to row 1, so the factor is 1 and the pass costs its time without
        // changing a value.
        for (size_t column = 0; column < 16; ++column) grid[0][column] *= 1.0f + grid[1][column];
    }
    void UpdateAttrBase(AttrGrid& grid, const Input& input) const override {
        // Clearing first keeps values from an earlier calculation in the same grid from adding up.
        grid = {};
        // Level 1 gets the plain base and each further level one increment: at level 60 that is
        // 120 + 59 * 4 = 356.
        grid[0][0] =
            static_cast<float>(input.paTable->AttackDmg + (input.level - 1) * input.paTable->AddAttackDmgByLevel);
        grid[0][2] = static_cast<float>(input.paTable->DefaultHP + (input.level - 1) * input.paTable->DefaultHPByLevel);
    }
    void UpdateAttrPCOnlyABS(AttrGrid& grid, const Input& input) const override { UpdateAttrPC(grid, input); }
    std::vector<int32_t> GetCoreValueState(const ClientPcInfo&) const override { return std::vector<int32_t>(5); }
    int32_t GetTotalCoreValue(const ClientPcInfo&) const override { return 0; }
    float GetFullLinkBonusValue(std::string_view, CORE_LINK_BONUS) const override { return 0; }
};

// The rows of one kind are tied together by key: the ability, slots and link carry the character's
// own key, the skin names it, and the link names the one shared bonus. The replies below use the
// same CharBench and Chip_Bench keys, so their format must change together with these.
void AddTables(DataManager& store) {
    CvTableManager& tables = store.TableManager();
    Shared<Table_CoreLinkBonus> bonus = MakeShared<Table_CoreLinkBonus>();
    bonus->Key = "Bonus_Bench";
    bonus->CoreLink_Bonus = ToNumber(CORE_LINK_BONUS::STAT_ATK_RATIO);
    bonus->CoreLink_Bonus_Value = "0.1";
    tables._Table_CoreLinkBonus.Add(bonus);
    for (int kind = 0; kind < kKinds; ++kind) {
        const std::string key = Format("CharBench{0:00}", kind);
        Shared<Table_PC> pc = MakeShared<Table_PC>();
        pc->Key = key;
        pc->StartGrade = 2;
        tables._Table_PC.Add(pc);
        Shared<Table_PCAbility> ability = MakeShared<Table_PCAbility>();
        ability->Key = key;
        ability->AttackDmg = 120;
        ability->AddAttackDmgByLevel = 4;
        ability->DefaultHP = 900;
        ability->DefaultHPByLevel = 30;
        tables._Table_PCAbility.Add(ability);
        Shared<Table_CharSkin> skin = MakeShared<Table_CharSkin>();
        skin->Key = "Skin_" + key;
        skin->Skin_Equip_Char = key;
        tables._Table_CharSkin.Add(skin);
        Shared<Table_EquipSlot> slots = MakeShared<Table_EquipSlot>();
        slots->Key = key;
        slots->PCKeyString = key;
        // The odd slots are the ones the replies put pieces in: four pieces take 1, 3, 5 and 7,
        // and 9 stays empty.
        slots->Slot01Type = slots->Slot03Type = slots->Slot05Type = slots->Slot07Type = slots->Slot09Type = 3;
        tables._Table_EquipSlot.Add(slots);
        Shared<Table_CoreLink> link = MakeShared<Table_CoreLink>();
        link->Key = key;
        link->PC_Key = key;
        link->Link_Bonus = {"Bonus_Bench"};
        tables._Table_CoreLink.Add(link);
        Shared<Table_ItemEquip> equip = MakeShared<Table_ItemEquip>();
        equip->Key = Format("Chip_Bench{0:00}", kind);
        // Types 0 and 2 are the columns that UpdateAttrBase fills too.
        equip->DefaultAttrType = {0, 2};
        equip->Lv0_DefaultAttrValue = {15, 80};
        tables._Table_ItemEquip.Add(equip);
    }
}

// Gives every piece a serial of its own, from 100,000 to 103,999. Both replies call this, so an
// item in the inventory and the same item in a character's slot agree. The cores' serials, 1 to
// 1000, stay clear of the range.
uint64_t ItemSerial(int character, int piece) {
    return 100'000 + static_cast<uint64_t>(character * kPiecesEach + piece);
}

// Fifty characters with four pieces each make 200 items a page, and so 20 pages.
std::vector<Shared<W2C_INVEN_ITEMLIST>> InventoryPages() {
    std::vector<Shared<W2C_INVEN_ITEMLIST>> pages;
    std::string items;
    for (int character = 0; character < kCharacters; ++character) {
        for (int piece = 0; piece < kPiecesEach; ++piece) {
            // Braces are doubled because this text goes through Format. The kind and slot are
            // worked out as in RosterPages and must stay the same there.
            items += Format(R"({0}{{"ItemUID":{1},"ItemSN":{1},"ItemType":0,"ItemKeyString":"Chip_Bench{2:00}",)"
                            R"("StackCount":1,"EquippedPCID":{3},"EquipSlot":{4}}})",
                            items.empty() ? "" : ",", ItemSerial(character, piece), (character + piece) % kKinds,
                            character + 1, piece * 2 + 1);
        }
        // A page is closed only here, so the number of characters must be a multiple of 50 or the
        // last items would be left out.
        if ((character + 1) % 50 == 0) {
            // Joined without Format, so the braces are single.
            pages.push_back(ReadWorldReply<W2C_INVEN_ITEMLIST>(R"({"ErrorCode":0,"Result":[)" + items + "]}"));
            items.clear();
        }
    }
    return pages;
}

std::vector<Shared<W2C_PCLIST>> RosterPages() {
    std::vector<Shared<W2C_PCLIST>> pages;
    std::string page;
    for (int character = 0; character < kCharacters; ++character) {
        // The core in slot 0 carries the id of the next character: id 1 holds 2, and id 1000 comes
        // round to 1. No character holds itself, and no core is used twice.
        std::string slots = Format(R"({{"SlotNo":0,"EquippedItemInfo":{{"ItemSN":{0},"ItemType":3}}}})",
                                   (character + 1) % kCharacters + 1);
        for (int piece = 0; piece < kPiecesEach; ++piece) {
            slots += Format(R"(,{{"SlotNo":{0},"EquippedItemInfo":{{"ItemSN":{1},"ItemType":0,)"
                            R"("ItemKeyString":"Chip_Bench{2:00}"}}}})",
                            piece * 2 + 1, ItemSerial(character, piece), (character + piece) % kKinds);
        }
        // Levels run from 1 to 60 and start again, so the calculator meets different inputs.
        page += Format(R"({0}{{"PCId":{1},"Index":"CharBench{2:00}","Grade":3,"Level":{3},"HP":1,)"
                       R"("HaveSkillList":[{{"SkillKeyString":"Skill_A","SkillLevel":3}}],"PCEquipSlotList":[{4}]}})",
                       page.empty() ? "" : ",", character + 1, character % kKinds, character % 60 + 1, slots);
        if ((character + 1) % kPage == 0) {
            pages.push_back(
                ReadWorldReply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":1200,"Result":[)" + page + "]}"));
            page.clear();
        }
    }
    // A full last page is followed by an empty one.
    pages.push_back(ReadWorldReply<W2C_PCLIST>(R"({"ErrorCode":0,"MaxHavePCSlot":1200,"Result":[]})"));
    return pages;
}

// With the game's own attribute calculator and core rules, or the stand-in above.
void FillRoster(benchmark::State& state, bool gameRules) {
    // The replies are built and parsed once, before timing, and the same objects are delivered in
    // every iteration.
    const std::vector<Shared<W2C_INVEN_ITEMLIST>> inventory = InventoryPages();
    const std::vector<Shared<W2C_PCLIST>> roster = RosterPages();
    StoreHost host;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration fills a new store, so none finds characters left by the one before.
        // Creating it and adding the tables is not timed.
        Shared<DataManager> store = DataManager::Create(host);
        AddTables(*store);
        if (gameRules) {
            // The rules are bound again each time because the store they were bound to before has
            // been released.
            Common::BindStore(*store);
            AttrHandler::Bind(*store);
            store->SetAttrCalculator(std::make_shared<ActorAttrCalculator>());
        } else {
            store->SetAttrCalculator(std::make_shared<WornSum>());
        }
        state.ResumeTiming();
        // The pages are sent as events by reply id, without naming the store. The worn items go in
        // before the characters that refer to them.
        for (const auto& page : inventory) EventManager::TriggerWebEvent(W2C_INVEN_ITEMLIST::kId, page);
        for (const auto& page : roster) EventManager::TriggerWebEvent(W2C_PCLIST::kId, page);
        // The count shows that all pages arrived, and the last character's MaxHP that the
        // attributes were computed. Without this check, a fill that did nothing would look like a
        // fast one.
        if (store->GetAllPc().size() != kCharacters || store->GetAllPc().back()->MaxHP <= 0) {
            state.SkipWithError("the roster was not filled");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        state.PauseTiming();
        // Left to the end of the block, the store would be released while the clock runs.
        store.reset();
        state.ResumeTiming();
    }
}
// The two runs differ in the calculator and the bound rules alone; the replies and tables are the
// same.
BENCHMARK_CAPTURE(FillRoster, GameRules, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FillRoster, StandIn, false)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace corvane
