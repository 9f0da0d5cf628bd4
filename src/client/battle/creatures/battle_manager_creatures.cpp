// The battle manager's creation and removal of creatures: the model preloads, each wave's monsters, the characters
// of a squad (the player's or the support friend's), the summons the server announces and the sequence that shows a
// summoning, and the removal of creatures. An entry that the tables or the stage cannot place is skipped with a
// warning before anything is made for it, so that one bad entry never stops a wave or a squad.
#include <algorithm>

#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_factory.h"
#include "client/battle/flow/battle_hooks.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/flow/grid_rules.h"
#include "client/battle/flow/line_data.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/presentation/creature_fx_effect.h"
#include "client/battle/presentation/map_camera_control.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/asset_bundle_manager.h"
#include "client/resources/object_pools.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/engine/core/template.h"

namespace corvane {

using namespace CVEventSystem;

namespace {

// The squad number that selects the support friend's squad instead of one of the player's own.
constexpr int kFriendSquad = 255;
// How far along x from its cell a monster starts before it moves in.
constexpr float kEntryDistance = 50;
// Monsters of one kind within a wave, in entry order; a grid holds nine.
constexpr std::string_view kNameTags = "ABCDEFGHI";

// Cells count from 0. The builders test this before they ask the stage map for a cell's marker or
// create an object.
bool OnGrid(int index) {
    return index >= 0 && index < grid::kSlots;
}

Ref<Object> CreatureParent() {
    const Ref<StageMapData> map = StageMapData::GetInstance();
    return map ? map->_creatureParent : nullptr;
}

// Records get only a weak reference, so they do not keep the data manager alive; without a store
// it is empty.
std::weak_ptr<const DataManager> Store() {
    return Common::HasStore() ? Common::Store().weak_from_this() : std::weak_ptr<const DataManager>();
}

}  // namespace

Ref<Creature> MakeBattleMonster(const Shared<MonsterEnterInfo>& entry) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // CreateCreature insists on a stage map, so its absence is caught here and gives null instead.
    if (!battle || !StageMapData::GetInstance()) return nullptr;
    if (!Common::Tables().GetTableMonster(entry->Index) || !OnGrid(entry->GridPosIndex)) {
        LogWarning("The monster {} ({}) on slot index {} is left out", entry->Aid, entry->Index, entry->GridPosIndex);
        return nullptr;
    }
    // The ordinal 0 is provisional: GenerateMonster renames each monster it receives with its
    // number in the wave.
    return battle->CreateCreature(CreatureParent(), entry, entry->GridPosIndex, eCreatureType::MONSTER, 0);
}

