// The lobby: attendance, the player's name and profile, the lobby presets, and the lobby's refreshes.
#include <algorithm>
#include <cctype>

#include "client/character/model/lobby_character.h"
#include "client/lab/model/lab_rules.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "platform/base/utf.h"
#include "server/rewards.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// Lengths count code points, not bytes: a name of 12 may take up to 48 bytes in UTF-8.
constexpr size_t kShortestName = 2;
constexpr size_t kLongestName = 12;
constexpr size_t kLongestProfile = 100;
constexpr size_t kLongestPresetName = 20;

// Each NextCodePoint call moves the position on, which is what ends the loop. The two letters "éa"
// take three bytes and count as 2.
size_t CodePoints(std::string_view text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) NextCodePoint(text, at);
    return count;
}

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    // Case is folded byte by byte, so a letter of several bytes is not folded as a whole. The
    // unsigned char parameter matters, since std::tolower is undefined for negative values other
    // than EOF.
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return std::tolower(c); });
    return lowered;
}

// Holds a word of the forbidden table; a word marked allowed in profiles is let through there.
bool IsForbidden(const Turn& turn, std::string_view text, bool inProfile) {
    const std::string lowered = Lowered(text);
    for (const Shared<Table_Forbidden>& word : turn.tables.TableManager()._Table_Forbidden) {
        // An empty key has to be skipped: it is found in every text and would forbid them all.
        if (word->Key.empty() || (inProfile && word->Profile_Allowed != 0)) continue;
        // A word counts anywhere in the text, also inside a longer word: the key "bad" would
        // refuse "Badger".
        if (lowered.find(Lowered(word->Key)) != std::string::npos) return true;
    }
    return false;
}

// Validity is tested first, so code points are counted only in well-formed text. Bytes below 0x20
// are control characters such as tabs and line breaks; UTF-8 never uses them inside a longer
// sequence. Empty text passes, so callers set their own minimum.
bool IsFitText(std::string_view text, size_t longest) {
    return IsValidUtf8(text) && CodePoints(text) <= longest &&
           std::ranges::none_of(text, [](unsigned char c) { return c < 0x20; });
}

void CheckNickName(const Turn& turn, std::string_view name) {
    Demand(IsFitText(name, kLongestName) && CodePoints(name) >= kShortestName && !IsForbidden(turn, name, false),
           WorldError::NameRefused, "the name is refused");
    Demand(!turn.store.IsNameTaken(name, turn.account.User->WID), WorldError::NameTaken, "the name is taken");
}

PresetInfo& Preset(const Turn& turn, uint8_t index) {
    const auto found = std::ranges::find_if(
        turn.account.Presets, [&](const Shared<PresetInfo>& preset) { return preset->PresetIndex == index; });
    Demand(found != turn.account.Presets.end(), WorldError::NotFound, "no such preset");
    return **found;
}

// Counts today's login once; a new month starts the calendar again.
uint8_t CountAttendance(Turn& turn) {
    AttendanceState& attendance = turn.account.Attendance;
    // A second check on the same day returns 0, which the caller takes as nothing to grant.
    if (attendance.LastDay == turn.Day()) return 0;
    const auto year = static_cast<uint16_t>(turn.now.Year());
    const auto month = static_cast<uint8_t>(turn.now.Month());
    // The count is of login days, not dates: a player who first logs in on the 9th is on day 1.
    // With a count of 17 in March, the first login in April resets it to 0 and returns 1.
    if (attendance.Year != year || attendance.Month != month) {
        attendance.Year = year;
        attendance.Month = month;
        attendance.DayCount = 0;
    }
    attendance.LastDay = turn.Day();
    return ++attendance.DayCount;
}

}  // namespace

