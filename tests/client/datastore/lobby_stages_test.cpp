// Lobby presets and backgrounds, stage clears and the endless-war ladder.
#include "platform/base/random.h"
#include "store_fixture.h"

namespace corvane::testing {
namespace {

// Plays world replies and battle packets into the store and checks what the lobby and the stage
// lists make of them. LobbyTest logs in with character 1 as master and three presets: 1 holds
// character 2, 2 holds character 3, and 3 is empty. The random draws leave their results in the
// host, which the tests read and change directly. StagesTest needs no roster, only a ladder of
// three endless-war stages, and moves along it by recording one stage at a time.
class LobbyTest : public StoreTest {
protected:
    LobbyTest() {
        AddPcRow("CharAA01");
        // A fixed seed makes the draws the same in each run, so a failure can be repeated.
        Random::Global().Seed(7);
        Login(1, R"(,"PresetIndex":1,"PresetInfoList":[{"PresetIndex":1,"PCID":2},{"PresetIndex":2,"PCID":3},)"
                 R"({"PresetIndex":3,"PCID":0}],"BGKeyList":["BG_A","BG_B","BG_C"])");
        LoadRoster({PcJson(1, "CharAA01"), PcJson(2, "CharAA01"), PcJson(3, "CharAA01")});
    }
};

TEST_F(LobbyTest, RandomPresetsAndBackgroundsNeverRepeatWhenThereIsAChoice) {
    // The first draw has nothing to differ from; it only gives the loop a preset to compare with.
    // With two presets holding characters, the draws after it must alternate.
    Store().SetPresetRandom();
    for (int visit = 0; visit < 6; ++visit) {
        const Shared<PresetInfo> last = host_.randomPresetInfo;
        Store().SetPresetRandom();
        ASSERT_NE(host_.randomPresetInfo, nullptr);
        EXPECT_NE(host_.randomPresetInfo, last);
    }
    host_.currentLobbyBgIndex = 1;
    for (int visit = 0; visit < 6; ++visit) {
        const int32_t last = host_.currentLobbyBgIndex;
        Store().SetLobbyBgRandom();
        EXPECT_NE(host_.currentLobbyBgIndex, last);
    }
}

TEST_F(LobbyTest, TheLobbyShowsThePresetsCharacterOrElseTheMaster) {
    EXPECT_EQ(Store().GetPcPresetCurrent()->PCId, 2u);
    EXPECT_TRUE(Store().GetMyPCClient(2)->IsPresetPc());
    Reply<W2C_PRESET_INITIALIZE>(R"({"ErrorCode":0,"PresetIndex":1})");
    EXPECT_EQ(Store().CurrentPresetIndex(), 1);
    // The emptied preset stays the one in use, but with no character in it the lobby falls back to
    // the master, character 1.
    EXPECT_EQ(Store().GetPcPresetCurrent()->PCId, 1u);
    Reply<W2C_PRESET_UPDATE>(R"({"ErrorCode":0,"PresetInfo":{"PresetIndex":1,"PCID":3,"PresetName":"Dawn"}})");
    Reply<W2C_PRESET_UPDATE>(R"({"ErrorCode":0,"PresetInfo":{"PresetIndex":4,"PCID":1}})");
    // Three presets from the login plus the new index 4: the reset emptied preset 1 without
    // removing it, and the update filled it again in place.
    EXPECT_EQ(Store().PresetInfo().size(), 4u);
    EXPECT_EQ(Store().GetPresetInfo(1)->PresetName, "Dawn");
    EXPECT_EQ(Store().GetPcPresetCurrent()->PCId, 3u);
}

// Preset 3 never held a character, so emptying 1 and 2 leaves nothing to draw. The draw must then
// give null and the lobby show the master.
TEST_F(LobbyTest, WithNoPresetHoldingACharacterTheDrawGivesNone) {
    for (const char* index : {"1", "2"}) {
        Reply<W2C_PRESET_INITIALIZE>(std::string(R"({"ErrorCode":0,"PresetIndex":)") + index + "}");
    }
    host_.presetRandom = true;
    Store().SetPresetRandom();
    EXPECT_EQ(host_.randomPresetInfo, nullptr);
    EXPECT_EQ(Store().GetPcPresetCurrent()->PCId, 1u);
}

TEST_F(LobbyTest, TheBackgroundChoiceReadsThePresetInUse) {
    Reply<W2C_PRESET_UPDATE>(R"({"ErrorCode":0,"PresetInfo":{"PresetIndex":1,"PCID":2,"BGKeyString":"BG_B"}})");
    const LobbyBgChoice choice = Store().GetLobbyBgChoice(1, 0);
    EXPECT_EQ(choice.CurrentPresetIndex, 1);
    EXPECT_EQ(choice.OwnedBackgrounds.size(), 3u);
    EXPECT_EQ(choice.PresetBackground(), "BG_B");
    // A reset of the only presets with characters leaves random presets with none to draw.
    host_.presetRandom = true;
    for (const char* index : {"1", "2"}) {
        Reply<W2C_PRESET_INITIALIZE>(std::string(R"({"ErrorCode":0,"PresetIndex":)") + index + "}");
    }
    // The choice was made before the reset, yet its answer changes from BG_B to none: it looks at
    // the current state when asked and keeps no copy of the background.
    EXPECT_EQ(choice.PresetBackground(), std::nullopt);
}

class StagesTest : public StoreTest {
protected:
    StagesTest() {
        for (int step = 1; step <= 3; ++step) {
            Shared<Table_MapStageEW> stage = MakeShared<Table_MapStageEW>();
            stage->Key = Format("EW_Stage{0}", step);
            stage->StageIdxString = std::to_string(step);
            Tables()._Table_MapStageEW.Add(stage);
        }
    }
    // Steps count from 1 and the table from 0; the rows have to stay in the order in which they
    // were added.
    WolrdEWState State(int step) { return Store().GetEWStageState(Store().GetTableEWStage()[step - 1]); }
    // An empty key stands for a player with no stage on record. The wave is always 2, so that the
    // 4 from the battle below can be told apart.
    void Record(std::string_view key, int clear) {
        Reply<W2C_ETERNITY_STAGE_CLEAR_INFO>(Format(
            R"({{"ErrorCode":0,"LastEternityStageKey":"{0}","LastEternityStageWave":2,"IsClear":{1}}})", key, clear));
    }
};

TEST_F(StagesTest, ClearListsKeepTheBestCountAndBattlesOverwriteIt) {
    Reply<W2C_STAGECLEAR_LIST>(R"({"ErrorCode":0,"Result":[{"StageKeyString":"Ch01Stage01","ClearCount":2,)"
                               R"("MissionInfoList":[{"MissionKeyString":"M1","SuccessYN":1}]},)"
                               R"({"StageKeyString":"Ch02Stage01","ClearCount":1}]})");
    // Holding the old record keeps it alive, so the identity checks below cannot be fooled by a
    // new record at the same address.
    const Shared<ClientStageClearInfo> first = Store().GetStageClearInfo("Ch01Stage01");
    Reply<W2C_STAGECLEAR_LIST>(R"({"ErrorCode":0,"Result":[{"StageKeyString":"Ch01Stage01","ClearCount":2}]})");
    // An equal count of 2 does not replace the record. The second list carries no missions, and
    // taking it over would lose M1.
    EXPECT_EQ(Store().GetStageClearInfo("Ch01Stage01"), first);
    EXPECT_EQ(first->MissionInfoList.size(), 1u);
    Reply<W2C_STAGECLEAR_LIST>(R"({"ErrorCode":0,"Result":[{"StageKeyString":"Ch01Stage01","ClearCount":3}]})");
    EXPECT_NE(Store().GetStageClearInfo("Ch01Stage01"), first);
    EXPECT_EQ(Store().GetStageClearInfo()[0]->StageKeyString, "Ch01Stage01");

    // A battle's word is final: its count of 1 replaces the higher 3, and the stage is queued in
    // the host.
    Battle(S2C_STAGECLEAR_UPDATE{
        .UpdateInfo = MakeShared<StageClearInfo>(StageClearInfo{.StageKeyString = "Ch01Stage01", .ClearCount = 1})});
    EXPECT_EQ(Store().GetStageClearInfo("Ch01Stage01")->ClearCount, 1);
    EXPECT_EQ(host_.stageClearQueue, std::deque<std::string>{"Ch01Stage01"});
    EXPECT_EQ(Store().GetChapterStageClearInfo(1).size(), 1u);
    EXPECT_EQ(Store().GetChapterStageClearInfo(100).size(), 0u);
}

TEST_F(StagesTest, TheLadderIsLockedUnderWayOrComplete) {
    // Reads the key straight from the row, so it can be used only while there is a stage to
    // challenge.
    const auto challenged = [&] { return Store().GetTableEndlesswarStageChallengeCurrent()->Key; };
    EXPECT_EQ(State(1), WolrdEWState::Ing);
    Record("", 0);
    EXPECT_EQ(challenged(), "EW_Stage1");
    EXPECT_EQ(State(1), WolrdEWState::Ing);
    EXPECT_EQ(State(2), WolrdEWState::Lock);
    Record("EW_Stage2", 0);
    EXPECT_EQ(challenged(), "EW_Stage2");
    // A cleared stage moves the challenge on to the next one; stage 2 above, recorded but not
    // cleared, stayed the challenge itself.
    Record("EW_Stage1", 1);
    EXPECT_EQ(challenged(), "EW_Stage2");
    EXPECT_EQ(State(1), WolrdEWState::Complete);
    EXPECT_EQ(State(2), WolrdEWState::Ing);
    // A key that the table does not know leaves no stage to challenge, and even the first one is
    // then locked.
    Record("EW_Gone", 1);
    EXPECT_EQ(Store().GetTableEndlesswarStageChallengeCurrent(), nullptr);
    EXPECT_EQ(State(1), WolrdEWState::Lock);
    // The last stage has no successor, so it remains the challenge after its clear and now counts
    // as complete.
    Record("EW_Stage3", 1);
    EXPECT_EQ(challenged(), "EW_Stage3");
    EXPECT_TRUE(Store().IsEWStageAllClear());
    EXPECT_EQ(State(3), WolrdEWState::Complete);
    EXPECT_EQ(Store().BeforeEWClearInfo->LastEternityStageKey, "EW_Stage3");
    Battle(S2C_ETERNITY_STAGE_CLEAR_INFO{.lastStageKey = "EW_Stage2", .lastWave = 4, .isClear = 0});
    EXPECT_TRUE(Store().IsEternityStageNewRecord);
    EXPECT_EQ(Store().EternityStageClearInfoResult()->LastEternityStageWave, 4);
    // The battle changes the result but not the state from before it, so the two can still be
    // compared.
    EXPECT_EQ(Store().BeforeEWClearInfo->LastEternityStageKey, "EW_Stage3");
}

}  // namespace
}  // namespace corvane::testing
