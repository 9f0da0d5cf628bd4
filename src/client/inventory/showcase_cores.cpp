/*
 * Lines up candidate views once on start and measures each against the first character of the
 * store's roster. Without a store, or with fewer than two characters, the row stays empty.
 */
#include "client/inventory/showcase_cores.h"

#include "client/datastore/data_manager.h"
#include "client/inventory/ui_inven_core.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "platform/engine/core/template.h"

namespace corvane {

REGISTER_COMPONENT(Showcase_Cores);

namespace {

constexpr float kCellStep = 230;
constexpr size_t kCells = 7;

}  // namespace

void Showcase_Cores::Describe(Binder<Showcase_Cores>& b) {
    b.FIELD(_goCells);
}

void Showcase_Cores::Start() {
    if (!Common::HasStore()) return;
    const auto& roster = Common::Store().GetAllPc();
    if (roster.empty()) return;
    const Shared<ClientPcInfo>& target = roster.front();
    // The first character takes the core; everyone after it is a candidate, chosen and unchosen by a touch.
    for (size_t place = 1; place < roster.size() && place <= kCells; ++place) {
        const Ref<Object> made = ResourceManager::LoadUIPrefab("UIInvenCore")->Instantiate(_goCells);
        // place counts from 1, so the first view sits at x 0, the second at 230 and a seventh at
        // 1380.
        made->SetLocalPosition({static_cast<float>(place - 1) * kCellStep, 0, 0});
        const Ref<UIInvenCore> cell = made->Get<UIInvenCore>();
        // A tap on the view only runs this callback, so the mark changes because the toggle is
        // handed in here.
        cell->SetSquadInfo(target, roster[place], Unowned([cell] { cell->ToggleSelect(); }));
    }
}

}  // namespace corvane
