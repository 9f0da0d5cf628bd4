/*
 * Turns numbers, durations, timestamps, weekdays and grades into the text and sprite names that
 * the interface shows. Signed durations are raised to 0 if negative, then written as a clock or
 * reduced to their largest unit. Sprite names are joined from a word picked by index and a letter
 * picked by grade; an index out of range gives an empty word, and each function decides what to
 * return then. The overloads without a time or weekday argument take it from the store.
 */
#include <array>
#include <cmath>

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/rows.h"
#include "platform/base/numbers.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kSecondsPerHour = 3600;
constexpr int64_t kSecondsPerMinute = 60;
// The server's clock runs at UTC+9.
constexpr int64_t kServerZoneSeconds = 9 * kSecondsPerHour;
constexpr int64_t kFreshLogSeconds = kSecondsPerHour;

// Two digits at least.
std::string TwoDigits(int64_t value) {
    return value <= 9 ? "0" + std::to_string(value) : std::to_string(value);
}

// As SplitDays fills it, hours stay within 0 to 23 and minutes and seconds within 0 to 59, while
// days take the rest.
struct DayClock {
    int32_t days, hours, minutes, seconds;
};

// A template, so that an unsigned count is divided as it is and not forced into a signed type
// first. Each field is the total in its unit minus what the larger unit covers: 93784 seconds give
// 1 day, 26 - 24 = 2 hours, 1563 - 1560 = 3 minutes and 4 seconds.
template <class Seconds>
DayClock SplitDays(Seconds t) {
    return {static_cast<int32_t>(t / kSecondsPerDay),
            static_cast<int32_t>(t / kSecondsPerHour - t / kSecondsPerDay * 24),
            static_cast<int32_t>(t / kSecondsPerMinute - t / kSecondsPerHour * 60),
            static_cast<int32_t>(t % kSecondsPerMinute)};
}

std::string DaysAndClock(const DayClock& parts) {
    std::string text;
    // The day part is left out when it is 0, so 3600 seconds read "01:00:00".
    if (parts.days != 0) {
        const std::string dayText = parts.days > 9 ? std::to_string(parts.days) : TwoDigits(parts.days);
        text = Localization::Format(371, dayText) + " ";
    }
    return text + TwoDigits(parts.hours) + ":" + TwoDigits(parts.minutes) + ":" + TwoDigits(parts.seconds);
}

// The largest unit that is not 0, with its unit word.
// A unit's text either follows the number ("d") or holds its place ("{0} days"). One of a unit takes the text's
// singular ("385.one") where the language has one, so that it reads "1 day" and not "1 days".
std::string WithUnit(int64_t count, int unitText) {
    const std::string singular = std::to_string(unitText) + ".one";
    const std::string unit =
        count == 1 && Localization::Exists(singular) ? Localization::Get(singular) : Localization::Get(unitText);
    if (unit.find("{0}") != std::string::npos) return Format(unit, count);
    return std::to_string(count) + unit;
}

std::string LargestUnit(int64_t seconds, const std::array<int, 4>& unitTexts) {
    // What remains below the chosen unit is dropped, not rounded: 7199 seconds are 1 hour.
    // Negative and zero input both end as 0 of the smallest unit.
    const DayClock parts = SplitDays(std::max<int64_t>(seconds, 0));
    if (parts.days >= 1) return WithUnit(parts.days, unitTexts[0]);
    if (parts.hours >= 1) return WithUnit(parts.hours, unitTexts[1]);
    if (parts.minutes >= 1) return WithUnit(parts.minutes, unitTexts[2]);
    return WithUnit(parts.seconds, unitTexts[3]);
}

std::string_view GradeLetter(int grade) {
    static constexpr std::string_view kLetters[] = {"B", "A", "S", "SS"};
    // Grades 2 to 5 map to B, A, S and SS; others give an empty letter, which simply drops out of
    // the names built from it.
    if (grade < 2 || grade > 5) return {};
    return kLetters[grade - 2];
}

// The list is gone after the call, but the view returned stays valid as long as the words are
// string literals, as they are in the calls here.
std::string_view Pick(int index, std::initializer_list<std::string_view> words) {
    if (index < 0 || index >= std::ssize(words)) return {};
    return words.begin()[index];
}

