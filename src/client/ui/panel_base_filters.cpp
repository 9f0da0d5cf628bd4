// The filter and sort switches that the character lists of many screens share.
#include <algorithm>

#include "client/app/game_manager.h"
#include "client/app/toggle_manager.h"
#include "client/datastore/client_records.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/ui/panel_base.h"
#include "client/ui/reuse_cell_data.h"
#include "platform/widgets/controls/toggle.h"

namespace corvane {
namespace {

constexpr int kLowestGrade = 2;

bool IsMaterialOnly(const ClientPcInfo& pc) {
    // A character without a table row counts as not material-only, so it passes the material
    // filter but fails those of class and role.
    return pc.PCTable() && pc.PCTable()->Enchant_Exclusive == 1;
}

bool IsOn(const Refs<Toggle>& toggles, size_t index) {
    // A switch that is absent from the template reads as off, so callers may pass an index past
    // the end.
    return index < toggles.size() && toggles[index] && toggles[index]->IsOn();
}

template <size_t N>
void SetAll(const Refs<Toggle>& toggles, const std::array<bool, N>& values) {
    // The shorter side sets the limit: three values against four switches leave the fourth as it
    // was.
    for (size_t i = 0; i < std::min(N, toggles.size()); ++i) {
        if (toggles[i]) toggles[i]->Set(values[i], false);
    }
}

template <size_t N>
std::array<bool, N> ReadAll(const Refs<Toggle>& toggles) {
    std::array<bool, N> values{};
    // N comes from the caller, so the result has its full size even when the template has fewer
    // switches; the rest read false.
    for (size_t i = 0; i < N; ++i) values[i] = IsOn(toggles, i);
    return values;
}

template <int (*Order)(const IReuseCellData&, const IReuseCellData&, int)>
Panel_Base::CellOrder WithSortDirection() {
    return [](const IReuseCellData& a, const IReuseCellData& b) {
        // The direction is read at every comparison, so a change of InvertSort takes effect at the
        // next sort without rebuilding the orders. It must not change during a sort.
        return Order(a, b, GameManager::Instance()->InvertSort);
    };
}

}  // namespace

const std::vector<Panel_Base::CellOrder>& Panel_Base::CharSortFunc() {
    // Built on the first call and never destroyed, so the reference stays valid even during exit.
    // The places here must match those of _toggleSort, as the index is what links them.
    static const auto& orders = *new std::vector<CellOrder>{
        WithSortDirection<&Common::SortLevel<IReuseCellData>>(),
        WithSortDirection<&Common::SortGrade<IReuseCellData>>(),
        WithSortDirection<&Common::SortFavor<IReuseCellData>>(),
        WithSortDirection<&Common::SortHp<IReuseCellData>>(),
        WithSortDirection<&Common::SortAtt<IReuseCellData>>(),
        WithSortDirection<&Common::SortDef<IReuseCellData>>(),
        WithSortDirection<&Common::SortApply<IReuseCellData>>(),
        WithSortDirection<&Common::SortEvade<IReuseCellData>>(),
        WithSortDirection<&Common::SortCri<IReuseCellData>>(),
        WithSortDirection<&Common::SortActivePoint<IReuseCellData>>(),
        WithSortDirection<&Common::SortGetTime<IReuseCellData>>(),
    };
    return orders;
}

void Panel_Base::OnFilterSetChange() {
    // The sort switches are not in this list, so their changes do not reach ToogleChange from
    // here.
    for (const Refs<Toggle>* group : {&_toggleGrade, &_toggleType, &_toggleRole}) {
        for (const Ref<Toggle>& toggle : *group) {
            if (toggle) toggle->Change.Add(Bind(&Panel_Base::ToogleChange));
        }
    }
    if (_toggleMat) _toggleMat->Change.Add(Bind(&Panel_Base::ToogleChange));
}

void Panel_Base::SetToggleInfo(const CharToggleInfo& info) {
    SetAll(_toggleGrade, info.Grade);
    SetAll(_toggleType, info.Type);
    SetAll(_toggleRole, info.Role);
    if (_toggleMat) _toggleMat->Set(info.Mat, false);
    for (size_t i = 0; i < _toggleSort.size(); ++i) {
        // A Sort of 3 marks the fourth switch and clears the others; an index outside the list
        // clears them all.
        if (_toggleSort[i]) _toggleSort[i]->StartsActive = static_cast<int32_t>(i) == info.Sort;
    }
    // The direction lives in GameManager, not in the panel, so setting it here turns the order of
    // every list that uses CharSortFunc.
    GameManager::Instance()->InvertSort = info.SortOrder;
}

CharToggleInfo Panel_Base::GetToggleInfo() const {
    CharToggleInfo info{.Grade = ReadAll<4>(_toggleGrade),
                        .Type = ReadAll<3>(_toggleType),
                        .Role = ReadAll<3>(_toggleRole),
                        .Mat = _toggleMat && _toggleMat->IsOn(),
                        .Sort = 0,
                        .SortOrder = GameManager::Instance()->InvertSort};
    for (size_t i = 0; i < _toggleSort.size(); ++i) {
        // With no sort switch on, Sort stays 0; with several on, the last one wins.
        if (IsOn(_toggleSort, i)) info.Sort = static_cast<int32_t>(i);
    }
    return info;
}

bool Panel_Base::IsFilerGrade(const ClientPcInfo& pc) const {
    const int index = static_cast<int>(pc.Grade) - kLowestGrade;
    // Grade 2 maps to switch 0 and grade 5 to switch 3. Grade 1 gives -1, which is turned away
    // before the cast would make it a huge index.
    return index >= 0 && IsOn(_toggleGrade, static_cast<size_t>(index));
}

bool Panel_Base::IsFilterActorClass(const ClientPcInfo& pc) const {
    if (IsMaterialOnly(pc)) return true;
    // The class is itself the switch index, with no offset as for grades, and a negative one is
    // refused before the cast.
    return pc.PCTable() && pc.PCTable()->ActorClassType >= 0 &&
           IsOn(_toggleType, static_cast<size_t>(pc.PCTable()->ActorClassType));
}

bool Panel_Base::IsFilterRoleType(const ClientPcInfo& pc) const {
    if (IsMaterialOnly(pc)) return true;
    return pc.PCTable() && pc.PCTable()->RoleType >= 0 &&
           IsOn(_toggleRole, static_cast<size_t>(pc.PCTable()->RoleType));
}

bool Panel_Base::IsFilterMatType(const ClientPcInfo& pc) const {
    // Only a material-only unit can be hidden here, and only when the switch exists and is off;
    // unlike the other filters, a missing switch lets everything pass.
    return !_toggleMat || !IsMaterialOnly(pc) || _toggleMat->IsOn();
}

}  // namespace corvane
