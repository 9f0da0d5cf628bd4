// The lobby's questions about its model and background, and the way to the game's page in the app store.
#include "client/app/game_option.h"
#include "client/datastore/client_records.h"
#include "client/lobby/actor_parts_view.h"
#include "client/rules/common.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/services/services.h"

namespace corvane {

bool Common::IsEnableLobbyBgChange(int masterViewType) {
    // The random master modes choose the background themselves.
    return masterViewType != 1 && masterViewType != 4 && masterViewType != 5;
}

bool Common::IsEnableLobbyBgChange() {
    return IsEnableLobbyBgChange(GameOption::MasterViewType);
}

bool Common::IsModelPartsView(const ClientPcInfo& character, std::string_view modelName, const ActorPartsView& view) {
    const std::string key = ActorPartsView::SaveKey(character, modelName);
    const Preferences& preferences = Preferences::Get();
    if (!preferences.Has(key)) return view.isDefaultOn;
    return preferences.GetText(key) == ActorPartsView::kShown;
}

bool Common::IsBgPartsOn(const Ref<ActorPartsView>& view) {
    return view && view->partsType != ActorPartsType::Normal && view->IsPartsActive();
}

bool Common::IsBgPartsAuto2DCam(const Ref<ActorPartsView>& view) {
    return view && view->partsType == ActorPartsType::BgType_Auto2DCam;
}

void Common::GoMarket() {
    const ServiceSettings& settings = Services::Settings();
    StorePage& page = Services::GetStorePage();
    page.Open(page.IsStoreAppRunning() ? settings.StoreAppLink : settings.StoreWebLink);
}

}  // namespace corvane
