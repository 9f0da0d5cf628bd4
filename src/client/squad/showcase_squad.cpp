/*
 * Builds one fixed picture of the squad widgets: Start makes each through Add, which loads a
 * prefab, hangs it under the cell or row root and places it, and then fills it from the store's
 * squads, friends and characters. Widgets are mostly created even when their data is short, so a
 * small account still shows their empty states. Without a store nothing is built.
 */
#include "client/squad/showcase_squad.h"

#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/ui_profile_squad.h"
#include "client/squad/ui_squad_friend_select.h"
#include "client/squad/ui_squad_select.h"
#include "client/webapi/model/records.h"
#include "platform/engine/core/template.h"

namespace corvane {

REGISTER_COMPONENT(Showcase_Squad);

namespace {

constexpr float kCellStep = 250;
constexpr float kRowStep = 150;

}  // namespace

void Showcase_Squad::Describe(Binder<Showcase_Squad>& b) {
    b.FIELD(_goCells).FIELD(_goRows);
}

// Returns the bare object, so each caller fetches the component it expects from it. The position
// is local to the parent, which lets the two roots be moved without touching the numbers here.
Ref<Object> Showcase_Squad::Add(std::string_view name, const Ref<Object>& parent, Vec3 at) {
    const Ref<Object> made = ResourceManager::LoadUIPrefab(name)->Instantiate(parent);
    made->SetLocalPosition(at);
    return made;
}

void Showcase_Squad::Start() {
    if (!Common::HasStore()) return;
    const DataManager& store = Common::Store();
    const Records<SquadInfo>& squads = store.GetAllSquadInfo();
    const Records<FriendInfo>& friends = store.GetFriendList();
    // The sortie row: two chosen squads, an empty place and a friend's cell.
    for (int order = 1; order <= 3; ++order) {
        // Orders 1, 2 and 3 land at x = 0, 250 and 500; the friend's cell follows at 750 and the
        // profile cell at 1000.
        const Ref<UISquadSelect> cell =
            Add("UISquadSelect", _goCells, {(order - 1) * kCellStep, 0, 0})->Get<UISquadSelect>();
        cell->SetSquadUIPos(UISquadSelect::SQUADPOS::SQUADIN);
        const size_t squad = static_cast<size_t>(order - 1);
        // Order 3 gets a null squad however many exist, which keeps the empty place in the
        // picture. With a single squad, order 2 is null as well.
        cell->SetSquadInfo(nullptr, order <= 2 && squad < squads.size() ? squads[squad] : nullptr, order);
    }
    const Ref<UISquadFriendSelect> friendCell =
        Add("UISquadFriendSelect", _goCells, {3 * kCellStep, 0, 0})->Get<UISquadFriendSelect>();
    friendCell->SetUnLock();
    if (!friends.empty()) friendCell->SetFriendSquadInfo(friends.front());
    if (!store.GetAllPc().empty())
        Add("UIProFileSquad", _goCells, {4 * kCellStep, 0, 0})
            ->Get<UIProFileSquad>()
            ->SetSquadInfo(store.GetAllPc()[0]);
    // The lists: two own squads, a number without a squad, and a friend's squad; then the support-squad chooser.
    float y = 0;
    // The rows stand at y = 0, -150 and -300 with squad numbers 6, 7 and 8, and y is left at -450
    // for the friend's row. The third row is never given a squad.
    for (size_t place = 0; place < 3; ++place) {
        const Ref<UISquadSelectSlot> row = Add("UISquadSelectSlot", _goRows, {0, y, 0})->Get<UISquadSelectSlot>();
        row->SetSquadInfo(place < 2 && place < squads.size() ? squads[place] : nullptr);
        row->SetSquadIndex(static_cast<int32_t>(place + 6));
        y -= kRowStep;
    }
    if (friends.size() > 1)
        Add("UISquadSelectSlot", _goRows, {0, y, 0})->Get<UISquadSelectSlot>()->SetSquadInfoFriend(friends[1]);
    const Ref<UISupportSquad> own = Add("UISupportSquad", _goRows, {800, 0, 0})->Get<UISupportSquad>();
    if (!squads.empty()) own->SetSupportSquadInfo(squads.front(), squads.front()->SquadIndex, nullptr);
    own->SetSupportSelect(true);
    const Ref<UISupportSquad> lent = Add("UISupportSquad", _goRows, {800, -kRowStep, 0})->Get<UISupportSquad>();
    // Friends 0, 1 and 2 go to the friend's cell, the list row and this one, so three friends are
    // needed to fill them all.
    if (friends.size() > 2) lent->SetSupprotSquadInfoFriend(friends[2], friends[2]->SquadIndex, nullptr);
}

}  // namespace corvane
