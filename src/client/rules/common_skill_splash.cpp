/*
 * Shows how much of a skill's damage reaches each of nine preview cells. LoadUI has to run on a
 * cell first, since it finds the four markers and switches them off. ShowSplash then hides what an
 * earlier preview left and lights the marker that matches each share in the table.
 */
#include "client/rules/common.h"
#include "client/rules/model/table_numbers.h"
#include "client/tables/model/skill_rows.h"
#include "client/ui/number_animations.h"
#include "platform/base/error.h"
#include "platform/engine/core/object.h"

namespace corvane {
namespace {

// The tween is added only when missing, so loading a cell again does not stack a second one.
Ref<Object> Marker(const Ref<Object>& cell, std::string_view name) {
    const Ref<Object> marker = cell->FindDescendant(name);
    Require(marker != nullptr, "{} has no damage marker {}", cell->Name(), name);
    marker->SetActive(false);
    if (!marker->Get<RestartTween>()) marker->Add<RestartTween>();
    return marker;
}

}  // namespace

void Common::SkillSplashRange::LoadUI(const Ref<Object>& cell) {
    goDmg25 = Marker(cell, "slot_0_DMG_25");
    goDmg50 = Marker(cell, "slot_0_DMG_50");
    goDmg75 = Marker(cell, "slot_0_DMG_75");
    goDmg100 = Marker(cell, "slot_0_DMG_100");
}

void Common::SkillSplashRange::Hide() {
    for (const Ref<Object>& marker : {goDmg25, goDmg50, goDmg75, goDmg100}) {
        if (marker) marker->SetActive(false);
    }
}

void Common::SkillSplashRange::ShowSlpash(float share) {
    const std::pair<float, Ref<Object>> markers[] = {
        {0.25f, goDmg25}, {0.5f, goDmg50}, {0.75f, goDmg75}, {1.0f, goDmg100}};
    // The four shares are exact in binary, which lets == work here. Another share, such as 0 or
    // 0.3, lights nothing.
    for (const auto& [exact, marker] : markers) {
        if (share == exact && marker) marker->SetActive(true);
    }
}

void Common::ShowSplash(std::vector<SkillSplashRange>& cells, const Table_Grid& area) {
    Require(cells.size() >= 9, "a skill area preview has {} cells, not nine", cells.size());
    // Cells past the ninth are hidden too, but never lit.
    for (SkillSplashRange& cell : cells) cell.Hide();
    const std::array<std::string_view, 9> shares = area.Cells();
    for (size_t i = 0; i < shares.size(); ++i) cells[i].ShowSlpash(TableReal(shares[i]));
}

}  // namespace corvane
