// What a claim of letters gave, in one of two layouts: resources, cash and items first, then the characters and
// equipment. Closing the first opens the second when the claim holds any; closing the second hands every new
// character and piece to the workbench's result screens, which show them one after another.
#pragma once

#include "client/ui/panel_base.h"
#include "platform/base/shared.h"

namespace corvane {

class ScrollView;
class Table;
struct WebGiveRewardInfo;

class Panel_MailReward : public Panel_Base {
public:
    static void Describe(Binder<Panel_MailReward>& b);
    static constexpr std::string_view kTemplate = "Panel_MailReward";

    Ref<ScrollView> _scrollViewEtc, _scrollView;
    Ref<Table> _tableEtc, _table;
    Ref<Object> _goEtc, _goPcAndEquip;

    void SetMailRewardEtc(const Shared<WebGiveRewardInfo>& reward);
    void SetMailRewardPcAndEquip(const Shared<WebGiveRewardInfo>& reward);
    // Whether the claim gives anything that the first layout lists.
    static bool HasEtc(const WebGiveRewardInfo& reward);
    static bool HasPcOrEquip(const WebGiveRewardInfo& reward);

    void Start() override;
    void OnEscBack(Callback<> closed) override;

private:
    void AddLine(Table& table, const std::function<void(class UIMailReward&)>& fill);

    Shared<WebGiveRewardInfo> _webGiveReward;
};

}  // namespace corvane