ResultOf<C2W_ATTENDANCE_CHECK> Answer(Turn& turn, const C2W_ATTENDANCE_CHECK&) {
    AttendanceResult reply;
    const uint8_t reached = CountAttendance(turn);
    const AttendanceState& attendance = turn.account.Attendance;
    auto calendar = MakeShared<AttendanceInfo>();
    calendar->RewardYear = attendance.Year;
    calendar->RewardMonth = attendance.Month;
    // On a repeated check that day this is 0, whereas C2W_ATTENDANCE_LIST answers with the stored
    // count.
    calendar->RewardDayCount = reached;
    reply.RewardList.push_back(calendar);
    if (reached > 0) {
        for (const Shared<Table_LoginReward>& day :
             turn.tables.GetTableLoginReward(attendance.Year, attendance.Month)) {
            // Each row for the reached day is granted; a day without a row gives nothing.
            if (day->Login_Reward_Day == reached) GrantReward(turn, *reply.RewardInfo, day->Login_Reward);
        }
    }
    turn.Settle(reply.RewardInfo);
    return reply;
}

ResultOf<C2W_ATTENDANCE_LIST> Answer(Turn& turn, const C2W_ATTENDANCE_LIST& request) {
    Demand(request.AttendanceType == 0, WorldError::NotFound, "no such calendar");
    AttendanceListResult reply;
    reply.AttendanceType = request.AttendanceType;
    reply.RewardYear = turn.account.Attendance.Year;
    reply.RewardMonth = turn.account.Attendance.Month;
    reply.RewardDayCount = turn.account.Attendance.DayCount;
    return reply;
}

ResultOf<C2W_CHANGE_NICKNAME> Answer(Turn& turn, const C2W_CHANGE_NICKNAME& request) {
    // The flag is set below, so a second request of this kind is refused; a later change goes
    // through the ticket handler.
    Demand(turn.account.User->IsChangeNickName == 0, WorldError::NotAllowed, "the free naming is spent");
    CheckNickName(turn, request.NickName);
    turn.account.User->NickName = request.NickName;
    turn.account.User->IsChangeNickName = 1;
    ChangeNickNameResult reply;
    reply.NickName = request.NickName;
    return reply;
}

ResultOf<C2W_CHANGE_NICKNAME_USEITEM> Answer(Turn& turn, const C2W_CHANGE_NICKNAME_USEITEM& request) {
    // The name is checked before a ticket is looked for, so a refused name is reported as such
    // even to a player without one.
    CheckNickName(turn, request.NickName);
    ChangeNicknameUseItemResult reply;
    const std::optional<std::string> ticket = turn.HeldConsumable(static_cast<int>(ITEM_SUB_TYPE::CHANGE_NICKNAME));
    Demand(ticket.has_value(), WorldError::NoRenameTicket, "no renaming ticket");
    reply.UseItemInfo = turn.Spend(*ticket, 1);
    turn.account.User->NickName = request.NickName;
    // A ticket also uses up the free naming, if that is still unspent.
    turn.account.User->IsChangeNickName = 1;
    reply.NickName = request.NickName;
    return reply;
}

ResultOf<C2W_SET_MASTER_PC> Answer(Turn& turn, const C2W_SET_MASTER_PC& request) {
    const PCInfo& pc = turn.Character(request.TargetPCID);
    const Shared<Table_PC> row = turn.tables.GetTablePC(pc.Index);
    Demand(row && CanStandInTheLobby(*row), WorldError::NotAllowed, "enchant-only characters and core units stay out");
    turn.account.User->MasterPCID = request.TargetPCID;
    // Picking a character directly drops the active preset; 0 is also what cancelling a preset
    // stores.
    turn.account.PresetIndex = 0;
    SetMasterPCResult reply;
    reply.MasterPCID = request.TargetPCID;
    return reply;
}

ResultOf<C2W_SET_PROFILE_TEXT> Answer(Turn& turn, const C2W_SET_PROFILE_TEXT& request) {
    // Unlike a name, the profile may be empty and may hold line breaks, so IsFitText is not used
    // here.
    Demand(IsValidUtf8(request.ProfileText) && CodePoints(request.ProfileText) <= kLongestProfile,
           WorldError::Malformed, "the profile text is too long");
    Demand(!IsForbidden(turn, request.ProfileText, true), WorldError::NotAllowed, "the text holds a forbidden word");
    turn.account.User->ProfileText = request.ProfileText;
    SetProfileTextResult reply;
    reply.ProfileText = request.ProfileText;
    return reply;
}

