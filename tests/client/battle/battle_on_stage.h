// The game's own battle, as a sortie reaches it: the battle scene with its stage, grids and camera rig, the battle
// screen on top, a friend's crew of eight in their real models and a wave of Strays, all made and walked in by the
// battle's own flow; the battle server's end of the link is scripted by the test, which reads back what the client
// acknowledged. A watcher reads the damage numbers and counts the buffs that the battle shows.
#pragma once

#include <filesystem>
#include <set>

#include "client/app/event_manager.h"
#include "client/app/event_messages.h"
#include "client/app/game_manager.h"
#include "client/app/game_option.h"
#include "client/battle/creatures/creature.h"
#include "client/battle/creatures/creature_animator.h"
#include "client/battle/flow/battle_manager.h"
#include "client/battle/flow/battle_round_manager.h"
#include "client/battle/flow/stage_map_data.h"
#include "client/battle/hud/ui_damage_spawner.h"
#include "client/battle/presentation/projectile_manager.h"
#include "client/character/model/actor_attr.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/resources/asset_bundle_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/skill_rows.h"
#include "engine_test.h"
#include "platform/base/files.h"
#include "platform/engine/core/scenes.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/controls/label.h"
#include "server_link.h"

namespace corvane {

// Every damage number that the battle's own spawner brings up, as the player reads it ("120", "MISS",
// "80 Critical"), and every buff, counted.
class ShownResults : public Component, public CVEventSystem::Listener {
public:
    void OnCreate() override {
        GetObject()->KeepAcrossScenes();
        CVEventSystem::Handler::RegListner(this, CVEventSystem::eType::AddBuff);
    }
    void OnDestroy() override { CVEventSystem::Handler::RemoveListner(this); }
    void OnEvent(CVEventSystem::Msg::Base&) override { ++buffs; }
    void LateUpdate() override {
        std::set<const UIDamage*> now;
        for (const Ref<UIDamage>& number : Object::FindComponents<UIDamage>()) {
            now.insert(number.Get());
            if (!_up.contains(number.Get())) read.push_back(Reading(*number));
        }
        _up = std::move(now);
    }
    int Numbers() const { return static_cast<int>(read.size()); }

    std::vector<std::string> read;
    int buffs = 0;

private:
    static std::string Reading(const UIDamage& number) {
        std::string text;
        for (const Ref<Label>& label : {number.label_damage, number.label_state}) {
            if (!label->GetObject()->IsActive()) continue;
            text += (text.empty() ? "" : " ") + label->PlainText();
        }
        return text;
    }

    std::set<const UIDamage*> _up;
};

// The crew by actor id (their character ids are the same).
inline constexpr uint64_t kRook = 1, kWren = 3, kTern = 4, kMagpie = 5, kHalcyon = 6, kDunlin = 7, kDodo = 8,
                          kShrike = 9;
// The Strays: the Welder, the Bollard and the Skitter in the front row, a Buzzgull and a Foghorn behind.
inline constexpr uint64_t kWelder = 101, kBollard = 102, kSkitter = 103, kBuzzgull = 104, kFoghorn = 105;

class BattleOnStage : public EngineTest {
protected:
    explicit BattleOnStage(int battleSpeed) {
        GameOption::BattleSpeed = battleSpeed;
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        // Registered as the bundle pass does, so that the battle's asynchronous loads find them.
        for (const auto& entry : std::filesystem::directory_iterator(ExecutableFolder() / "bundles" / "Linux.bundle")) {
            const std::string name = entry.path().filename().string();
            AssetBundleManager::Register(name, Bundle::FromArchive(name, *ReadFile(entry.path())));
        }
        store = DataManager::Create(host);
        store->LoadStore(Assets::Get<TextAsset>("data.bin")->Text);
        Common::BindStore(*store);
        Common::BindTables(*store);
        AttrHandler::Bind(*store);
        shown = Object::Create("ShownResults")->Add<ShownResults>();
        link.network->GetObject()->KeepAcrossScenes();

        const Ref<GameManager> game = GameManager::Instance();
        struct Member {
            uint64_t id;
            const char* key;
            uint16_t cell;
        };
        for (const Member& member : {Member{kRook, "Char_Rook_N", 2}, Member{kWren, "Char_TU_Leader_N", 0},
                                     Member{kTern, "Char_Tern_N", 5}, Member{kMagpie, "Char_Magpie_N", 4},
                                     Member{kHalcyon, "Char_TU_Guest_N", 3}, Member{kDunlin, "Char_Dunlin_N", 8},
                                     Member{kDodo, "Char_Dodo_N", 7}, Member{kShrike, "Char_Shrike_N", 6}}) {
            game->PCEnterFriendList.push_back(Record(member.id, member.key, false));
            game->PCEnterInfoList.push_back(MakeShared<PCEnterInfo>(PCEnterInfo{
                .Aid = member.id, .PCID = member.id, .MaxHP = 900, .HP = 900, .GridPosIndex = member.cell}));
        }
        struct Stray {
            uint64_t aid;
            const char* key;
            uint16_t cell;
        };
        for (const Stray& stray : {Stray{kWelder, "MOB_Welder_N", 0}, Stray{kBollard, "MOB_Bollard_N", 1},
                                   Stray{kSkitter, "MOB_Skitter_N", 2}, Stray{kBuzzgull, "MOB_Buzzgull_N", 3},
                                   Stray{kFoghorn, "MOB_Foghorn_N", 7}}) {
            game->MonsterEnterInfoList.push_back(MakeShared<MonsterEnterInfo>(MonsterEnterInfo{
                .Aid = stray.aid, .Index = stray.key, .MaxHP = 500, .HP = 500, .GridPosIndex = stray.cell}));
        }
        game->BattleSquadIndex = {kFriendSquad};
        // The quay: its backdrop and a single wave.
        game->MapStage = Common::Tables().GetTableChapterStage("Ch01Stage01");
        game->MapChapter = Common::Tables().GetTableMapChapter(uint8_t{1}, GAME_MODE::STORY, nullptr);
        Scenes::Load("Scene_StageBattle");
    }

