/*
 * Each widget gets its subject through a setter or a bound cell number and then works alone. The
 * following markers share one base, which moves them over the followed member at each physics
 * step; their setters store the member, switch the marker on or off and place it at once. The
 * repair marker also listens to server replies from Start to OnDestroy and removes itself when its
 * member is restored. The drag item moves only itself and reports drops through its action lists,
 * so whoever fills those lists decides what a drop means.
 */
#include "client/squad/formation_widgets.h"

#include "client/app/event_manager.h"
#include "client/app/game_option.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/formation_character.h"
#include "client/squad/formation_set.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/localization.h"

namespace corvane {

REGISTER_COMPONENT(UIFormationLineData);
REGISTER_COMPONENT(UIFormationMonsterLineData);
REGISTER_COMPONENT(UIFormationBuffEffect);
REGISTER_COMPONENT(UILeader);
REGISTER_COMPONENT(UINeedRecovery);
REGISTER_COMPONENT(UIExplorationing);
REGISTER_COMPONENT(UIFormationDragAndDrop);

void UIFormationLineData::Describe(Binder<UIFormationLineData>& b) {
    b.FIELD(lineSpot);
}

void UIFormationMonsterLineData::Describe(Binder<UIFormationMonsterLineData>& b) {
    b.FIELD(_lineSpot);
}

// The tap is passed to the stage as a cell number; with no stage present it does nothing.
void UIFormationMonsterLineData::OnPick() {
    if (const Ref<FormationSet> stage = FormationSet::Instance()) stage->ShowSplashClick(_lineSpot);
}

void UIFormationBuffEffect::Describe(Binder<UIFormationBuffEffect>& b) {
    b.FIELD(_sprIcon).FIELD(_lblEffect);
}

// Returns null when the template can't be loaded, so the caller must check before using the label.
Ref<UIFormationBuffEffect> UIFormationBuffEffect::Create() {
    const Shared<Template> prefab = ResourceManager::LoadUIPrefab("UIFormationBuffEffect");
    if (!prefab) return nullptr;
    return prefab->Instantiate(FirstUIRootObject())->Get<UIFormationBuffEffect>();
}

// The place is worked out once, in this call: the label does not follow the target afterwards. An
// icon that isn't found leaves the current picture in place, while the text is set either way.
void UIFormationBuffEffect::SetBuffEffect(const std::string& icon, const std::string& text, const Ref<Object>& target,
                                          int order) {
    if (Shared<Sprite> art = Assets::Find<Sprite>(icon)) _sprIcon->Art = std::move(art);
    _lblEffect->SetText(text);
    Common::SetViewPointMainCam(target->Position(), *GetObject());
    // Read after the label has been put over the target, since the shift starts from there: order
    // 0 stays on the target's point, order 2 goes 2 * 62 = 124 units down.
    Vec3 place = GetObject()->LocalPosition();
    place.y -= static_cast<float>(order) * kLineHeight;
    GetObject()->SetLocalPosition(place);
}

void UIFormationBuffEffect::SelfDestroy() {
    GetObject()->Destroy();
}

// With no member the marker keeps its last place. Subclasses pick the body point by setting
// _point.
void UIFollowCreature::PhysicsUpdate() {
    if (!_creature) return;
    Common::SetViewPointMainCam(_creature->GetSpecialPos(_point), *GetObject());
}

void UILeader::Describe(Binder<UILeader>&) {}

// The 2D option is read at this moment, so a later change of view shows on the marker at the next
// call. The direct PhysicsUpdate places it without waiting for the next physics step.
void UILeader::SetLeaderCreature(Ref<FormationCharacter> creature) {
    _creature = std::move(creature);
    GetObject()->SetActive(_creature && !GameOption::Formation2DMode);
    PhysicsUpdate();
}

void UIExplorationing::Describe(Binder<UIExplorationing>&) {}

void UIExplorationing::SetExplorationingCreature(Ref<FormationCharacter> creature) {
    _creature = std::move(creature);
    GetObject()->SetActive(_creature != nullptr);
    PhysicsUpdate();
}

void UINeedRecovery::Describe(Binder<UINeedRecovery>& b) {
    b.FIELD(_lblState);
}

void UINeedRecovery::Start() {
    EventManager::StartListening(this, &UINeedRecovery::HandlePacketUnitRestoreAdd);
    EventManager::StartListening(this, &UINeedRecovery::HandlePacketUnitRestoreCheckSuccess);
    EventManager::StartListening(this, &UINeedRecovery::HandlePacketUnitRestoreUseItem);
}

void UINeedRecovery::OnDestroy() {
    EventManager::StopListening(this);
}

void UINeedRecovery::SetNeedRecoveryCreature(Ref<FormationCharacter> creature) {
    _creature = std::move(creature);
    GetObject()->SetActive(_creature != nullptr);
    ShowState();
    PhysicsUpdate();
}

// 0 stands for no member, or a member without a client record.
uint64_t UINeedRecovery::MemberId() const {
    return _creature && _creature->ClientPc() ? _creature->ClientPc()->PCId : 0;
}

void UINeedRecovery::ShowState() {
    _lblState->SetText(Localization::Get(Common::Store().IsRecoveryIng(MemberId()) ? 304 : 476));
}

// Replies reach every listening marker, so each handler compares the id with its own member. The
// text is set directly here, without asking the store whether the recovery has begun.
void UINeedRecovery::HandlePacketUnitRestoreAdd(const W2C_PCRESTORE_ADD& reply) {
    if (reply.result->ErrorCode != 0 || !reply.result->RegInfo) return;
    if (reply.result->RegInfo->PCID == MemberId()) _lblState->SetText(Localization::Get(304));
}

// A finished recovery removes the whole marker object, not just its text; a failed reply leaves it
// standing.
void UINeedRecovery::HandlePacketUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply) {
    if (reply.result->ErrorCode == 0 && reply.result->PCID == MemberId()) GetObject()->Destroy();
}

void UINeedRecovery::HandlePacketUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply) {
    if (reply.result->ErrorCode == 0 && reply.result->PCID == MemberId()) GetObject()->Destroy();
}

void UIFormationDragAndDrop::Describe(Binder<UIFormationDragAndDrop>&) {}

// The start position is kept here because OnDrag adds each delta to the current place and so loses
// it.
void UIFormationDragAndDrop::OnDragStart() {
    _home = GetObject()->LocalPosition();
    onDragStart();
}

void UIFormationDragAndDrop::OnDrag(Vec2 delta) {
    GetObject()->SetLocalPosition(GetObject()->LocalPosition() + Vec3(delta, 0));
}

// The item goes home wherever it was let go; acting on the drop is left to the item underneath,
// through OnDrop.
void UIFormationDragAndDrop::OnDragEnd() {
    GetObject()->SetLocalPosition(_home);
}

// This runs on the item dropped upon, and the list isn't told what was dropped. A listener that
// needs the dragged item must note it earlier, from that item's onDragStart. An item let go over
// itself is ignored.
void UIFormationDragAndDrop::OnDrop(const Ref<Object>& dragged) {
    if (dragged && dragged != GetObject()) onClick();
}

}  // namespace corvane