namespace {

std::vector<Ref<Creature>> OwnSquad(BattleManager& battle, int squadIndex) {
    std::vector<Ref<Creature>> squad;
    if (!Common::HasStore()) return squad;
    const DataManager& store = Common::Store();
    // The index runs over the whole entry list and becomes the ordinal in the object's name, so
    // skipped entries leave gaps: if entry 1 is dead, the names carry 0 and 2.
    for (size_t i = 0; i < battle._pcEnterInfo.size(); ++i) {
        const Shared<PCEnterInfo>& entry = battle._pcEnterInfo[i];
        // The fallen, empty entries and characters of other squads are normal here, so they are
        // passed over without a warning.
        if (entry->HP < 1 || entry->PCID == 0 || store.GetSquadNumber(entry->PCID) != squadIndex) continue;
        const Shared<ClientPcInfo> record = store.GetMyPCClient(entry->PCID);
        if (!record || !OnGrid(entry->GridPosIndex)) {
            LogWarning("The character {} on slot index {} is left out", entry->PCID, entry->GridPosIndex);
            continue;
        }
        const Ref<Creature> character = battle.CreateCreature(CreatureParent(), record, entry->GridPosIndex,
                                                              eCreatureType::CHARACTER, static_cast<int>(i));
        // The creature is built from the stored record; the battle's own entry is attached
        // afterwards.
        character->SetActorInfo(entry);
        squad.push_back(character);
        // Keyed by actor id. try_emplace keeps a record that is already there, so building the
        // squad again does not replace it.
        battle._dicPcEnterInfo.try_emplace(entry->Aid, record);
    }
    return squad;
}

// Each entry takes the friend's record of its own character id, whatever order the two lists come in.
std::vector<Ref<Creature>> FriendSquad(BattleManager& battle, const std::vector<Shared<PCInfo>>& friends) {
    std::vector<Ref<Creature>> squad;
    for (size_t i = 0; i < battle._pcEnterInfo.size(); ++i) {
        const Shared<PCEnterInfo>& entry = battle._pcEnterInfo[i];
        const auto record = std::ranges::find_if(
            friends, [&](const Shared<PCInfo>& info) { return info && info->PCId == entry->PCID; });
        // An entry without a friend's record is skipped silently, since _pcEnterInfo may also hold
        // characters that are not the friend's.
        if (record == friends.end() || entry->HP < 1 || entry->PCID == 0) continue;
        // The friend's record comes from a list passed in, not from the player's store, so its
        // table row is checked before a character is built on it.
        if (!Common::Tables().GetTablePC((*record)->Index) || !OnGrid(entry->GridPosIndex)) {
            LogWarning("The friend's character {} on slot index {} is left out", entry->PCID, entry->GridPosIndex);
            continue;
        }
        // This passes a plain PCInfo, which CreateCreature wraps in a client record of its own.
        // Unlike OwnSquad, nothing is added to _dicPcEnterInfo.
        const Ref<Creature> character = battle.CreateCreature(CreatureParent(), *record, entry->GridPosIndex,
                                                              eCreatureType::CHARACTER, static_cast<int>(i));
        character->SetActorInfo(entry);
        squad.push_back(character);
    }
    return squad;
}

// A summon that lets a unit onto its cell stands at the back of it, so that both are seen when one steps on: a third
// of the way towards the cell behind it in its row (or away from the one in front, on the back column).
Vec3 BackOfCell(const StageMapData& map, bool enemySide, int index) {
    // Gives the cell object of the summon's own side, as both sides number their cells alike.
    const auto marker = [&](int at) {
        return enemySide ? map.GetMonsterSwapnTransform(at) : map.GetSwapnTransform(at);
    };
    constexpr float kShare = 0.3f;
    // The player's front is the cells' right column, the monsters' their left one.
    const int behind = enemySide ? 1 : -1;
    // Cells run three to a row, so the remainder is the column. For the player, cell 4 is column 1
    // and its neighbour behind is 3. Cell 3 is column 0 with nothing behind, so it takes 4, the
    // one in front. For monsters cell 5 is on the back column and takes 4. The neighbour thus
    // stays in the same row and on the grid.
    const int column = index % 3;
    const bool onBackColumn = column + behind < 0 || column + behind > 2;
    const int neighbour = onBackColumn ? index - behind : index + behind;
    const Vec3 step = marker(neighbour)->Position() - marker(index)->Position();
    // On the back column the step points to the front, so its sign is turned to move the summon
    // backwards all the same.
    return (onBackColumn ? -kShare : kShare) * step;
}

}  // namespace

std::vector<Ref<Creature>> MakeBattleSquad(int squadIndex) {
    const Ref<BattleManager> battle = BattleManager::GetInstance();
    // Without a battle or a stage map the squad is empty, which callers cannot tell from a squad
    // with nobody left to place.
    if (!battle || !StageMapData::GetInstance()) return {};
    if (squadIndex == kFriendSquad) return FriendSquad(*battle, GameManager::Instance()->PCEnterFriendList);
    return OwnSquad(*battle, squadIndex);
}