ResultOf<C2W_SET_MASTER_SQUAD> Answer(Turn& turn, const C2W_SET_MASTER_SQUAD& request) {
    // The result is not used: the call is there for its check of the squad index.
    turn.Squad(request.SquadIndex);
    turn.account.User->MasterSquadIndex = static_cast<int32_t>(request.SquadIndex);
    SetMasterSquadResult reply;
    reply.SquadIndex = request.SquadIndex;
    return reply;
}

ResultOf<C2W_PRESET_UPDATE> Answer(Turn& turn, const C2W_PRESET_UPDATE& request) {
    Demand(request.PresetInfo != nullptr, WorldError::Malformed, "no preset");
    const PresetInfo& wanted = *request.PresetInfo;
    PresetInfo& preset = Preset(turn, wanted.PresetIndex);
    Demand(!wanted.PresetName.empty() && IsFitText(wanted.PresetName, kLongestPresetName) &&
               !IsForbidden(turn, wanted.PresetName, false),
           WorldError::PresetNameRefused, "the preset's name is refused");
    // A PCID of 0 saves the preset without a character; C2W_PRESET_CHANGE then refuses to activate
    // it.
    if (wanted.PCID != 0) turn.Character(wanted.PCID);
    Demand(std::ranges::find(turn.account.Backgrounds, wanted.BGKeyString) != turn.account.Backgrounds.end(),
           WorldError::NotFound, "the background is not owned");
    // The whole record is replaced. Its index stays the same, since the preset was found by the
    // index of the wanted one.
    preset = wanted;
    PresetUpdateResult reply;
    reply.PresetInfo = MakeShared<PresetInfo>(preset);
    return reply;
}

ResultOf<C2W_PRESET_CHANGE> Answer(Turn& turn, const C2W_PRESET_CHANGE& request) {
    const PresetInfo& preset = Preset(turn, request.PresetIndex);
    Demand(preset.PCID != 0, WorldError::NotFound, "the preset is empty");
    // The character is looked up again, as the roster may have changed since the preset was saved.
    turn.Character(preset.PCID);
    turn.account.PresetIndex = preset.PresetIndex;
    PresetChangeResult reply;
    reply.PresetIndex = preset.PresetIndex;
    return reply;
}

ResultOf<C2W_PRESET_INITIALIZE> Answer(Turn& turn, const C2W_PRESET_INITIALIZE& request) {
    PresetInfo& preset = Preset(turn, request.PresetIndex);
    // Only the index survives; the other fields return to their defaults. The new value is built
    // before the assignment, so the old index can still be read.
    preset = PresetInfo{.PresetIndex = preset.PresetIndex};
    // If the emptied preset was the active one, the account must not go on pointing at it.
    if (turn.account.PresetIndex == request.PresetIndex) turn.account.PresetIndex = 0;
    PresetInitializeResult reply;
    reply.PresetIndex = request.PresetIndex;
    return reply;
}

ResultOf<C2W_PRESET_CANCEL> Answer(Turn& turn, const C2W_PRESET_CANCEL&) {
    // Nothing is checked: cancelling with no preset active simply stores 0 again.
    turn.account.PresetIndex = 0;
    return {};
}

// Linking needs a platform sign-in, and the desktop has none.
ResultOf<C2W_ACCOUNT_LINK> Answer(Turn&, const C2W_ACCOUNT_LINK&) {
    throw Refusal(WorldError::LinkRefused, "accounts cannot be linked on this platform");
}

// Finishes what is due, strictly after its end; besides research notes, only this reply completes a research.
ResultOf<C2W_RESEARCH_UPDATE> Answer(Turn& turn, const C2W_RESEARCH_UPDATE&) {
    ResearchUpdateResult reply;
    for (const Shared<ResearchInfo>& research : turn.account.Research) {
        // A Status other than 0 is skipped, so a research finished here is not listed again by the
        // next update.
        if (research->Status != 0 || !LabRules::IsDue(research->EndTime, turn.Seconds())) continue;
        research->Status = 1;
        reply.UpdateResearchList.push_back(research);
    }
    return reply;
}

}  // namespace corvane
