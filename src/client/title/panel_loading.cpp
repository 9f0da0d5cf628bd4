/*
 * Shows how far a scene load has come and meanwhile requests the player's lists from the world
 * server, one after another. Start sends the first request, and each handler sends the next one:
 * characters, currency, cleared stages, squads, free sets. The last reply runs endCallback. A
 * reply with an error code ends the chain where it stands, and endCallback is then not run.
 */
#include "client/title/panel_loading.h"

#include <fmt/format.h>

#include "client/app/event_manager.h"
#include "client/app/game_manager.h"
#include "client/datastore/data_manager.h"
#include "client/resources/prefab_loader.h"
#include "client/title/title_services.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/scenes.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/progress_bar.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Loading);

void Panel_Loading::Describe(Binder<Panel_Loading>& b) {
    b.FIELD(_progressBar).FIELD(_lblPersent).FIELD(_strSceneName);
}

void Panel_Loading::Start() {
    // The listeners are in place before the first request, whose reply sets the chain going.
    EventManager::StartListening(this, &Panel_Loading::HandlePakcetPcList);
    EventManager::StartListening(this, &Panel_Loading::HandlePakcetCurrencyInfo);
    EventManager::StartListening(this, &Panel_Loading::HandlePakcetSquadList);
    EventManager::StartListening(this, &Panel_Loading::HandlePakcetStageClearList);
    EventManager::StartListening(this, &Panel_Loading::HandlePakcetFreeSetList);
    const DataManager& store = TitleServices::Store();
    // The first page is asked for with flag 1 and id 0, later pages with flag 0 and the last id
    // received.
    C2WPacket::Send_C2W_PC2S_LIST(store.AccessToken, store.WID, uint8_t{1}, uint64_t{0}, kPage);
    if (Assets::FindBundle(PrefabLoader::kInterfaceBundle)) PrefabLoader::GetPreLoadUI("Panel_Workbench");
}

void Panel_Loading::OnDestroy() {
    Panel_Base::OnDestroy();
    // The handlers are bound to this panel, so they must not stay registered once it is gone.
    EventManager::StopListening(this);
}

void Panel_Loading::Update() {
    const Shared<SceneLoad>& load = GameManager::Instance()->asyncSceneChange;
    if (!load) return;
    const float progress = load->Progress();
    // Widgets are touched only when the value differs from what they show, as this runs every
    // frame.
    if (_progressBar->Value() != progress) _progressBar->SetValue(progress, false);
    // The number is not rounded: 0.125 gives "12.5%".
    const std::string text = fmt::format("{}%", progress * 100);
    if (_lblPersent->Text() != text) _lblPersent->SetText(text);
}

void Panel_Loading::HandlePakcetPcList(W2C_PCLIST& reply) {
    const PCListResult& page = *reply.result;
    if (page.ErrorCode != 0) return;
    const DataManager& store = TitleServices::Store();
    // A full page may have more behind it. When the total is an exact multiple of kPage, one
    // further request brings an empty page, which ends the list.
    if (page.Result.size() == kPage) {
        return C2WPacket::Send_C2W_PC2S_LIST(store.AccessToken, store.WID, uint8_t{0}, page.Result.back()->PCId, kPage);
    }
    C2WPacket::Send_C2W_CURRENCY_INFO(store.AccessToken, store.WID);
}

void Panel_Loading::HandlePakcetCurrencyInfo(W2C_CURRENCY_INFO& reply) {
    if (reply.result->ErrorCode != 0) return;
    const DataManager& store = TitleServices::Store();
    C2WPacket::Send_C2W_STAGECLEAR_LIST(store.AccessToken, store.WID, uint8_t{1}, uint64_t{0}, kPage);
}

void Panel_Loading::HandlePakcetStageClearList(W2C_STAGECLEAR_LIST& reply) {
    const StageClearListResult& page = *reply.result;
    if (page.ErrorCode != 0) return;
    const DataManager& store = TitleServices::Store();
    // Pages as the character list does, but continues from the UID of the last entry.
    if (page.Result.size() == kPage) {
        return C2WPacket::Send_C2W_STAGECLEAR_LIST(store.AccessToken, store.WID, uint8_t{0}, page.Result.back()->UID,
                                                   kPage);
    }
    C2WPacket::Send_C2W_SQUAD_LIST(store.AccessToken, store.WID);
}

void Panel_Loading::HandlePakcetSquadList(W2C_SQUAD_LIST& reply) {
    if (reply.result->ErrorCode != 0) return;
    const DataManager& store = TitleServices::Store();
    C2WPacket::Send_C2W_FREESET_LIST(store.AccessToken, store.WID);
}

void Panel_Loading::HandlePakcetFreeSetList(W2C_FREESET_LIST& reply) {
    if (reply.result->ErrorCode != 0) return;
    // The callback is taken out and the member cleared before the call, so the callback may set a
    // new one, and nothing of the panel is used after it returns.
    const Callback<> callback = std::move(endCallback);
    endCallback = nullptr;
    callback();
}

}  // namespace corvane
