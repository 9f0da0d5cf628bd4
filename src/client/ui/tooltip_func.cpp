/*
 * Opens a new panel for the stored target in two steps. A visit over the variant handles the table
 * records, whatever the battle or tutorial is doing; only when it returns false does the creature
 * path run, with its own conditions. Hide requests and an unset target end before either step.
 */
#include "client/ui/tooltip_func.h"

#include "client/app/shell_hooks.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/hud/panel_battle_character_detail.h"
#include "client/inventory/panel_item_tooltip.h"
#include "client/resources/resource_manager.h"
#include "client/tables/model/rows.h"
#include "client/ui/panel_base.h"
#include "platform/engine/core/template.h"

namespace corvane {

REGISTER_COMPONENT(TooltipFunc);

namespace {

// The panel of that template under the first interface root.
template <class Panel>
Ref<Panel> OpenPanel(std::string_view name) {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab(name);
    const Ref<Object> root = FirstUIRootObject();
    if (!prefab || !root) return nullptr;
    return prefab->Instantiate(root)->Get<Panel>();
}

}  // namespace

void TooltipFunc::OnTooltip(bool show) {
    if (!show || std::holds_alternative<std::monostate>(_targetObj)) return;
    const bool shown = std::visit(
        [](const auto& target) {
            using Target = std::decay_t<decltype(target)>;
            // An unset target can't get here, but the visitor must compile for every alternative,
            // and monostate has nothing to dereference.
            if constexpr (std::is_same_v<Target, std::monostate> || std::is_same_v<Target, Ref<Creature>>) {
                return false;
            } else {
                // True means handled, not opened: a null record ends the request without a panel,
                // as does a template that doesn't load.
                if (!target) return true;
                if (const Ref<Panel_ItemTooltip> panel = OpenPanel<Panel_ItemTooltip>(Panel_ItemTooltip::kTemplate)) {
                    panel->SetItemTooltip(*target);
                }
                return true;
            }
        },
        _targetObj);
    if (shown) return;
    // A creature's card waits for the battle's end and for the tutorial.
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if ((battle && battle->IsBattle) || IsTutorialRunning()) return;
    const Ref<Creature>* creature = std::get_if<Ref<Creature>>(&_targetObj);
    if (!creature || !*creature) return;
    if (const Ref<Panel_BattleCharacterDetail> panel =
            OpenPanel<Panel_BattleCharacterDetail>(Panel_BattleCharacterDetail::kTemplate)) {
        panel->SetCharacterDetail(*creature);
    }
}

}  // namespace corvane
