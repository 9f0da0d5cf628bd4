/*
 * Builds a table of gacha odds as a series of instantiated lines. BuildPercentList adds the head,
 * a gap and then the reward rows grade by grade, each through AddLine, and asks the table for one
 * new layout at the end. The order on screen is the order of adding, so the sorting happens before
 * the lines are made.
 */
#include "client/shop/panel_shop_percentage.h"

#include <algorithm>

#include "client/app/key_listener.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/shop/model/shop_rules.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/reward_rows.h"
#include "platform/base/collation.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/layout/table.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIShopPercentageDetail);
REGISTER_COMPONENT(Panel_ShopPercentage);

namespace {

constexpr int kHeadName = 1169;
constexpr int kHeadPercent = 1183;
constexpr int kCount = 892;
constexpr int kHighestGrade = 5;

}  // namespace

void UIShopPercentageDetail::Describe(Binder<UIShopPercentageDetail>& b) {
    b.FIELD(_lblName).FIELD(_lblPercent);
}

void UIShopPercentageDetail::SetName(const std::string& text) {
    _lblName->SetText(text);
}

void UIShopPercentageDetail::SetPercent(const std::string& text) {
    _lblPercent->SetText(text);
}

void Panel_ShopPercentage::Describe(Binder<Panel_ShopPercentage>& b) {
    b.FIELD(_tablePercent);
    b.METHOD(OnBack);
}

void Panel_ShopPercentage::Start() {
    Show(true, false, true);
    KeyListener::GetClass()->AddPopupObj(GetObject());
}

void Panel_ShopPercentage::OnDestroy() {
    Panel_Base::OnDestroy();
}

// Every reward is named by its own table, whatever kind of item it is.
std::string Panel_ShopPercentage::RewardName(const Table_Gacha& row) const {
    const Shared<ItemRow> item = Common::Store().GetTableItem(row.GachaRewardItemKeyString);
    // A reward without an item row gets an empty name; its line still appears, because
    // BuildPercentList appends the count.
    return item ? item->ItemName : std::string();
}

int Panel_ShopPercentage::SortName(const Table_Gacha& a, const Table_Gacha& b) const {
    return CompareText(RewardName(a), RewardName(b));
}

// Negative puts `a` first. Rates 0.5 and 2 give -1, so the reward with 0.5 stands higher; equal
// rates fall through to the names.
int Panel_ShopPercentage::SortPercentage(const Table_Gacha& a, const Table_Gacha& b) const {
    if (a.GachaRate != b.GachaRate) return a.GachaRate < b.GachaRate ? -1 : 1;
    return SortName(a, b);
}

void Panel_ShopPercentage::AddLine(const std::string& name, const std::string& percent) {
    const Shared<Template> line = ResourceManager::LoadUIPrefab(UIShopPercentageDetail::kTemplate);
    const Ref<Object> made = line ? line->Instantiate(_tablePercent->GetObject()) : nullptr;
    const Ref<UIShopPercentageDetail> detail = made ? made->Get<UIShopPercentageDetail>() : nullptr;
    // If the prefab, the object or its component is absent, this line is left out and the rest of
    // the list still builds.
    if (!detail) return;
    detail->SetName(name);
    detail->SetPercent(percent);
    // The empty line after the head is a gap between the head and the rows, not an empty box.
    if (name.empty() && percent.empty()) {
        // Only the plate turns transparent; the line itself stays active and so keeps its place in
        // the table.
        if (const Ref<Object> plate = made->Find("plate")) {
            if (const Ref<Widget> widget = plate->Get<Widget>()) widget->SetAlpha(0);
        }
    }
}

// Appends without clearing, so it expects a freshly opened panel; a second call would add a second
// list below the first.
void Panel_ShopPercentage::BuildPercentList(const std::string& gachaKey) {
    AddLine(Localization::Get(kHeadName), Localization::Get(kHeadPercent));
    AddLine("", "");
    const DataManager& store = Common::Store();
    for (int grade = kHighestGrade; grade >= 1; --grade) {
        // `rows` is a local list, so sorting it leaves the order in the store alone.
        Records<Table_Gacha> rows = store.GetTableGacha(gachaKey, grade);
        std::ranges::stable_sort(rows, [this](const Shared<Table_Gacha>& a, const Shared<Table_Gacha>& b) {
            // Testing for less than zero gives the strict order the sort requires; rewards equal
            // in rate and name keep their table order.
            return SortPercentage(*a, *b) < 0;
        });
        for (const Shared<Table_Gacha>& row : rows) {
            AddLine(RewardName(*row) + " " + Localization::Format(kCount, row->GachaRewardItemCount),
                    ShopRules::PercentText(row->GachaRate));
        }
    }
    // Set once after the last line, so the layout covers all of them.
    _tablePercent->RepositionNow = true;
}

}  // namespace corvane