Ref<Creature> MakeBattleSummon(const Shared<SummonEnterInfo>& entry) {
    const Ref<StageMapData> map = StageMapData::GetInstance();
    const Shared<Table_Summon> row = Common::Tables().GetTableSummon(entry->Index);
    if (!map || !row || !OnGrid(entry->GridPosIndex)) {
        LogWarning("The summon {} ({}) on slot index {} is left out", entry->Aid, entry->Index, entry->GridPosIndex);
        return nullptr;
    }
    // Nothing has been created up to here, so a rejected entry leaves no stray object in the
    // scene.
    const Ref<Object> object = Object::Create("Creature", map->_creatureParent);
    object->SetName(fmt::format("Summon {}", row->Name));
    const Ref<Summon> summon = object->Add<Summon>();
    summon->InitCharacter(entry);
    // Team 0 is the player's side; any other team takes its marker from the monsters' grid.
    const bool enemySide = entry->TeamId != 0;
    const Ref<Object> spawn =
        enemySide ? map->GetMonsterSwapnTransform(entry->GridPosIndex) : map->GetSwapnTransform(entry->GridPosIndex);
    object->SetPosition(spawn->Position());
    summon->SetLineSpot(entry->GridPosIndex + 1);
    // Only the model is shifted; the object itself stays on the cell's marker, so its position
    // still names the cell. AUTOPILOT summons stand in the middle.
    if (row->SummonType != static_cast<int32_t>(SUMMON_TYPE::AUTOPILOT)) {
        summon->SetModelOffset(BackOfCell(*map, enemySide, entry->GridPosIndex));
    }
    // The cell keeps its own list of summons, apart from the battle's creature list. A marker
    // without a LineData component is simply not told.
    if (const Ref<LineData> record = spawn->Get<LineData>()) record->ListLineSummon().emplace_back(summon);
    return summon;
}

// Builds the object, places it and sets its slot, but does not add it to _listCreature; that is
// left to the code that generates waves and squads. Any type other than CHARACTER is built as a
// monster, and summons have their own builder. The grid index must be valid, because the marker is
// used unchecked.
Ref<Creature> BattleManager::CreateCreature(const Ref<Object>& parent, const FsmParam& entry, int gridIndex,
                                            eCreatureType type, int ordinal) {
    const Ref<StageMapData> map = StageMapData::GetInstance();
    Require(map, "a creature needs the stage map");
    const Ref<Object> object = Object::Create(fmt::format("Creature{}", gridIndex), parent);
    Ref<Creature> creature;
    Ref<Object> spawn;
    if (type == eCreatureType::CHARACTER) {
        // A character's entry may hold either kind of record. A ClientPcInfo is used as it is and
        // stays shared with its owner; a PCInfo is copied into a new one.
        Shared<ClientPcInfo> record = ParamOr<Shared<ClientPcInfo>>(entry, nullptr);
        if (!record) {
            const Shared<PCInfo> info = ParamOr<Shared<PCInfo>>(entry, nullptr);
            record = MakeShared<ClientPcInfo>(Store(), info ? *info : PCInfo{}, true);
        }
        const Shared<Table_PC> row = Common::Tables().GetTablePC(record->Index);
        object->SetName(fmt::format("Creature {} {}", ordinal, row ? row->Name : std::string()));
        const Ref<Character> character = object->Add<Character>();
        character->InitCharacter(record, false);
        creature = character;
        spawn = map->GetSwapnTransform(gridIndex);
    } else {
        const Shared<MonsterEnterInfo> monsterEntry = ParamOr<Shared<MonsterEnterInfo>>(entry, nullptr);
        Require(monsterEntry, "a monster needs its entry record");
        const Shared<Table_Monster> row = Common::Tables().GetTableMonster(monsterEntry->Index);
        object->SetName(fmt::format("Creature {} {}", ordinal, row ? row->Name : std::string()));
        const Ref<Enemy> enemy = object->Add<Enemy>();
        enemy->InitCharacter(monsterEntry);
        creature = enemy;
        spawn = map->GetMonsterSwapnTransform(gridIndex);
    }
    object->SetPosition(spawn->Position());
    // Slots count from 1 and grid cells from 0: cell 4 becomes slot 5.
    creature->SetLineSpot(gridIndex + 1);
    return creature;
}