std::string_view EquipmentKindWord(int itemType) {
    return Pick(itemType, {"Chip", "OS", "Item"});
}

}  // namespace

std::string Common::ConvertCommaNumber(uint64_t number) {
    // The pattern has no compulsory digit, so 0 is written by hand; 1234567 becomes "1,234,567".
    return number == 0 ? "0" : ToString(number, "#,#");
}

std::string Common::ConvertCommaNumber(int64_t number) {
    return number == 0 ? "0" : ToString(number, "#,#");
}

std::string Common::ConvertCommaNumber(std::string_view text) {
    // The text is read as a signed whole number, so it must not already hold separators or
    // decimals.
    return ConvertCommaNumber(Parse<int64_t>(text));
}

std::string Common::ConvertCommaNumber(double number) {
    return number == 0 ? "0" : ToString(number, "#,0.#");
}

std::string Common::Demical2Point(const FormatArg& number) {
    // Two decimals at most and no padding: 1.5 stays "1.5".
    return number.ToString("0.##");
}

std::string Common::Demical3Point(const FormatArg& number) {
    return number.ToString("0.###");
}

float Common::Get2float(float value) {
    // Rounds down to one decimal, and for negative numbers that means away from zero: 1.27 gives
    // about 1.2 and -1.27 about -1.3.
    return std::floor(value * 10.0f) * 0.1f;
}

float Common::Get3float(float value) {
    // Rounds down to two decimals, 1.239 to 1.23. The step back by 0.01 is made in decimal
    // arithmetic, so binary error enters only in the final conversion.
    return (DecimalNumber::FromFloat(value * 100.0f).Floor() * DecimalNumber::Parse("0.01")).ToFloat();
}

DecimalNumber Common::Get3Decimal(const DecimalNumber& value) {
    // The same rounding as Get3float, but decimal from start to end.
    return (value * DecimalNumber::FromInteger(100)).Floor() * DecimalNumber::Parse("0.01");
}

std::string Common::ConvertSecToTimeString(int64_t seconds) {
    return DaysAndClock(SplitDays(std::max<int64_t>(seconds, 0)));
}

std::string Common::ConvertSecToTimeString(uint64_t seconds) {
    return DaysAndClock(SplitDays(seconds));
}

std::string Common::ConvertSecToTimeString3(int64_t seconds) {
    const int64_t t = std::max<int64_t>(seconds, 0);
    // Hours are not split into days and may pass 23: 90000 seconds read "25:00:00".
    const int64_t hours = t / kSecondsPerHour;
    return TwoDigits(hours) + ":" + TwoDigits(t / kSecondsPerMinute - hours * 60) + ":" +
           TwoDigits(t % kSecondsPerMinute);
}

std::string Common::ConvertSecToTimeString2(int64_t seconds) {
    const int64_t t = std::max<int64_t>(seconds, 0);
    // Minutes are not split into hours: 3725 seconds read "62:05".
    return TwoDigits(t / kSecondsPerMinute) + ":" + TwoDigits(t % kSecondsPerMinute);
}

std::string Common::ConvertSecToTimeStringLast(int64_t seconds) {
    return LargestUnit(seconds, {385, 386, 387, 388});
}

std::string Common::ConvertSecToTimeStringLast2(int64_t seconds) {
    // Follows the same rule as ConvertSecToTimeStringLast with another set of unit texts.
    return LargestUnit(seconds, {554, 555, 556, 557});
}

std::string Common::ConverTimeString(uint64_t seconds) {
    // The offset is added before formatting, so the text shows the server's wall clock: a stamp of
    // 0 reads 1970-01-01 09:00.
    const DateTime moment = DateTime::FromUnixSeconds(static_cast<int64_t>(seconds) + kServerZoneSeconds);
    return ToString(moment, "yyyy-MM-dd HH:mm");
}

// True means the entry is still new: an age of 3599 seconds passes and 3600 does not. The
// comparison must come before the subtraction, because unsigned values would wrap for a stamp that
// lies ahead.
bool Common::IsLogTimeOverCheck(uint64_t stamp, uint64_t now) {
    // The whole age counts, not the hour within the day; a stamp ahead of our clock is new.
    return now <= stamp || now - stamp < kFreshLogSeconds;
}

