// The battle screen as the game builds it, over a small battlefield: the shipped interface and tables, two of the
// player's crew and a monster on the field, and the battle server's end of the link to read the orders back.
#pragma once

#include <filesystem>

#include "../battle_fixture.h"
#include "../server_link.h"
#include "client/app/event_messages.h"
#include "client/app/game_option.h"
#include "client/battle/hud/panel_stage_battle.h"
#include "client/battle/hud/ui_battle_creature.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/datastore/store_host.h"
#include "client/rules/common.h"
#include "client/webapi/replies.h"
#include "client/world_reply.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/capture.h"
#include "platform/engine/graphics/screen.h"
#include "platform/widgets/core/ui_root.h"

namespace corvane {

// A creature with the portrait of one of the game's own.
template <class Base>
class Pictured : public Base {
public:
    // Empty until the fixture sets it, which happens after the creature is placed.
    std::string portrait;
    std::string GetBattleImg() const override { return portrait; }
};

// Sets up one battle for each test: the tables from the bundles, the player's characters from a
// canned reply, three creatures, the screen, and a link that keeps what is sent. A test opens a
// round with OpenRound, acts on the screen, and reads the outcome there or from OrdersSent.
class StageBattleScreen : public BattleFixture {
protected:
    static constexpr uint64_t kLeader = 1;    // Wren: skill 1 costs 4 and strikes one enemy, skill 2 an area
    static constexpr uint64_t kWingmate = 2;  // Kestrel
    static constexpr uint64_t kStray = 101;

    // The order of the steps matters: the tables are loaded before the player's list is read, the
    // crew is made from that list, and the screen is built last, when its creatures already stand
    // on the field.
    StageBattleScreen() : scoped(clock), store(DataManager::Create(host)) {
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        const Path served = ExecutableFolder() / "bundles" / "Linux.bundle";
        for (const auto& entry : std::filesystem::directory_iterator(served)) {
            Assets::Add(Bundle::FromArchive(entry.path().filename().string(), *ReadFile(entry.path())));
        }
        store->LoadStore(Assets::Get<TextAsset>("data.bin")->Text);
        Common::BindStore(*store);
        Reply<W2C_PCLIST>(
            R"({"ErrorCode":0,"MaxHavePCSlot":100,"Result":[)"
            R"({"PCId":1,"Index":"Char_TU_Leader_N","Grade":2,"Level":5,"HP":90,"MaxHP":90,"HaveSkillList":[)"
            R"({"SkillKeyString":"Skill_Wren_1","SkillLevel":1},{"SkillKeyString":"Skill_Wren_2","SkillLevel":1}]},)"
            R"({"PCId":2,"Index":"Char_TU_Wingmate_N","Grade":2,"Level":5,"HP":80,"MaxHP":80,"HaveSkillList":[)"
            R"({"SkillKeyString":"Skill_Kestrel_1","SkillLevel":1},{"SkillKeyString":"Skill_Kestrel_2","SkillLevel":1}]}]})");
        const Ref<Object> eye = Object::Create("BattleCamera");
        eye->Add<Camera>()->IsMain = true;
        eye->SetPosition({0, 0, -10});
        // Slots count from 1 here while the grid's lists count from 0, so slot 5 is cell index 4.
        leader = Crew(kLeader, 5, "TbarIcon_TU_Leader_N");
        wingmate = Crew(kWingmate, 9, "TbarIcon_TU_Wingmate_N");
        stray = Place<Pictured<TestEnemy>>(kStray, 1);
        stray->portrait = "TbarIcon_Skitter_N";
        UIRoot::Create();
        screen = UIRoot::AddChild(Assets::Get<Template>("Panel_StageBattle"))->Get<Panel_StageBattle>();
        Step();
        // The options are static and would carry over from the test before, so both start switched
        // off.
        GameOption::BattleAuto = false;
        GameOption::BattleConfirm = false;
        battle->Round = 1;
    }

    template <class Wrapper>
    static void Reply(std::string_view json) {
        PlayWorldReply<Wrapper>(json);
    }

    Ref<Pictured<TestCharacter>> Crew(uint64_t id, int slot, std::string portrait) {
        const Ref<Pictured<TestCharacter>> character = Place<Pictured<TestCharacter>>(id, slot);
        // The id leads to the character's record in the W2C_PCLIST reply, which holds the skills,
        // so that reply has to be played first.
        character->SetPcInfo(store->GetMyPCClient(id));
        character->portrait = std::move(portrait);
        return character;
    }

    // The earlier position is set 4 points lower: 14 points give a PreTurnPos of 10.
    static Shared<TurnInfo> Turn(uint64_t aid, double points, int reserveRound = 1) {
        return MakeShared<TurnInfo>(
            TurnInfo{.Aid = aid, .PreTurnPos = points - 4, .TurnPos = points, .ReserveRound = reserveRound});
    }

    // A spot's first round, as the spot machine opens it, played on until the first character is chosen for.
    void OpenRound(std::vector<Shared<TurnInfo>> turns, float seconds = 8) {
        // Gives the creatures their points as whole numbers, 9.75 becoming 9, before the screen
        // hears of the round. An id with no creature on the field is passed over.
        for (const Shared<TurnInfo>& turn : turns) {
            if (const Ref<Creature> creature = battle->GetCreature(turn->Aid)) {
                creature->CurrentTurnValue = creature->NetTurnValue = static_cast<int>(turn->TurnPos);
            }
        }
        // The bar's list goes out first, then ReadyToGame with the same turns.
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::BattleTurnPosView{.turnInfo = turns});
        CVEventSystem::Handler::Broadcast(CVEventSystem::Msg::ReadyToGame{.turnInfo = turns, .CurrentRound = 1});
        RunFor(seconds);
    }

    // The round's orders as the server reads them.
    std::vector<Shared<C2S_SKILL_SELECT_COMPLETE>> OrdersSent() {
        // The link hands its frames over once, so a second call returns just what was sent since
        // the first.
        std::vector<Shared<C2S_SKILL_SELECT_COMPLETE>> orders;
        for (const std::string& frame : link.Sent()) {
            // The packet id sits in bytes 4 and 5, low byte first: 0x34 0x12 reads as 0x1234. The
            // casts keep a byte above 127 from becoming negative.
            const auto id = static_cast<C2S>(static_cast<uint8_t>(frame[4]) | static_cast<uint8_t>(frame[5]) << 8);
            if (id == C2S::C2S_SKILL_SELECT_COMPLETE) {
                orders.push_back(ParsePacket<C2S_SKILL_SELECT_COMPLETE>(std::string_view(frame).substr(8)));
            }
        }
        return orders;
    }

    std::vector<Ref<UIBattleCreature>> EntriesOf(const Ref<Creature>& creature) const {
        return screen->GetCurrentRoundCreature(creature);
    }

    // Writes a picture to look at; it is compared with nothing.
    static void Shot(const std::string& name) {
        const Path folder = ExecutableFolder() / "screens";
        std::filesystem::create_directories(folder);
        WriteFile(folder / (name + ".png"), CaptureScreen().EncodePng());
    }

    // Members are built in this order and destroyed in reverse: scoped uses clock and store uses
    // host, so each must stay below the one it uses.
    ManualClock clock;
    ScopedClock scoped;
    StoreHost host;
    Shared<DataManager> store;
    ServerLink link;
    Ref<Pictured<TestCharacter>> leader;
    Ref<Pictured<TestCharacter>> wingmate;
    Ref<Pictured<TestEnemy>> stray;
    Ref<Panel_StageBattle> screen;
};

}  // namespace corvane