void BattleManager::GenerateMonster() {
    // The counter goes up first, so from 0 the first call makes wave 1.
    const int wave = ++_currentWave;
    int step = wave;
    // While groups are queued, one is used up per call and the entries are taken one step lower:
    // wave 1 then selects WaveStep 0. With an empty queue wave 1 selects WaveStep 1.
    if (!_waveMobGroup.empty()) {
        _waveMobGroup.pop_front();
        step = wave - 1;
    }
    // The wave is collected before any monster is made, because the name tags need to know how
    // many of a kind it will bring.
    std::vector<Shared<MonsterEnterInfo>> selected;
    for (const Shared<MonsterEnterInfo>& entry : _monsterEnterInfo) {
        if (entry->WaveStep == step) selected.push_back(entry);
    }
    const Ref<StageMapData> map = StageMapData::GetInstance();
    int ordinal = 0;
    for (const Shared<MonsterEnterInfo>& entry : selected) {
        const Ref<Creature> monster = BattleHook().MakeMonster(entry);
        // A monster that was left out uses up no ordinal, so the numbers in the names stay
        // consecutive.
        if (!monster) continue;
        const std::string name = monster->GetName();
        monster->GetObject()->SetName(fmt::format("Creature {} {}", ordinal++, name));
        // Must come before the tag is worked out below, since GetCreatureSameIndex counts this
        // list.
        _listCreature.push_back(monster);
        monster->SetActorInfo(entry);
        // The monster is moved 50 aside from its cell and given the cell's marker as its goal. The
        // goal is set before the change to SPOTMOVE, so that the state finds it when it begins.
        const Vec3 at = monster->GetObject()->Position();
        monster->GetObject()->SetPosition({at.x + kEntryDistance, at.y, at.z});
        if (map && OnGrid(entry->GridPosIndex)) monster->SetMovePos(map->GetMonsterSwapnTransform(entry->GridPosIndex));
        monster->Fsm()->ChangeState(eFSM_Creature_State::SPOTMOVE);
        const auto sameKind = std::ranges::count_if(
            selected, [&](const Shared<MonsterEnterInfo>& other) { return other->Index == entry->Index; });
        // With three of a kind in a wave and none standing before, the count is 1, 2, 3 and the
        // tags are A, B, C. A kind that comes only once in the wave gets no tag, and neither does
        // one counted past the ninth letter.
        const int made = GetCreatureSameIndex(entry->Index);
        if (sameKind >= 2 && made >= 1 && made <= static_cast<int>(kNameTags.size())) {
            monster->NameTag = std::string(1, kNameTags[made - 1]);
        }
    }
}

std::vector<Ref<Creature>> BattleManager::GenerateAllCharacter(int squadIndex, bool broadcast) {
    std::vector<Ref<Creature>> squad = BattleHook().MakeSquad(squadIndex);
    // The squad comes through the hook and may hold empty entries; they are taken out so that the
    // list and the callers get real creatures only.
    std::erase_if(squad, [](const Ref<Creature>& creature) { return !creature; });
    _listCreature.insert(_listCreature.end(), squad.begin(), squad.end());
    // The message carries the whole creature list, not just the new squad. For the player's own
    // squads the caller decides whether it is sent; a friend's squad is always announced.
    if (broadcast || squadIndex == kFriendSquad) {
        Handler::Broadcast(Msg::CreateCreatureInfo{.createCreautre = _listCreature});
    }
    return squad;
}

std::vector<Ref<Creature>> BattleManager::GenerateAllCharacter(const std::vector<Shared<PCInfo>>& friends) {
    // Built straight from the list given, without the hook or GameManager's friend list.
    std::vector<Ref<Creature>> squad = FriendSquad(*this, friends);
    _listCreature.insert(_listCreature.end(), squad.begin(), squad.end());
    Handler::Broadcast(Msg::CreateCreatureInfo{.createCreautre = _listCreature});
    return squad;
}

std::vector<Ref<Creature>> BattleManager::GenerateSummon() {
    // With nothing pending there is no broadcast either.
    if (SummonEnterInfoList.empty()) return {};
    std::vector<Ref<Creature>> created;
    for (const Shared<SummonEnterInfo>& entry : SummonEnterInfoList) {
        const Ref<Creature> summon = BattleHook().MakeSummon(entry);
        if (!summon) continue;
        _listCreature.push_back(summon);
        created.push_back(summon);
        // Called once the summon is in the creature list, so lookups already find it by then.
        if (const Ref<Summon> made = summon.As<Summon>()) made->InitIdle();
    }
    Handler::Broadcast(Msg::CreateCreatureInfo{.createCreautre = _listCreature});
    // The pending entries are used up, so a second call does not make the same summons again.
    // Entries that were left out are dropped too and not retried.
    SummonEnterInfoList.clear();
    return created;
}

