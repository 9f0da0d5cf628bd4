// The workbench's making logs: what every account has made, newest first, filtered as the client asks, with the
// stand-in pilots' makings after them so that a log is never empty.
#include <algorithm>
#include <array>

#include "client/tables/model/rows.h"
#include "client/workbench/model/making_rules.h"
#include "platform/base/json.h"
#include "server/stand_in_friends.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// The cut comes last, after filtering and sorting, so a narrow filter can still fill the log from
// entries further back than the first fifty.
constexpr size_t kLogLength = 50;
// How far back a log looks for entries that pass its filter.
constexpr size_t kLogReach = 1000;
// These values switch a filter off: a row's own class, role or type is not looked at when the
// request carries them. Grade uses 0 for the same purpose.
constexpr uint8_t kAllClasses = 3, kAllRoles = 3, kAllItemTypes = 6;

// An entry keeps just the key of the unit, so class, role and grade come from the table as it
// stands now. An entry whose key has no row drops out even when every filter is open.
bool PassesUnitFilter(const Turn& turn, std::string_view key, uint8_t actorClass, uint8_t role, uint8_t grade) {
    const Shared<Table_PC> row = turn.tables.GetTablePC(key);
    if (!row) return false;
    if (actorClass != kAllClasses && row->ActorClassType != actorClass) return false;
    if (role != kAllRoles && row->RoleType != role) return false;
    return grade == 0 || row->StartGrade == grade;
}

// The equipment twin of PassesUnitFilter, with the same rule that a key without a row never
// passes.
bool PassesEquipFilter(const Turn& turn, std::string_view key, uint8_t itemType, uint8_t grade) {
    const Shared<Table_ItemEquip> row = turn.tables.GetTableItemEquip(key);
    if (!row) return false;
    if (itemType != kAllItemTypes && row->ItemType != itemType) return false;
    return grade == 0 || row->ItemGrade == grade;
}

// Accepts 0 for any grade and 2 to 5 for one grade. A filter of 1 is refused as malformed, not
// answered with an empty list.
void DemandGradeFilter(uint8_t grade) {
    Demand(grade == 0 || (grade >= 2 && grade <= 5), WorldError::Malformed, "no such grade");
}

// The stand-in pilots have made a few units and pieces too, the same ones on every server, so that the logs are
// never empty: each pilot one making of every other row, with a recipe of its own.
Records<PCMakingLogInfo> StandInUnitMakings(const Turn& turn, bool special) {
    Records<PCMakingLogInfo> made;
    const std::vector<uint64_t> pilots = StandInFriendWids();
    const Records<Table_PCMaking> rows = turn.tables.GetTablePCMaking();
    for (size_t f = 0; f < pilots.size(); ++f) {
        for (size_t k = 0; k < rows.size(); ++k) {
            // Pilots and rows are paired like a chessboard: pilot 0 takes rows 0, 2, 4 and pilot 1
            // takes rows 1, 3, 5. The special log also leaves out rows that start below grade 4.
            if ((f + k) % 2 == 1 || (special && rows[k]->StartGrade < 4)) continue;
            // Gives 0 to 6 from the positions alone, without a random source, so the same pilot
            // and row give the same recipe on each call. Pilot 1, row 1, step 2 gives (3 + 5 + 2)
            // % 7 = 3.
            const auto spread = [&](int step) { return static_cast<int32_t>((f * 3 + k * 5 + step) % 7); };
            std::array<int32_t, MakingRules::kPositions> raw{};
            for (int p = 0; p < MakingRules::kPositions; ++p) raw[static_cast<size_t>(p)] = 0;
            // The base amounts run from 90 to 690 here and from 90 to 810 for raw[4]. For pilot 1
            // and row 1, spread(0) is 1, which makes 190 metal, and spread(4) is 5, which makes
            // 690 power.
            raw[0] = 90 + spread(0) * 100;
            raw[1] = 30 + spread(1) * 40;
            raw[2] = 30 + spread(2) * 50;
            raw[3] = 30 + spread(3) * 30;
            raw[4] = 90 + spread(4) * 120;
            // The tenfold step has to come before Clamp, which is told of the special making and
            // has the last word on the amounts.
            if (special) std::ranges::for_each(raw, [](int32_t& amount) { amount *= 10; });
            const MakingRules::UnitAmounts amounts = MakingRules::Clamp(raw, special);
            auto entry = MakeShared<PCMakingLogInfo>();
            entry->WID = pilots[f];
            entry->PCKeyString = rows[k]->Key;
            entry->MetalUsed = amounts[0];
            entry->NutrientHeadUsed = amounts[1];
            entry->NutrientChestUsed = amounts[2];
            entry->NutrientLegUsed = amounts[3];
            entry->PowerUsed = amounts[4];
            // Pairs with an odd sum were skipped above, so the index here is 0 or 2.
            entry->SpecialItemUsed = special ? MakingRules::kModuleAmounts[(f + k) % 4] : 0;
            entry->UpdateTime = turn.Seconds() - (f * 11 + k * 3 + 2) * 3600;
            made.push_back(entry);
        }
    }
    return made;
}

