/*
 * Answers yes-or-no questions about squads and daily stages, and fetches a chapter's stages and
 * the auto-stop message. The checks on a SquadInfo first reduce the squad to its owned characters
 * through the store and then test those, so cells without an owned character have no say. The
 * shorter ticket check takes its daily stage and level tab from the running GameManager and hands
 * them to the full one.
 */
#include <algorithm>
#include <set>

#include "client/app/game_manager.h"
#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/mode_rows.h"
#include "client/webapi/model/friend_records.h"
#include "client/webapi/model/squad_records.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// The owned characters of the squad's filled cells; a member that is not owned is left out.
Records<ClientPcInfo> OwnedMembers(const SquadInfo& squad) {
    Records<ClientPcInfo> members;
    for (const Shared<SquadSlotInfo>& cell : squad.SquadSlotList) {
        if (cell->PCId == 0) continue;
        if (Shared<ClientPcInfo> pc = Common::Store().GetMyPCClient(cell->PCId)) members.push_back(std::move(pc));
    }
    return members;
}

template <class Test>
bool AnyMember(const SquadInfo& squad, Test test) {
    // A squad without owned members gives false for whatever test is passed.
    const Records<ClientPcInfo> members = OwnedMembers(squad);
    return std::any_of(members.begin(), members.end(), [&](const Shared<ClientPcInfo>& pc) { return test(*pc); });
}

bool HasRepeatedKey(const std::vector<std::string_view>& keys) {
    // The set drops repeats, so a smaller size shows one: the keys a, b, a leave 2 of 3.
    return std::set<std::string_view>(keys.begin(), keys.end()).size() != keys.size();
}

}  // namespace

bool Common::IsCheckSquadDoubleMember(const SquadInfo& squad) {
    // Kept in a local because the keys below are only views and do not own the text of Index.
    const Records<ClientPcInfo> members = OwnedMembers(squad);
    std::vector<std::string_view> keys;
    // Compares Index and not PCId, so two separate characters with the same Index count as a
    // double.
    for (const Shared<ClientPcInfo>& pc : members) keys.push_back(pc->Index);
    return HasRepeatedKey(keys);
}

bool Common::IsCheckSquadDoubleMember(const FriendInfo& friendInfo) {
    std::vector<std::string_view> keys;
    for (const Shared<PCSimpleInfo>& pc : friendInfo.SquadInPCList) {
        // A friend's characters are read straight from the record, without the store. Cells with
        // PCId 0 are passed over, so that empty ones cannot count as repeats of each other.
        if (pc->PCId != 0) keys.push_back(pc->Index);
    }
    return HasRepeatedKey(keys);
}

bool Common::IsRedDotSquad(const SquadInfo& squad) {
    return AnyMember(squad, [](const ClientPcInfo& pc) { return pc.RedDotRecovery() || pc.IsRedDotWithOutRecovery(); });
}

bool Common::IsRedDotSuqadWithoutRecovery(const SquadInfo& squad) {
    return AnyMember(squad, [](const ClientPcInfo& pc) { return pc.IsRedDotWithOutRecovery(); });
}

bool Common::IsNeedRecovery(const SquadInfo& squad) {
    return AnyMember(squad, [](const ClientPcInfo& pc) { return pc.HP == 0; });
}

bool Common::IsRecoveryIng(const SquadInfo& squad) {
    return AnyMember(squad, [](const ClientPcInfo& pc) { return Store().IsRecoveryIng(pc.PCId); });
}

bool Common::IsCheckDailyTicket(const Table_MapStage* stage, const Table_DailyStage* dailyStage, int levelTab) {
    if (!stage || !dailyStage) return false;
    const int32_t costs[] = {dailyStage->TokenCost_1, dailyStage->TokenCost_2, dailyStage->TokenCost_3,
                             dailyStage->TokenCost_4};
    // Tabs 0 to 3 pick TokenCost_1 to TokenCost_4; the check must stand before the array is
    // indexed.
    if (levelTab < 0 || levelTab >= std::ssize(costs)) return false;
    return static_cast<int64_t>(Store().TrainingTicket) >= costs[levelTab];
}

bool Common::IsCheckDailyTicket(const Table_MapStage* stage) {
    const Ref<GameManager> game = GameManager::GetInstance();
    if (!game) return false;
    // A daily stage that is not set arrives as null and is answered with false by the full check.
    return IsCheckDailyTicket(stage, game->MapDailyStage.get(), game->MapDailyStageLevelTab);
}

Records<Table_MapStage> Common::GetTableChapterAllStage(const Shared<Table_MapChapter>& mapChapter) {
    const Ref<GameManager> game = GameManager::GetInstance();
    if (!game) return {};
    // The stages depend on the game mode set at the time of the call.
    return Tables().GetTableChapterAllStage(mapChapter, static_cast<GAME_MODE>(game->GameMode));
}

std::string Common::GetMsgRepeatAutoStop(std::string_view localNum) {
    return Localization::Get(1008) + "\n\n" + Localization::Get(localNum);
}

}  // namespace corvane