// Announcements add up until the summons are made, one entry per actor id, so that none that the server made is
// missing on the client. A summoner that cannot show the summoning has the summons made at once, and its action is
// reported finished so that the server hears of it.
void BattleManager::HandlerPakcetEnterSummonInfo(const Shared<S2C_ENTER_SUMMONINFO>& packet) {
    for (const Shared<SummonEnterInfo>& entry : packet->EnterInfoList) {
        const auto same = std::ranges::find_if(
            SummonEnterInfoList, [&](const Shared<SummonEnterInfo>& pending) { return pending->Aid == entry->Aid; });
        // A repeated actor id replaces the pending entry with the newer one; adding it again would
        // put two creatures with one id on the field.
        if (same != SummonEnterInfoList.end()) {
            *same = entry;
        } else {
            SummonEnterInfoList.push_back(entry);
        }
    }
    // A packet marked as skipped only queues its entries; they wait for the next GenerateSummon.
    if (packet->IsSkip != 0) return;
    const Ref<Creature> summoner = GetCreature(packet->ParentActorAID);
    // coSummonDirect has a turn state for characters and monsters only, so a summon as summoner
    // counts as unable to show it, just like one that is gone.
    if (!summoner || summoner->CreatureType() == eCreatureType::SUMMON) {
        GenerateSummon();
        // The id is taken from the packet because the summoner may be null here.
        Handler::Broadcast(Msg::ActionDirectingFinish{.directingCreature = summoner, .Aid = packet->ParentActorAID});
        return;
    }
    // Sends the camera back first; coSummonDirect waits for that movement to end before the turn
    // begins.
    Handler::Broadcast(Msg::BattleMapCameraInit{.DampTime = 0.5f});
    ActionDirectingFinishCreature = summoner;
    ActionDirectingFinishCreatureAid = summoner->GetAid();
    // Targets of an earlier action must not carry over into the summoning.
    summoner->TargetAidList.clear();
    StartRoutine(coSummonDirect(packet), "coSummonDirect");
}

// The packet is taken by value, so the routine holds its own share of it while it waits over
// several frames, after the handler has returned.
Routine BattleManager::coSummonDirect(Shared<S2C_ENTER_SUMMONINFO> packet) {
    while (true) {
        // Looked up anew each frame, so the wait also ends when the camera disappears, for
        // instance with its scene.
        const Ref<MapCameraControl> camera = Object::FindComponent<MapCameraControl>();
        if (!camera || camera->IsMapCameraEnd()) break;
        co_await NextFrame();
    }
    // Read from the member after the wait and checked again, since the summoner may have gone in
    // the meantime.
    const Ref<Creature> summoner = ActionDirectingFinishCreature;
    if (!summoner) co_return;
    // Skill, table row and action type are all set before the state change below, which hands the
    // summoner to the round. The summons themselves are not made here; their entries stay in
    // SummonEnterInfoList.
    summoner->ReadySkill = summoner->GetSkillAnim(packet->SkillKeyString, {});
    summoner->ReadySkillTable = Common::Tables().GetTableSkill(packet->SkillKeyString);
    summoner->ActionType = eActionType::TARGETATTACk;
    if (summoner->CreatureType() == eCreatureType::CHARACTER) {
        _roundManager->Fsm()->ChangeState(eFSM_BattleRound_State::RoundCharacterTurn, summoner);
    } else if (summoner->CreatureType() == eCreatureType::MONSTER) {
        _roundManager->Fsm()->ChangeState(eFSM_BattleRound_State::RoundEnemyTurn, summoner);
    }
}

void BattleManager::HandlerPakcetRemoveSummon(const Shared<S2C_REMOVE_SUMMON>& packet) {
    RemoveCreature(packet->SummonActorID);
}

void BattleManager::RemoveCreature(const Ref<Creature>& creature) {
    // A creature that is no longer in the list is ignored, so removing one twice does no harm.
    if (!creature || std::ranges::find(_listCreature, creature) == _listCreature.end()) return;
    // The order matters: the creature gives up its slot first, then the message goes out while it
    // is still listed and its object exists, so that receivers can still look it up by id. Only
    // then is the object destroyed.
    creature->LeaveSlot();
    Handler::Broadcast(Msg::DeleteCreature{.Aid = creature->GetAid()});
    creature->GetObject()->Destroy();
    // Searched again, because a position found before the broadcast could be stale if a receiver
    // changed the list.
    _listCreature.erase(std::ranges::find(_listCreature, creature));
}

void BattleManager::RemoveCreature(uint64_t aid) {
    const Ref<Creature> creature = GetCreature(aid);
    // The form by id removes summons only; the id of a character or a monster does nothing. Those
    // go through the overload that takes the creature.
    if (creature && creature->CreatureType() == eCreatureType::SUMMON) RemoveCreature(creature);
}

