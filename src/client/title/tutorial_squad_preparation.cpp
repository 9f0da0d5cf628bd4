/*
 * Runs the preparation as a chain of server requests in which the replies drive the next step:
 * remove the guest, place the leader, place the wingmate, then broadcast the scene change.
 * _setSquadCount is the position in the placements, _failures is one budget shared by removals and
 * placements, and _done makes late replies harmless to the flow. The component sits on its own
 * object, which is destroyed when the chain ends.
 */
#include "client/title/tutorial_squad_preparation.h"

#include "client/app/event_bus.h"
#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/datastore/data_manager.h"
#include "client/tables/model/const.h"
#include "client/title/title_services.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/base/log.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/object.h"

namespace corvane {

REGISTER_COMPONENT(TutorialSquadPreparation);

namespace {

// A squad number of -1 means that the character stands in no squad. Null therefore covers both an
// account without the guest and a guest that is not placed.
Shared<ClientPcInfo> FirstPlacedGuest() {
    const DataManager& store = TitleServices::Store();
    for (const Shared<ClientPcInfo>& pc : store.GetAllPc()) {
        if (pc->Index == Const::KEY_TUTORIAL_GUEST && store.GetSquadNumber(pc->PCId) != -1) return pc;
    }
    return nullptr;
}

}  // namespace

// The search for a running component keeps two chains from answering the same replies. The holder
// is kept across scenes because the replies may arrive after the starting scene has gone.
void TutorialSquadPreparation::Begin() {
    if (Object::FindComponent<TutorialSquadPreparation>()) return;
    const Ref<Object> holder = Object::Create("TutorialSquadPreparation");
    holder->KeepAcrossScenes();
    holder->Add<TutorialSquadPreparation>()->TutorialSquadSetting();
}

void TutorialSquadPreparation::OnCreate() {
    EventManager::StartListening(this, &TutorialSquadPreparation::HandlePacketSetPcToSquad);
    EventManager::StartListening(this, &TutorialSquadPreparation::HandlePacketUnSetPcToSquad);
}

void TutorialSquadPreparation::OnDestroy() {
    EventManager::StopListening(this);
}

void TutorialSquadPreparation::TutorialSquadSetting() {
    const DataManager& store = TitleServices::Store();
    const Shared<ClientPcInfo> guest = FirstPlacedGuest();
    if (!guest) return TutorialSetSquadSetting();
    C2WPacket::Send_C2W_UNSET_PC_TO_SQUAD(store.AccessToken, store.WID, guest->PCId,
                                          static_cast<uint32_t>(store.GetSquadNumber(guest->PCId)),
                                          store.GetSquadSlotNumber(guest->PCId));
}

// Count 0 sends the leader to cell 4 with a final flag of 1, count 1 sends the wingmate to cell 5
// with 0, and from count 2 on nothing is sent.
void TutorialSquadPreparation::TutorialSetSquadSetting() {
    if (_setSquadCount > 1) return;
    const DataManager& store = TitleServices::Store();
    const bool leader = _setSquadCount == 0;
    const std::string_view key = leader ? Const::KEY_TUTORIAL_LEADER : Const::KEY_TUTORIAL_WINGMATE;
    // Every character of the lesson's key is placed; each reply counts one placement.
    bool sent = false;
    for (const Shared<ClientPcInfo>& pc : store.GetAllPc()) {
        if (pc->Index != key) continue;
        C2WPacket::Send_C2W_SET_PC_TO_SQUAD(store.AccessToken, store.WID, pc->PCId, kTutorialSquad,
                                            leader ? kLeaderSlot : kWingmateSlot, static_cast<uint8_t>(leader ? 1 : 0));
        sent = true;
    }
    // Without the character the lesson cannot be prepared; the formation opens as it is.
    if (!sent) {
        LogWarning("The squad lesson has no {} to place", key);
        OpenFormation();
    }
}

// A refusal looks the guest up again, so the retry carries its current squad and slot. With three
// tries, the first two refusals are retried and the third opens the formation.
void TutorialSquadPreparation::HandlePacketUnSetPcToSquad(W2C_UNSET_PC_TO_SQUAD& reply) {
    if (_done) return;
    if (reply.result->ErrorCode == 0) return TutorialSetSquadSetting();
    if (++_failures >= kPlacementTries) return OpenFormation();
    TutorialSquadSetting();
}

void TutorialSquadPreparation::HandlePacketSetPcToSquad(W2C_SET_PC_TO_SQUAD& reply) {
    if (_done) return;
    if (reply.result->ErrorCode != 0) {
        if (++_failures >= kPlacementTries) return OpenFormation();
        // Any refused placement restarts from the leader. If the leader was accepted (count 1) and
        // the wingmate refused, the count returns to 0 and the leader is sent again first.
        _setSquadCount = 0;
        return TutorialSetSquadSetting();
    }
    if (++_setSquadCount == 2) return OpenFormation();
    TutorialSetSquadSetting();
}

// _done is set before the broadcast, so a reply or a second call that comes in while the listeners
// run finds the chain closed. Destroying the holder comes last.
void TutorialSquadPreparation::OpenFormation() {
    if (_done) return;
    _done = true;
    _setSquadCount = 2;
    CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::SceneChange{.sceneName = std::string(kFormationScene)});
    GetObject()->Destroy();
}

}  // namespace corvane