Records<EquipMakingLogInfo> StandInEquipMakings(const Turn& turn) {
    Records<EquipMakingLogInfo> made;
    const std::vector<uint64_t> pilots = StandInFriendWids();
    const Records<Table_EquipMaking> rows = turn.tables.GetTableEquipMaking();
    for (size_t f = 0; f < pilots.size(); ++f) {
        for (size_t k = 0; k < rows.size(); ++k) {
            if ((f + k) % 2 == 1) continue;
            // Steps of 80 from 10 to 730, then clamped. For pilot 1 and row 1 the three uses below
            // start from 10, 330 and 570.
            const auto amount = [&](int step) {
                return MakingRules::EquipClamp(static_cast<int32_t>(10 + ((f * 7 + k * 3 + step) % 10) * 80));
            };
            auto entry = MakeShared<EquipMakingLogInfo>();
            entry->WID = pilots[f];
            entry->ItemKeyString = rows[k]->Key;
            entry->MetalUsed = amount(0);
            entry->NutrientUsed = amount(4);
            entry->PowerUsed = amount(7);
            entry->UpdateTime = turn.Seconds() - (f * 13 + k * 2 + 1) * 3600;
            made.push_back(entry);
        }
    }
    return made;
}

// The newest first, the account's own and others' makings before the stand-ins' older ones.
template <class Entry, class Pass>
Records<Entry> Newest(const Turn& turn, uint8_t kind, Records<Entry> seeds, Pass passes) {
    Records<Entry> entries;
    for (const std::string& text : turn.store.RecentMakings(kind, kLogReach)) {
        entries.push_back(MakeShared<Entry>(FromJson<Entry>(text)));
    }
    // The stored entries stand before the seeds here, and the stable sort below keeps that order
    // where two times are equal.
    entries.insert(entries.end(), seeds.begin(), seeds.end());
    // Filtering must precede the cut to kLogLength, or fifty newer entries of another class could
    // push out the ones asked for.
    std::erase_if(entries, [&](const Shared<Entry>& entry) { return !passes(*entry); });
    std::ranges::stable_sort(entries, std::ranges::greater{},
                             [](const Shared<Entry>& entry) { return entry->UpdateTime; });
    // The size check matters because resize would otherwise pad a short log with null entries.
    if (entries.size() > kLogLength) entries.resize(kLogLength);
    return entries;
}

}  // namespace

ResultOf<C2W_PCMAKING_LOG> Answer(Turn& turn, const C2W_PCMAKING_LOG& request) {
    Demand(request.IsSpecial <= 1, WorldError::Malformed, "no such making");
    Demand(request.PCClassType <= kAllClasses && request.PCRoleType <= kAllRoles, WorldError::Malformed,
           "no such class or role");
    DemandGradeFilter(request.PCGrade);
    const bool special = request.IsSpecial == 1;
    PCMakingLogResult reply;
    // The filter is sent back as it came, beside the list it produced.
    reply.IsSpecial = request.IsSpecial;
    reply.PCClassType = request.PCClassType;
    reply.PCRoleType = request.PCRoleType;
    reply.PCGrade = request.PCGrade;
    reply.PCMakingLogList = Newest(turn, special ? kSpecialMakingLog : kUnitMakingLog,
                                   StandInUnitMakings(turn, special), [&](const PCMakingLogInfo& entry) {
                                       return PassesUnitFilter(turn, entry.PCKeyString, request.PCClassType,
                                                               request.PCRoleType, request.PCGrade);
                                   });
    reply.UpdateTime = turn.Seconds();
    return reply;
}

ResultOf<C2W_EQUIPMAKING_LOG> Answer(Turn& turn, const C2W_EQUIPMAKING_LOG& request) {
    // Types 0 to 2 and the open filter 6 are accepted; 3 to 5 are refused as malformed.
    Demand(request.ItemType <= 2 || request.ItemType == kAllItemTypes, WorldError::Malformed, "no such item type");
    DemandGradeFilter(request.ItemGrade);
    EquipMakingLogResult reply;
    reply.ItemType = request.ItemType;
    reply.ItemGrade = request.ItemGrade;
    reply.EquipMakingLogList =
        Newest(turn, kEquipMakingLog, StandInEquipMakings(turn), [&](const EquipMakingLogInfo& entry) {
            return PassesEquipFilter(turn, entry.ItemKeyString, request.ItemType, request.ItemGrade);
        });
    reply.UpdateTime = turn.Seconds();
    return reply;
}

}  // namespace corvane