// Summons of the enemy's side stay.
void BattleManager::AllRemoveEnemy() {
    // Works on a copy, since RemoveCreature erases from _listCreature and would upset a loop
    // running over it.
    const std::vector<Ref<Creature>> all = _listCreature;
    for (auto creature = all.rbegin(); creature != all.rend(); ++creature) {
        if (*creature && (*creature)->CreatureType() == eCreatureType::MONSTER) RemoveCreature(*creature);
    }
}

void BattleManager::AllMonsterDie() {
    // Monsters are only put into their DIE state here, not removed. The loop runs over a copy in
    // case a state change alters the list.
    const std::vector<Ref<Creature>> all = _listCreature;
    for (const Ref<Creature>& creature : all) {
        if (creature && creature->CreatureType() == eCreatureType::MONSTER) {
            creature->Fsm()->ChangeState(eFSM_Creature_State::DIE);
        }
    }
}

void BattleManager::AllCreatureFadeIn() {
    for (const Ref<Creature>& creature : _listCreature) {
        if (creature) creature->FadeIn(0.5f);
    }
}

void BattleManager::PreLoadMonster() {
    // Reads GameManager's list rather than the battle's own _monsterEnterInfo.
    for (const Shared<MonsterEnterInfo>& entry : GameManager::Instance()->MonsterEnterInfoList) {
        const Shared<Table_Monster> row = Common::Tables().GetTableMonster(entry->Index);
        if (!row) continue;
        // The started routines are kept in _listPreload. Nothing filters repeats, so two monsters
        // with the same model start two loads.
        _listPreload.push_back(StartRoutine(LoadGameObjectAsyncCallbackMonster("monster", row->MonsterModelID)));
    }
}

void BattleManager::PreLoadCharacter() {
    if (!Common::HasStore()) return;
    const GameTables& tables = Common::Tables();
    for (const Shared<PCEnterInfo>& entry : _pcEnterInfo) {
        const Shared<ClientPcInfo> record = Common::Store().GetMyPCClient(entry->PCID);
        // A character without a record or a skin is passed over altogether, including the summons
        // of its skills.
        if (!record || !record->CurrentSkin()) continue;
        _listPreload.push_back(
            StartRoutine(LoadGameObjectAsyncCallbackMonster(record->Index, record->CurrentSkin()->PCModelID)));
        for (const Shared<SkillInfo>& skill : record->HaveSkillList) {
            // Whether a skill summons, and what, is read from the row of the character's current
            // skill level, so only the summon it can call at that level is loaded.
            const Shared<Table_SkillLevel> level = tables.GetTableSkillLevel(skill->SkillKeyString, skill->SkillLevel);
            if (!level || level->IsSummonSkill != 1 || level->SummonKeyString.empty()) continue;
            if (const Shared<Table_Summon> summon = tables.GetTableSummon(level->SummonKeyString)) {
                _listPreload.push_back(
                    StartRoutine(LoadGameObjectAsyncCallbackMonster("summon", summon->SummonModelID)));
            }
        }
    }
}

// A name registered before keeps its first template.
Routine BattleManager::LoadGameObjectAsyncCallbackMonster(std::string bundle, std::string asset) {
    // Only the bundle name is lowered; the asset keeps its spelling, under which it is also
    // registered with the pools below.
    const Shared<AssetBundleLoadAssetOperation> load = AssetBundleManager::LoadAssetAsync(ToLower(bundle), asset);
    // A load that cannot start, or that yields no template, ends the routine quietly. A preload
    // only saves time, so one failure must not hold up the others.
    if (!load) co_return;
    co_await load;
    const Shared<Template> model = load->GetAsset<Template>();
    if (!model) co_return;
    // The effects the model's clips spawn are pooled with it, so that the first blow does not wait for them.
    if (const Ref<CreatureFxEffect> effects = model->Inspect()->GetInChildren<CreatureFxEffect>(Search::All)) {
        // Taken from the template itself, so no creature has to be created to learn its effects.
        PreloadFx(effects->ListFxEffect());
    }
    ObjectPools::Instance()->PreLoadGameObject(asset, 2, model);
}

}  // namespace corvane