    ~BattleOnStage() override {
        const Ref<GameManager> game = GameManager::Instance();
        game->PCEnterFriendList.clear();
        game->PCEnterInfoList.clear();
        game->MonsterEnterInfoList.clear();
        game->BattleSquadIndex.clear();
        game->MapStage = nullptr;
        game->MapChapter = nullptr;
        GameOption::BattleSpeed = 0;
        Time::SetScale(1);
        AssetBundleManager::Reset();
    }

    // A character's record as the server sends it: its two skills, or those of its other form.
    static Shared<PCInfo> Record(uint64_t id, const std::string& key, bool otherForm) {
        auto info = MakeShared<PCInfo>(PCInfo{.PCId = id, .Index = key, .Level = 5});
        const Shared<Table_PC> row = Common::Tables().GetTablePC(key);
        const std::string& group = otherForm ? row->SkillGroupIndex_CH : row->SkillGroupIndex;
        for (const Shared<Table_Skill>& skill : Common::Tables().GetTableSkill(group, 3)) {
            if (skill->SkillType == 1) continue;  // passives are not used in battle
            info->HaveSkillList.push_back(
                MakeShared<SkillInfo>(SkillInfo{.SkillKeyString = skill->Key, .SkillLevel = 1}));
        }
        return info;
    }

    // The walk onto the first fighting spot, the wave walking in, and the server's first round with the screen up.
    bool ReachTheFirstRound() {
        const auto ready = [this] {
            battle = BattleManager::GetInstance();
            return battle && battle->Fsm()->HasEntered() &&
                   battle->CurrentStateID() == eBATTLESPOTSTATE::STATEREADYTOPLAY;
        };
        // The location title as the squad walks in and the wave's shout as it halts, a little way in, for the
        // pictures.
        int titled = 0, shouting = 0;
        for (int frame = 0; frame < 60 * 40 && !ready(); ++frame) {
            Step();
            const Ref<Object> title = Object::FindNamed("UIBGtitle(Clone)");
            if (title && title->IsActive() && ++titled == 60) Shoot("location_title.png");
            const Ref<Object> shout = Object::FindNamed("UISpeechbubbledismay(Clone)");
            if (shout && shout->IsActive() && ++shouting == 20) Shoot("wave_shout.png");
        }
        if (!ready()) return false;
        rounds = battle->RoundManager()->Fsm();
        link.Sent();
        std::vector<Shared<TurnInfo>> turns;
        for (const Ref<Creature>& creature : battle->ListCreature()) {
            turns.push_back(MakeShared<TurnInfo>(TurnInfo{.Aid = creature->GetAid(), .TurnPos = 10}));
        }
        ServerLink::Deliver(S2C_START_NEW_TURN{.CurrentRound = 1, .TurnList = turns, .IsSkillSelectTurn = 1});
        RunFor(2);
        // The orders are in: the round plays.
        rounds->ChangeState(eFSM_BattleRound_State::ReadyToGame);
        ServerLink::Deliver(S2C_START_NEW_TURN{.CurrentRound = 1, .TurnList = turns});
        battle->PlayGame({});
        rounds->ChangeState(eFSM_BattleRound_State::Battle);
        RunFor(1);
        link.Sent();
        numbersBefore = shown->Numbers();
        return true;
    }

    // The frames until the action is acknowledged, and as many again to see that it is acknowledged only once.
    int PlayUntilAcknowledged(uint64_t actor, float seconds = 30) {
        const std::string ack = ServerLink::Frame(C2S_SKILL_PLAY_TIME_ENDED{.PlayingSkillAid = actor});
        int acks = 0;
        float after = -1;
        for (float t = 0; t < seconds && (after < 0 || t < after + 2); t += kFrame) {
            Step();
            for (const std::string& frame : link.Sent()) {
                if (frame != ack) continue;
                ++acks;
                if (after < 0) after = t;
            }
        }
        return acks;
    }

    static Shared<S2C_HP> Result(uint64_t trid, uint64_t target, uint64_t doer, int32_t hp, int32_t damage) {
        return MakeShared<S2C_HP>(
            S2C_HP{.Trid = trid, .Aid = target, .HP = hp, .MaxHP = 900, .Damage = damage, .Aid_Doer = doer});
    }

    static float Facing(const Ref<Creature>& creature) {
        const Ref<Object> model = creature->Animator()->GetObject();
        return (creature->GetObject()->LocalRotation() * Vec3(model->LocalScale().x, 0, 0)).x;
    }

    static void Shoot(const std::string& picture) {
        const Path folder = ExecutableFolder() / "kinds";
        std::filesystem::create_directories(folder);
        WriteFile(folder / picture, CaptureScreen().EncodePng());
    }

    static constexpr int kFriendSquad = 255;

    StoreHost host;
    Shared<DataManager> store;
    ServerLink link;
    Ref<ShownResults> shown;
    Ref<BattleManager> battle;
    std::shared_ptr<FSMSystem<eFSM_BattleRound_State>> rounds;
    int numbersBefore = 0;
};

}  // namespace corvane