bool Common::IsLogTimeOverCheck(uint64_t stamp) {
    return IsLogTimeOverCheck(stamp, Store().GetDBTimestamp());
}

WEEKDAY Common::GetDay() {
    return GetDay(Store().Weekday);
}

std::string Common::GetDayString() {
    return GetDayString(Store().Weekday);
}

WEEKDAY Common::GetDay(uint8_t serverWeekday) {
    if (serverWeekday == 0) return WEEKDAY::SUNDAY;
    if (serverWeekday > 6) return WEEKDAY::ALWAYS;
    // Values 1 to 6 are cast directly, so WEEKDAY has to number those days as the server does.
    // Sunday is mapped by name, and anything above 6 becomes ALWAYS.
    return static_cast<WEEKDAY>(serverWeekday);
}

std::string Common::GetDayString(uint8_t serverWeekday) {
    if (serverWeekday == 0) return Localization::Get(752);
    if (serverWeekday > 6) return {};
    // Weekdays 1 to 6 use the texts 746 to 751, which is why 0 needs its own text, 752.
    return Localization::Get(745 + serverWeekday);
}

std::string Common::GetGradeString(int grade) {
    return std::string(GradeLetter(grade)) + " " + Localization::Get(664);
}

std::string Common::GetStatGradeString(int rank) {
    // Ranks count from 1: 1 is "E" and 10 is "SS". Ranks outside that show a dash.
    const std::string_view text = Pick(rank - 1, {"E", "D", "C", "C+", "B", "B+", "A", "A+", "S", "SS"});
    return text.empty() ? "-" : std::string(text);
}

std::string Common::GetGradeFrame(int grade) {
    return "UI_Common_CharaFrame_" + std::string(GradeLetter(grade));
}

std::string Common::GetGradeSpriteName(int role, int grade) {
    const std::string_view word = Pick(role, {"Shield", "Sword", "Gear"});
    // An unknown role returns the bare prefix, whereas the item functions below return empty text.
    // Role 1 with grade 4 gives "UI_Icon_CHA_SwordS_Big".
    if (word.empty()) return "UI_Icon_CHA_";
    return "UI_Icon_CHA_" + std::string(word) + std::string(GradeLetter(grade)) + "_Big";
}

std::string Common::GetItemGradeSpriteName(int itemType, int grade) {
    const std::string_view word = EquipmentKindWord(itemType);
    if (word.empty()) return {};
    return "UI_Icon_" + std::string(word) + std::string(GradeLetter(grade)) + "_Small";
}

std::string Common::GetItemGradeSpriteNameCommon(int itemType, int grade) {
    const std::string_view word = EquipmentKindWord(itemType);
    if (word.empty()) return {};
    return "UI_Icon_Item_" + std::string(word) + std::string(GradeLetter(grade)) + "_Small";
}

std::string Common::GetGradeUnitCreateSpriteName(int role, int grade) {
    const std::string prefix = "UI_CharaReward_Main_SquadChar_ICN_";
    const std::string_view word = Pick(role, {"RankRoleTanker", "RankRoleNuker", "RankRoleSurpporter"});
    if (word.empty()) return prefix;
    // Here the letter stands before the word, the reverse of GetGradeSpriteName.
    return prefix + std::string(GradeLetter(grade)) + std::string(word);
}

std::string Common::GetBattleGradeSpriteName(int role, int grade) {
    const std::string_view word = Pick(role, {"tank_Rank", "Attacker_Rank", "supporter_Rank"});
    // Grades below 2 are shown as B here instead of losing their letter; grades above 5 still have
    // none.
    const std::string_view letter = grade < 2 ? "B" : GradeLetter(grade);
    return "UI_Battle_SquadChar_ICN_" + std::string(word) + std::string(letter);
}

std::string Common::GetSkillAttrIconName(int skillAttr) {
    const std::string_view word = Pick(skillAttr, {"normal", "fire", "ice", "electric"});
    if (word.empty()) return {};
    return "UI_Battle_Atktype_" + std::string(word);
}

std::string Common::GetPcInvenSpriteName(uint64_t pcId) {
    // Neither lookup is checked, so pcId must belong to an owned character that has a current
    // skin.
    return Store().GetMyPCClient(pcId)->CurrentSkin()->PCInvenIconID;
}

}  // namespace corvane
