// DIE: the creature falls, fades and leaves the battle. A character also shows its lost favour and says its
// retire line.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_sound_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/creatures/creature_states.h"
#include "client/battle/creatures/creature_ui.h"
#include "client/battle/flow/battle_manager.h"
#include "client/datastore/client_records.h"
#include "client/tables/model/character_rows.h"
#include "platform/widgets/localization.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

constexpr int32_t kRobotBody = 1;

}  // namespace

void CreatureState_Die::OnEnter(FsmParam, FsmParam, FsmParam) {
    const Ref<Creature> creature = Self();
    if (creature->Animator()) creature->Animator()->PlayAnimation(eAndroidAnimationType::idle01, true);
    Run(coDie(), "coDie");
    if (creature->CreatureType() == eCreatureType::CHARACTER) ShowFavourLoss();
    const bool ownSide =
        creature->CreatureType() == eCreatureType::CHARACTER || creature->CreatureType() == eCreatureType::SUMMON;
    Handler::Broadcast(
        Msg::BattleLogText{.logText = Localization::Format(ownSide ? "645" : "646", creature->GetName())});
}

void CreatureState_Die::ShowFavourLoss() {
    const Ref<Character> character = Self().As<Character>();
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    if (!character || !battle) return;
    auto& favour = battle->FavorPoint;
    const auto record = std::ranges::find_if(favour, [&](const Shared<S2C_CURRENT_FAVORPOINT>& point) {
        return point && point->ActorID == character->GetAid();
    });
    const Shared<Table_PC>& row = character->TablePC();
    if (record != favour.end() && row && row->ActorBodyType != kRobotBody) {
        ShowMarkOver("UIBattleFavorDown", *character, eCreatureSpecialPositionType::_Breast);
        favour.erase(record);
    }
    const Shared<ClientPcInfo>& pc = character->GetPcInfo();
    const Ref<GameSoundManager> sound = GameSoundManager::Instance();
    if (!pc || !sound) return;
    const Shared<Table_CharSkin>& skin = pc->CurrentSkin();
    sound->PlayVoice(pc->Index, skin ? skin->PC2DModelID : std::string(), GlobalDefines::VOICETYPE::RETIRE);
}

// The clip's death event applies the blows this creature still owes; a clip without one gets it at half its length.
Routine CreatureState_Die::coDie() {
    const Ref<Creature> creature = Self();
    bool started = false;
    co_await WaitClipStart(eAndroidAnimationType::idle01, &started);
    PlayDeathClip(creature->Animator());
    // Named first: a braced list inside a co_await expression does not compile.
    Routine clipEnd = WaitClipEnd({eAndroidAnimationType::die});
    co_await clipEnd;
    const RoutineHandle fade = creature->DieFadeOut();
    co_await fade;
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->RemoveCreature(creature);
}

// A death that fails on the way still takes the creature off the field.
void CreatureState_Die::Recover() {
    if (const Ref<BattleManager> battle = BattleManager::GetInstance()) battle->RemoveCreature(Self());
}

}  // namespace corvane
