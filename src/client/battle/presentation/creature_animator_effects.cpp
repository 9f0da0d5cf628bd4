// The creature animator's self effects, buff-bound effect groups, spring bones, sounds and cut-in hook.
#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/net/model/battle_play_messages.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "platform/engine/animation/spring_bone.h"

namespace corvane {

// Switches effect objects on the creature model and passes clip events on to the sound manager,
// the spring bones and the creature. There are two separate sets: _selfEffect, shown by a clip
// event, and the groups in _ListselfEffect, shown by buff packets. Single and list packets alike
// end in ShowBuffGroup or HideBuffGroup, which skip buffs on other creatures. Showing stores the
// BuffID in the group, and hiding finds the group again by that number.
bool CreatureAnimator::InBattle() {
    const Ref<GameManager> game = GameManager::GetInstance();
    return game && game->CurrentSceneType == eSceneType::BATTLESTAGE;
}

bool CreatureAnimator::InBattleOrFormation() {
    const Ref<GameManager> game = GameManager::GetInstance();
    return game &&
           (game->CurrentSceneType == eSceneType::BATTLESTAGE || game->CurrentSceneType == eSceneType::SQUADFORM);
}

// Outside a battle the event is ignored, so the same clip can play in other scenes without these
// effects.
void CreatureAnimator::EventSelfEffect() {
    if (!InBattle()) return;
    for (const Ref<Object>& effect : _selfEffect) {
        if (effect) effect->SetActive(true);
    }
}

// Has no scene test, unlike EventSelfEffect, so the effects can be put away in any scene.
void CreatureAnimator::HideSelfEffect() {
    for (const Ref<Object>& effect : _selfEffect) {
        if (effect) effect->SetActive(false);
    }
}

// Resets every listed bone whose object has this name. The list was gathered in OnCreate.
void CreatureAnimator::EventSpringBone(const std::string& bone) {
    for (const Ref<SpringBone>& spring : _listSpringBone) {
        if (spring && spring->GetObject()->Name() == bone) spring->EventReset();
    }
}

void CreatureAnimator::EventSoundPlaySFX(const std::string& sound) {
    GameSoundManager::Instance()->PlaySFXAniamtor(sound, 1, 0);
}

void CreatureAnimator::EventSoundPlaySFXPrefab(const Shared<AudioClip>& clip) {
    if (clip) GameSoundManager::Instance()->PlaySFXAniamtor(clip, 1, 0, true);
}

void CreatureAnimator::EventSoundPlayVoiceSFXPrefab(const Shared<AudioClip>& clip) {
    if (clip) GameSoundManager::Instance()->PlayVoiceSFX(clip, 1, 0, true);
}

void CreatureAnimator::EventCutin() {
    if (_AndroidCreature) _AndroidCreature->OnBattleCutinAnimEvent();
}

void CreatureAnimator::HandlerPacketApplyBuff(const S2C_APPLY_BUFF& packet) {
    ShowBuffGroup(packet);
}

void CreatureAnimator::HandlerPacketApplyBuffList(const S2C_APPLY_BUFFLIST& packet) {
    // Entries are dereferenced unchecked, so the packet must hold no null buffs.
    for (const Shared<ApplyBuffInfo>& buff : packet.ApplyBuffList) ShowBuffGroup(*buff);
}

void CreatureAnimator::HandlerPacketRemoveBuff(const S2C_REMOVE_BUFF& packet) {
    HideBuffGroup(packet);
}

void CreatureAnimator::HandlerPacketRemoveBuffList(const S2C_REMOVE_BUFFLIST& packet) {
    for (const Shared<RemoveBuffInfo>& buff : packet.RemoveBuffList) HideBuffGroup(*buff);
}

void CreatureAnimator::ShowBuffGroup(const ApplyBuffInfo& buff) {
    if (!_AndroidCreature || buff.Aid != _AndroidCreature->GetAid()) return;
    const Shared<Table_BuffEffect_Client> row = Common::Tables().GetTableBuffEffect(buff.BuffTableKeyString);
    if (!row) return;
    // The buff's key leads to a table row, and that row's Key must equal the index set on the
    // group.
    const auto group = std::ranges::find(_ListselfEffect, row->Key, &SelfEffect::index);
    if (group == _ListselfEffect.end()) return;
    for (const Ref<Object>& effect : group->ListSelfEffect) {
        if (effect) effect->SetActive(true);
    }
    // A later buff of the same row takes the group over: after buffs 7 and 9, removing 7 finds no
    // group and the effects stay until 9 is removed.
    group->buffId = buff.BuffID;
}

void CreatureAnimator::HideBuffGroup(const RemoveBuffInfo& buff) {
    if (!_AndroidCreature) return;
    const uint64_t aid = _AndroidCreature->GetAid();
    // A buff that the creature gave itself took its self effects with it.
    if (buff.FromAid == aid && buff.Aid == aid) HideSelfEffect();
    // Tested after the self effects, which depend on who gave the buff; the group below depends
    // only on who carried it.
    if (buff.Aid != aid) return;
    const auto group = std::ranges::find(_ListselfEffect, buff.BuffID, &SelfEffect::buffId);
    if (group == _ListselfEffect.end()) return;
    for (const Ref<Object>& effect : group->ListSelfEffect) {
        if (effect) effect->SetActive(false);
    }
    // Frees the group, so a repeated removal of the same buff no longer finds it.
    group->buffId = 0;
}

}  // namespace corvane
