// Log-in rewards: one calendar of daily rewards at a time, the monthly one or an event's, each day with its reward
// and a mark once it was received. Right after login the day just granted also opens its reward popup.
#pragma once

#include <string>

#include "client/datastore/client_records.h"
#include "client/ui/panel_base.h"
#include "client/ui/tooltip_func.h"
#include "client/webapi/model/quest_records.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Grid;
class Image;
class Label;
class Toggle;
struct Table_EventLoginReward;
struct Table_LoginReward;
struct Table_Reward;

// A reward's icon and "X n" amount, when it is metal, nutrient, power, an item or a character; experience, coins and
// cash keep what the template shows. An item or a character also describes itself when pressed and held.
struct AttendanceRewardLook {
    std::string sprite;
    std::string amount;
    TooltipTarget tooltip;
    bool isItem = false;
};
std::optional<AttendanceRewardLook> AttendanceRewardOf(const Table_Reward& reward);

// One day of a calendar.
class UIAttendance : public Component {
public:
    static void Describe(Binder<UIAttendance>& b);
    static constexpr std::string_view kTemplate = "UIAttendance";

    Ref<Image> _sprIcon;
    Ref<Label> _lblDay;
    Ref<Label> _lblAmount;
    Ref<Object> _goReward;
    // The day itself carries the reward's tooltip.
    Ref<Object> _widget;

    void OnCreate() override;

    void SetAttendanceData(const Table_LoginReward& day, const ClientAttendance& calendar);
    void SetAttendanceData(const Table_EventLoginReward& day, const ClientAttendance& calendar);
    // The first showing after login: the day just granted opens its reward popup.
    void SetAttendanceDataDay(const Table_LoginReward& day, const ClientAttendance& calendar);
    void SetAttendanceDataDay(const Table_EventLoginReward& day, const ClientAttendance& calendar);
    void SetAttendanceData(const Shared<Table_Reward>& reward);

    const Shared<Table_Reward>& Reward() const { return _tReward; }

private:
    void ShowDay(int day, std::string_view rewardKey, const ClientAttendance& calendar);
    void OpenResult(std::string_view popup, const ClientAttendance& calendar);

    Shared<Table_Reward> _tReward;
};

class Panel_Attendance : public Panel_Base {
public:
    static void Describe(Binder<Panel_Attendance>& b);
    static constexpr size_t kTabs = 6;

    Refs<Grid> _tb;
    Refs<Toggle> _toggleTab;
    Ref<Label> _lblTitle;
    Ref<Label> _lblLimitDay;
    Ref<Label> _lblGetDay;
    Refs<Object> _goEventTab;

    void SetFirstAttendace(const AttendanceInfo& calendar);
    void SetAttendace(const AttendanceListResult& calendar);
    void SetOnback(Callback<> back) { callbackOnBack = std::move(back); }
    const ClientAttendance& Current() const { return _currentAttendance; }

    void Start() override;
    void OnDestroy() override;
    void OnBack() override;
    void OnEscBack(Callback<> closed) override;

    void OnBtnAtt();
    void OnBtnEvent(int entry);

private:
    bool IsTabTurnedOn(size_t tab, int32_t type) const;
    void AskCalendar(int32_t type);
    void PacketHandlerAttendanceList(W2C_ATTENDANCE_LIST& reply);
    void RefreshReward();
    void ShowMonthly(const Ref<Object>& table);
    void ShowEvent(const Ref<Object>& table);
    Ref<UIAttendance> AddDay(const Ref<Object>& table);
    void RunCallbackOnBack();

    Callback<> callbackOnBack;
    ClientAttendance _currentAttendance{AttendanceInfo{}};
    int32_t _tabType = 0;
    bool _isFirstLogin = false;
};

// The reward of the day just granted: what it is and how much, with the item's name and text for an item.
class Panel_AttendanceResult : public Panel_Base {
public:
    static void Describe(Binder<Panel_AttendanceResult>& b);

    Ref<Image> _sprReward;
    Ref<Label> _lblAmount;
    Ref<Label> _lblDailyMsg;
    Ref<Object> _goItemInfo;
    Ref<Label> _lblItemName;
    Ref<Label> _lblItemDesc;

    void Start() override;
    void SetAttendanceResult(const Shared<Table_Reward>& reward, const ClientAttendance& calendar);
    void OnBtnClose() { OnBack(); }
};

}  // namespace corvane
