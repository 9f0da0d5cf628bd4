/*
 * Switches a list of model parts on or off as one, from a saved choice, a default or a lobby
 * event. SetPcInfo has to come before Start, which picks the first state and joins the event bus.
 * Later events change the parts through a routine and store the choice under the key made by
 * SetPcInfo.
 */
#include "client/lobby/actor_parts_view.h"

#include "client/app/event_messages.h"
#include "client/datastore/client_records.h"
#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "platform/engine/preferences/preferences.h"

namespace corvane {

REGISTER_COMPONENT(ActorPartsView);

void ActorPartsView::Describe(Binder<ActorPartsView>& b) {
    b.OPTIONAL(isDefaultOn).OPTIONAL(partsType).FIELD(_listParts);
}

std::string ActorPartsView::SaveKey(const ClientPcInfo& pc, std::string_view modelName) {
    return pc.Index + "_" + std::string(modelName);
}

void ActorPartsView::SetPcInfo(Shared<ClientPcInfo> pcInfo, std::string modelName) {
    _pcInfo = std::move(pcInfo);
    _modelName = std::move(modelName);
    // Built from the members, because the parameters have been moved from by now. Without a
    // character the key is empty, and OnEvent returns before using it.
    _saveKey = _pcInfo ? SaveKey(*_pcInfo, _modelName) : std::string();
}

void ActorPartsView::SetPartsView(bool isActive) {
    for (const Ref<Object>& part : _listParts) {
        if (part) part->SetActive(isActive);
    }
}

bool ActorPartsView::IsPartsActive() const {
    // One active part is enough, and an empty list counts as inactive.
    return std::ranges::any_of(_listParts, [](const Ref<Object>& part) { return part && part->IsActiveSelf(); });
}

void ActorPartsView::Start() {
    // Outside the lobby nobody is bound: the character's own parts show by default, a backdrop of their own never.
    const bool on = _pcInfo ? Common::IsModelPartsView(*_pcInfo, _modelName, *this)
                            : partsType == ActorPartsType::Normal && isDefaultOn;
    SetPartsView(on);
    CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::LobbyModelPartsView);
}

void ActorPartsView::OnDestroy() {
    // Undoes the registration made in Start, so the bus does not keep a pointer to a destroyed
    // listener.
    CVEventSystem::Handler::RemoveListner(this);
}

void ActorPartsView::OnEvent(CVEventSystem::Msg::Base& msg) {
    if (msg.Type != CVEventSystem::eType::LobbyModelPartsView || !_pcInfo) return;
    const auto* view = static_cast<CVEventSystem::Msg::LobbyModelPartsView*>(&msg);
    StartRoutine(CoSetPartsView(view->isPartsView));
    // The choice is saved right away, without waiting for a fade that the routine may still be
    // sitting out.
    Preferences::Get().SetText(_saveKey, view->isPartsView ? kShown : kHidden);
    Preferences::Get().Save();
}

Routine ActorPartsView::CoSetPartsView(bool isActive) {
    // A backdrop of its own changes under the lobby's short fade.
    if (partsType == ActorPartsType::BgType_Auto2DCam) co_await Seconds(Const::FADE_TIME);
    SetPartsView(isActive);
}

}  // namespace corvane
