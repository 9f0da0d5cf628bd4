// What the lobby, the lodging and the workbench ask of the server, each by its plain rule.
#include "client/tables/model/const.h"
#include "server/account_store.h"
#include "server_fixture.h"

namespace corvane::test {
namespace {

// Gives each test its own server with one player logged in. The tests rely on the starting roster:
// the first two characters stand in squad 1 and can gain favour, the third is a robot that cannot.
struct Lobby : ::testing::Test {
    ServerHarness harness;
    Player player{harness, "lobby"};
    LoginResult login = player.LogIn();
    // Fetched once, after the log-in above it. The ids stay good for the whole test, but points,
    // HP and the like are those of the start and must be asked for again.
    Records<PCInfo> characters = player.Send<C2W_PC2S_LIST>(1, 0, 20).Result;

    uint64_t Pc(size_t i) const { return characters.at(i)->PCId; }
    // Squads are numbered from 1 and the list from 0, so Squad(2) reads element 1. Each call asks
    // the server, so it shows the latest state.
    Shared<SquadInfo> Squad(int index) { return player.Send<C2W_SQUAD_LIST>().Result.at(index - 1); }
};

TEST_F(Lobby, TheFreeNamingIsOnceAndNamesAreChecked) {
    // The rival takes its name first, so that the player has a taken name to run into.
    Player rival(harness, "rival");
    rival.LogIn();
    ASSERT_EQ(rival.Send<C2W_CHANGE_NICKNAME>("Kestrel").ErrorCode, 0);
    EXPECT_EQ(player.Send<C2W_CHANGE_NICKNAME>("A").ErrorCode, 26) << "too short";
    EXPECT_EQ(player.Send<C2W_CHANGE_NICKNAME>("NoGriefHere").ErrorCode, 26) << "a forbidden word";
    EXPECT_EQ(player.Send<C2W_CHANGE_NICKNAME>("kestrel").ErrorCode, 24) << "taken, whatever the case";
    // The three refusals above did not use up the free naming, since this one still succeeds. The
    // next free attempt gets 103.
    EXPECT_EQ(player.Send<C2W_CHANGE_NICKNAME>("Lancer").NickName, "Lancer");
    EXPECT_EQ(player.Send<C2W_CHANGE_NICKNAME>("Again").ErrorCode, 103);
    const auto paid = player.Send<C2W_CHANGE_NICKNAME_USEITEM>("Again");
    EXPECT_EQ(paid.ErrorCode, 0);
    EXPECT_EQ(paid.UseItemInfo->Info->ItemKeyString, kRenameTicket);
    EXPECT_EQ(paid.UseItemInfo->UpdateType, 2) << "the only ticket is gone";
    EXPECT_EQ(player.Send<C2W_CHANGE_NICKNAME_USEITEM>("Third").ErrorCode, 5830);
    // The rival's free naming is spent, so it uses the ticket too. The refusal for a taken name
    // leaves the ticket in place, or the following rename would fail with 5830. "Lancer" is free
    // because the player moved on to "Again".
    EXPECT_EQ(rival.Send<C2W_CHANGE_NICKNAME_USEITEM>("Again").ErrorCode, 24);
    EXPECT_EQ(rival.Send<C2W_CHANGE_NICKNAME_USEITEM>("Lancer").ErrorCode, 0) << "a name given up is free again";
}

TEST_F(Lobby, PresetsAreSavedAppliedAndCleared) {
    // Always builds preset 2, which is element 1 of the list returned at log-in.
    const auto preset = [&](std::string name, uint64_t pc, std::string background) {
        return MakeShared<PresetInfo>(PresetInfo{2, std::move(name), pc, std::move(background)});
    };
    // The first three updates each spoil one field: the name, then the background, then the
    // character. None of them is saved, as the refused attempt to apply preset 2 shows.
    EXPECT_EQ(player.Send<C2W_PRESET_UPDATE>(preset("", Pc(0), kBackground)).ErrorCode, 5956);
    EXPECT_EQ(player.Send<C2W_PRESET_UPDATE>(preset("Dawn", Pc(0), "BG_Unowned")).ErrorCode, 101);
    EXPECT_EQ(player.Send<C2W_PRESET_UPDATE>(preset("Dawn", 999, kBackground)).ErrorCode, 101);
    EXPECT_EQ(player.Send<C2W_PRESET_CHANGE>(2).ErrorCode, 101) << "an empty preset cannot be applied";
    const auto saved = player.Send<C2W_PRESET_UPDATE>(preset("Dawn", Pc(0), kBackground));
    EXPECT_EQ(saved.ErrorCode, 0);
    EXPECT_EQ(saved.PresetInfo->PresetName, "Dawn");
    EXPECT_EQ(player.Send<C2W_PRESET_CHANGE>(2).PresetIndex, 2);
    EXPECT_EQ(player.Send<C2W_PRESET_INITIALIZE>(2).PresetIndex, 2);
    // Valid in everything but its index, which is changed afterwards because the helper fixes it
    // at 2.
    const auto unknown = preset("Dusk", Pc(0), kBackground);
    unknown->PresetIndex = 9;
    EXPECT_EQ(player.Send<C2W_PRESET_UPDATE>(unknown).ErrorCode, 101);
    EXPECT_EQ(player.Send<C2W_PRESET_UPDATE>(nullptr).ErrorCode, 100);
    // Preset 2 was the one applied when it was cleared. The new log-in reports index 0 and no
    // character in it, so clearing a preset in use also stops its use.
    const auto relogin = player.LogIn();
    EXPECT_EQ(relogin.PresetIndex, 0);
    EXPECT_EQ(relogin.PresetInfoList->at(1)->PCID, 0u);
}

TEST_F(Lobby, TheMasterTheProfileAndTheLinkFollowTheirRules) {
    EXPECT_EQ(player.Send<C2W_SET_MASTER_PC>(Pc(2)).MasterPCID, Pc(2));
    EXPECT_EQ(player.Send<C2W_SET_MASTER_PC>(12345).ErrorCode, 101);
    EXPECT_EQ(player.Send<C2W_SET_MASTER_SQUAD>(6, 0).ErrorCode, 101);
    EXPECT_EQ(player.Send<C2W_SET_PROFILE_TEXT>("Out on patrol").ProfileText, "Out on patrol");
    EXPECT_EQ(player.Send<C2W_ACCOUNT_LINK>("someone", "code", 1).ErrorCode, 18);
    // The new log-in shows that the choice was stored and that the refused id 12345 did not
    // replace it.
    EXPECT_EQ(player.LogIn().Result->MasterPCID, Pc(2));
}

TEST_F(Lobby, AFavourTouchIsOnceADayAndAGiftAddsItsWorth) {
    // Favour starts at 0 and a touch adds 100, so the next day's touch brings it to 200.
    const auto touch = player.Send<C2W_GIVE_FAVORPOINT>(Pc(0));
    EXPECT_EQ(touch.CurrentFavorPoint, 100u);
    const auto again = player.Send<C2W_GIVE_FAVORPOINT>(Pc(0));
    EXPECT_EQ(again.ErrorCode, 0) << "a touch that arrives twice is not refused";
    EXPECT_EQ(again.Offset, 0);
    EXPECT_EQ(again.CurrentFavorPoint, 100u);
    // The list holds those who can still be touched today: the first character has had its touch
    // and the robot is left out.
    EXPECT_EQ(player.Send<C2W_PC2S_LIST>(1, 0, 20).FavorPCList, std::vector<uint64_t>{Pc(1)});
    EXPECT_EQ(player.Send<C2W_GIVE_FAVORPOINT>(Pc(2)).ErrorCode, 103) << "a robot";
    harness.clock.Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(player.Send<C2W_GIVE_FAVORPOINT>(Pc(0)).CurrentFavorPoint, 200u);

    const auto gift = player.Send<C2W_GIFT>(kGift, 3, Pc(1));
    ASSERT_EQ(gift.ErrorCode, 0);
    ASSERT_EQ(gift.RewardInfo->FavorRewardList.size(), 1u);
    // Three gifts at ratio 2 make 600, which puts a single gift at 100 before the ratio.
    EXPECT_EQ(gift.RewardInfo->FavorRewardList[0]->GiveFavorPoint, 600u) << "ratio 2, three gifts";
    EXPECT_EQ(gift.RewardInfo->ItemRewardList.at(0)->UpdateType, 1);
    // The count is what remains in the stack, not what was spent: 5 gifts less 3 leave 2. Update
    // type 1 marks a stack that changed, where the rename ticket that was used up came back as 2.
    EXPECT_EQ(gift.RewardInfo->ItemRewardList.at(0)->Info->StackCount, 2);
    EXPECT_EQ(gift.RewardInfo->CurrMetal, 1000u) << "every bundle carries the totals";
    EXPECT_EQ(gift.RewardInfo->AddMetal, 0u);
    EXPECT_EQ(player.Send<C2W_GIFT>(kRepairKit, 1, Pc(1)).ErrorCode, 101) << "not a gift";
    EXPECT_TRUE(gift.RewardInfo->PCSkinKeyList.empty());
    // Refused with 101 while the skin is not owned; the same request succeeds once the outfit has
    // been given.
    EXPECT_EQ(player.Send<C2W_SET_SKIN>(Pc(1), "Skin_Medic_Parade").ErrorCode, 101);
    const auto outfit = player.Send<C2W_GIFT>(kOutfit, 1, Pc(1));
    EXPECT_EQ(outfit.RewardInfo->PCSkinKeyList, std::vector<std::string>{"Skin_Medic_Parade"});
    EXPECT_EQ(player.Send<C2W_SET_SKIN>(Pc(1), "Skin_Medic_Parade").ApplySkinKeyString, "Skin_Medic_Parade");
    EXPECT_EQ(player.Send<C2W_GIFT>(kOutfit, 1, Pc(1)).ErrorCode, 103) << "owned already";
    EXPECT_EQ(player.Send<C2W_SET_SKIN>(Pc(1), "").ErrorCode, 0);
}

// The reaction table's rows decide the favour of a day's first log-in; the touch keeps its shown point.
TEST(LoginFavour, TheDaysFirstLogInRaisesTheLobbyCharactersFavourUpToTheCap) {
    ServerHarness harness;
    const Shared<CorvaneTable> store = MakeFixtureStore();
    // The log-in row gives 50. The touch row says 10, yet a touch below still adds 100, which
    // shows that this row does not decide it.
    for (const auto& [kind, value] :
         {std::pair{FAVOR_EVENT::ASSISTANT_LOGIN, "50"}, {FAVOR_EVENT::ACCOM_TOUCH, "10"}}) {
        Table_FavorReact row;
        row.Key = "Favor_" + std::to_string(static_cast<int>(kind));
        row.FavorEvent = static_cast<int32_t>(kind);
        row.FavorValue = value;
        store->_TableManager._Table_FavorReact.Add(MakeShared<Table_FavorReact>(row));
    }
    // The tables file is replaced while the server is down, and the server that starts afterwards
    // works with the added rows.
    harness.Stop();
    WriteFile(harness.options.tablesFile, store->Encode());
    harness.Start();
    Player player(harness, "favour");
    // A missing character gives the largest unsigned value, which no expectation here uses, so it
    // cannot pass for a real 0.
    const auto favourOf = [&](uint64_t pcId) {
        for (const Shared<PCInfo>& pc : player.Send<C2W_PC2S_LIST>(1, 0, 20).Result) {
            if (pc->PCId == pcId) return pc->FavorPoint;
        }
        return ~0u;
    };

    const LoginResult first = player.LogIn();
    // No master has been chosen yet, so this is the character a new account starts with.
    const uint64_t medic = first.Result->MasterPCID;
    EXPECT_EQ(first.IsMasterPCGiveToFavorPoint, 1) << "a new pilot's first day counts";
    EXPECT_EQ(favourOf(medic), 50u);
    EXPECT_EQ(player.LogIn().IsMasterPCGiveToFavorPoint, 0) << "once a day";
    EXPECT_EQ(player.Send<C2W_GIVE_FAVORPOINT>(medic).CurrentFavorPoint, 150u) << "a touch is a shown point";
    // Half a day is enough because the bonus follows the calendar day, not 24 hours since the last
    // one. The points go from 150 to 200.
    harness.clock.Advance(TimeSpan::FromHours(12));  // past midnight UTC
    EXPECT_EQ(player.LogIn().IsMasterPCGiveToFavorPoint, 1);
    EXPECT_EQ(favourOf(medic), 200u);

    const Records<PCInfo> roster = player.Send<C2W_PC2S_LIST>(1, 0, 20).Result;
    const uint64_t robot = roster.at(2)->PCId;
    ASSERT_EQ(player.Send<C2W_SET_MASTER_PC>(robot).ErrorCode, 0);
    harness.clock.Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(player.LogIn().IsMasterPCGiveToFavorPoint, 0) << "robots take no favour";
    EXPECT_EQ(favourOf(robot), 0u);
    ASSERT_EQ(player.Send<C2W_SET_MASTER_PC>(medic).ErrorCode, 0);
    // The day is used up by the first log-in even when it gave nothing, so changing the master
    // afterwards does not earn the bonus.
    EXPECT_EQ(player.LogIn().IsMasterPCGiveToFavorPoint, 0) << "the robot's log-in was the day's";

    harness.Stop();
    {
        // The inner scope closes the store before the server starts on the same file again.
        AccountStore accounts(harness.options.dataFolder / "accounts.sqlite");
        Account account = *accounts.Load(player.Wid());
        // Leaves room for 20 points, less than the 50 a log-in gives. The gain is cut to 20 and
        // still reported as a gain; the day after there is no room and the flag is 0.
        account.FindCharacter(medic)->FavorPoint = Const::MAX_FAVOR_POINT - 20;
        accounts.Save(account);
    }
    harness.Start();
    harness.clock.Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(player.LogIn().IsMasterPCGiveToFavorPoint, 1);
    EXPECT_EQ(favourOf(medic), static_cast<uint32_t>(Const::MAX_FAVOR_POINT)) << "held to the cap";
    harness.clock.Advance(TimeSpan::FromDays(1));
    EXPECT_EQ(player.LogIn().IsMasterPCGiveToFavorPoint, 0) << "a full character gains nothing";
}

TEST_F(Lobby, PlacingACharacterMovesItAndRepeatsHarmlessly) {
    // Within a squad: a swap.
    auto moved = player.Send<C2W_SET_PC_TO_SQUAD>(Pc(0), 1, 4, 0);
    ASSERT_EQ(moved.ErrorCode, 0);
    ASSERT_EQ(moved.UpdateSquadInfo.size(), 1u);
    // The first character came from cell 3 and the second stood in cell 4, so the two change
    // places and only one squad is reported.
    EXPECT_EQ(moved.UpdateSquadInfo[0]->SquadSlotList[4]->PCId, Pc(0));
    EXPECT_EQ(moved.UpdateSquadInfo[0]->SquadSlotList[3]->PCId, Pc(1));
    // Into another squad: both squads are listed, whole.
    moved = player.Send<C2W_SET_PC_TO_SQUAD>(Pc(0), 2, 0, 1);
    ASSERT_EQ(moved.UpdateSquadInfo.size(), 2u);
    // The squad that received the character comes first in the reply, the one it left second.
    EXPECT_EQ(moved.UpdateSquadInfo[0]->SquadIndex, 2);
    EXPECT_EQ(moved.UpdateSquadInfo[0]->LeaderPCID, Pc(0));
    EXPECT_EQ(moved.UpdateSquadInfo[1]->SquadIndex, 1);
    EXPECT_EQ(moved.UpdateSquadInfo[1]->SquadSlotList[4]->PCId, 0u);
    EXPECT_EQ(moved.UpdateSquadInfo[1]->LeaderPCID, Pc(1)) << "the squad that lost its leader takes its first member";
    // The same placement sent again finds the character already there and is accepted.
    EXPECT_EQ(player.Send<C2W_SET_PC_TO_SQUAD>(Pc(0), 2, 0, 1).ErrorCode, 0);
    // The second character is still in squad 1, and a leader must belong to the squad it leads.
    EXPECT_EQ(player.Send<C2W_SET_LEADER>(2, Pc(1)).ErrorCode, 101);
    // The second round finds the cell already empty and gets the same answer, so a repeated
    // request does no harm.
    for (int repeat = 0; repeat < 2; ++repeat) {
        const auto removed = player.Send<C2W_UNSET_PC_TO_SQUAD>(Pc(0), 2, 0);
        EXPECT_EQ(removed.ErrorCode, 0);
        EXPECT_EQ(removed.PCID, Pc(0));
    }
    // The squad has nobody left, so its leader goes back to 0.
    EXPECT_EQ(Squad(2)->LeaderPCID, 0u);
    EXPECT_EQ(player.Send<C2W_SET_PC_TO_SQUAD>(Pc(0), 9, 0, 0).ErrorCode, 101);
}

TEST_F(Lobby, AnExplorationRunsItsTimeAndPaysOnce) {
    EXPECT_EQ(player.Send<C2W_EXPLORATION_ENTER>("Stage_None", 1).ErrorCode, 101);
    EXPECT_EQ(player.Send<C2W_EXPLORATION_ENTER>(kStage, 1).ErrorCode, 103) << "a stage not won yet";
    // The win must be recorded before the empty squad is tried, or the unwon stage would account
    // for the same 103.
    GiveClear(harness, player.Wid());
    EXPECT_EQ(player.Send<C2W_EXPLORATION_ENTER>(kStage, 3).ErrorCode, 103) << "an empty squad";
    const auto entered = player.Send<C2W_EXPLORATION_ENTER>(kStage, 1);
    ASSERT_EQ(entered.ErrorCode, 0);
    EXPECT_EQ(entered.EnterInfo->EndTime - entered.EnterInfo->EnterTime, 3600u);
    EXPECT_EQ(player.Send<C2W_EXPLORATION_ENTER>(kStage, 2).ErrorCode, 103);
    // Too early is answered with 104, apart from the 101 for a run that does not exist.
    EXPECT_EQ(player.Send<C2W_EXPLORATION_REWARD>(kStage).ErrorCode, 104);
    EXPECT_EQ(player.Send<C2W_EXPLORATION_INGINFO>().ExplorationList.at(0)->Status, 0);
    // Exactly the 3600 seconds of the run, so this also checks that it counts as finished at its
    // end time and not a second later.
    harness.clock.Advance(TimeSpan::FromHours(1));
    EXPECT_EQ(player.Send<C2W_EXPLORATION_INGINFO>().ExplorationList.at(0)->Status, 1);
    const auto reward = player.Send<C2W_EXPLORATION_REWARD>(kStage);
    EXPECT_EQ(reward.RewardInfo->AddMetal, 50u);
    EXPECT_EQ(reward.RewardInfo->CurrMetal, 1050u);
    // The payout removes the run, so a second claim finds nothing. The stage can then be entered
    // again at once, and cancelling that run frees it without a reward.
    EXPECT_EQ(player.Send<C2W_EXPLORATION_REWARD>(kStage).ErrorCode, 101);
    ASSERT_EQ(player.Send<C2W_EXPLORATION_ENTER>(kStage, 1).ErrorCode, 0);
    EXPECT_EQ(player.Send<C2W_EXPLORATION_CANCEL>(kStage).SquadIndex, 1);
    EXPECT_TRUE(player.Send<C2W_EXPLORATION_INGINFO>().ExplorationList.empty());
}

// The dispatch screen's checks hold on the server too: a squad with a member wrecked, or one in a repair bay, stays
// home until the repair is done.
TEST_F(Lobby, ASquadWithAMemberWreckedOrInABayStaysHome) {
    uint64_t member = 0;
    const Shared<SquadInfo> first = Squad(1);
    // Keeps the first id that is not 0, since cells may be empty and the first filled one need not
    // be cell 0.
    for (const Shared<SquadSlotInfo>& cell : first->SquadSlotList) member = member ? member : cell->PCId;
    ASSERT_NE(member, 0u);
    harness.Stop();
    {
        AccountStore store(harness.options.dataFolder / "accounts.sqlite");
        Account account = *store.Load(player.Wid());
        // A wreck is both fields together, no HP and the destroyed mark.
        account.FindCharacter(member)->HP = 0;
        account.FindCharacter(member)->Destroyed = 1;
        store.Save(account);
    }
    // With the stage won, the refusals below can only come from the wrecked member and not from
    // the stage.
    GiveClear(harness, player.Wid());
    harness.Start();
    player.LogIn();
    EXPECT_EQ(player.Send<C2W_EXPLORATION_ENTER>(kStage, 1).ErrorCode, 103) << "a member without HP";
    ASSERT_EQ(player.Send<C2W_PCRESTORE_ADD>(member, 0, 500).ErrorCode, 0);
    EXPECT_EQ(player.Send<C2W_EXPLORATION_ENTER>(kStage, 1).ErrorCode, 103) << "a member in a bay";
    harness.clock.Advance(TimeSpan::FromHours(1));
    // The hour outlasts the repair, and this request completes it: the member is out of the bay
    // before the squad is sent again.
    ASSERT_EQ(player.Send<C2W_PCRESTORE_CHECKSUCCESS>(member, 0, 500).ErrorCode, 0);
    EXPECT_EQ(player.Send<C2W_EXPLORATION_ENTER>(kStage, 1).ErrorCode, 0);
}

// The two scouting researches raise the haul as the dispatch screen shows it: 10 % more of the stage's 50 metal,
// and half as many again of its 2 gifts; without them the squad brings the rows' own counts.
TEST_F(Lobby, FinishedScoutingResearchesRaiseTheHaulAndTheItems) {
    // One whole run from entry to payout. It uses EXPECT because a gtest ASSERT can only stand in
    // a function that returns nothing. It can be called twice since a paid run leaves the stage
    // open.
    const auto explore = [&] {
        EXPECT_EQ(player.Send<C2W_EXPLORATION_ENTER>(kStage, 1).ErrorCode, 0);
        harness.clock.Advance(TimeSpan::FromHours(1));
        return player.Send<C2W_EXPLORATION_REWARD>(kStage).RewardInfo;
    };
    // Adds up the stack counts after the reward, not the number gained. The caller therefore
    // subtracts the result of the run before: with 7 held and then 10, the haul was 3.
    const auto gifts = [](const WebGiveRewardInfo& bundle) {
        int32_t held = 0;
        for (const Shared<UpdateItemInfo>& change : bundle.ItemRewardList) {
            if (change->Info->ItemKeyString == kGift) held += change->Info->StackCount;
        }
        return held;
    };
    GiveClear(harness, player.Wid());
    const Shared<WebGiveRewardInfo> plain = explore();
    EXPECT_EQ(plain->AddMetal, 50u);
    const int32_t heldBefore = gifts(*plain);
    // The account is edited between Stop and Start, with the store closed again by the scope's
    // end, so the running server and the test do not write it at the same time.
    harness.Stop();
    {
        AccountStore store(harness.options.dataFolder / "accounts.sqlite");
        Account account = *store.Load(player.Wid());
        // Shares are kept as text. 0.1 turns 50 metal into 55, and 0.5 turns 2 gifts into 3.
        for (const auto& [result, share] : {std::pair{RESEARCH_RESULT::RESOURCE_SEARCH_UP, "0.1"},
                                            std::pair{RESEARCH_RESULT::TICKET_SEARCH_UP, "0.5"}}) {
            auto research = MakeShared<ResearchInfo>();
            research->UID = account.NextId();
            research->ResearchKeyString = "Research_Scouting";
            research->Status = 1;
            research->ResultType = static_cast<uint8_t>(result);
            research->EffectValue = share;
            account.Research.push_back(research);
        }
        store.Save(account);
    }
    harness.Start();
    player.LogIn();
    const Shared<WebGiveRewardInfo> raised = explore();
    EXPECT_EQ(raised->AddMetal, 55u);
    EXPECT_EQ(gifts(*raised) - heldBefore, 3) << "2 gifts and half as many again";
}

// The server charges what the repair dialogs show: per missing point, scaled by grade and by a wreck.
TEST_F(Lobby, ARepairCostsWhatTheDialogShowsAndEndsByTimeOrByKit) {
    EXPECT_EQ(player.Send<C2W_PCRESTORE_ADD>(Pc(0), 0, 500).ErrorCode, 103) << "nothing to repair";
    // Battles come later, so the damage is written into the store while the server is down.
    harness.Stop();
    {
        AccountStore store(harness.options.dataFolder / "accounts.sqlite");
        Account account = *store.Load(player.Wid());
        // The first character becomes a wreck with all 500 points missing, the second is hurt with
        // 250 of 500 missing. The costs below follow from these numbers.
        account.Characters[0]->HP = 0;
        account.Characters[0]->Destroyed = 1;
        account.Characters[1]->HP = 250;
        store.Save(account);
    }
    harness.Start();
    player.LogIn();

    EXPECT_EQ(player.Send<C2W_PCRESTORE_ADD>(Pc(0), 2, 500).ErrorCode, 103) << "a locked slot";
    const auto added = player.Send<C2W_PCRESTORE_ADD>(Pc(0), 0, 500);
    // The account starts with 1000 metal, so the cost of 500 leaves 500. The fee is taken when the
    // repair is booked, not when it ends.
    ASSERT_EQ(added.ErrorCode, 0);
    EXPECT_EQ(added.RegInfo->ExpireDate - added.RegInfo->RegDate, 1000u) << "0.5 x 2 s x 500 points x 2 for a wreck";
    EXPECT_EQ(added.RewardInfo->CurrMetal, 500u) << "0.5 x 500 points x 2";
    EXPECT_EQ(added.RewardInfo->AddMetal, 0u) << "a cost is no gain";
    // The second character does need repair, so only the occupied slot stands in its way.
    EXPECT_EQ(player.Send<C2W_PCRESTORE_ADD>(Pc(1), 0, 500).ErrorCode, 103) << "the slot is taken";
    EXPECT_EQ(player.Send<C2W_PCRESTORE_CHECKSUCCESS>(Pc(0), 0, 500).ErrorCode, 104);
    // Exactly the length of the repair, which shows that it can be completed in the very second it
    // expires.
    harness.clock.Advance(TimeSpan::FromSeconds(1000));
    const auto done = player.Send<C2W_PCRESTORE_CHECKSUCCESS>(Pc(0), 0, 500);
    EXPECT_EQ(std::tuple(done.ErrorCode, done.SlotNo, done.PCID, done.HP), std::tuple(0, 0, Pc(0), 500));

    // Only 250 points are missing and the doubling for a wreck falls away: 0.5 x 2 s x 250 gives
    // 250 seconds, and 0.5 x 250 gives 125 metal, leaving 375 of the 500.
    const auto half = player.Send<C2W_PCRESTORE_ADD>(Pc(1), 1, 500);
    ASSERT_EQ(half.ErrorCode, 0);
    EXPECT_EQ(half.RegInfo->ExpireDate - half.RegInfo->RegDate, 250u) << "hurt, not wrecked";
    EXPECT_EQ(half.RewardInfo->CurrMetal, 375u);
    // The clock has not moved since the booking, so the kit ends the repair at once. It takes
    // another 125 metal on top of the kit itself, down to 250.
    const auto kit = player.Send<C2W_PCRESTORE_USEITEM>(Pc(1), 1, 500);
    EXPECT_EQ(kit.HP, 500);
    EXPECT_EQ(kit.RewardInfo->CurrMetal, 250u) << "the speed-up costs the repair over again";
    EXPECT_EQ(kit.RewardInfo->ItemRewardList.at(0)->Info->StackCount, 1);
    // Element 1 is the slot just used. A character id of 0 means it is free for the next repair.
    EXPECT_EQ(player.Send<C2W_PCRESTORE_SLOTLIST>().SlotList.at(1)->PCID, 0u);
}

}  // namespace
}  // namespace corvane::test
