// Long play on the whole client, for the objects alive and the memory resident, which must stay where they were once
// the first rounds have settled. They take minutes, so they run on demand:
//   test_battle --gtest_also_run_disabled_tests --gtest_filter='LongPlay.*'
// (tests/bench/measure.sh runs the fifty battles).
#include <algorithm>
#include <fstream>
#include <vector>

#include "client/datastore/data_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/enums.h"
#include "client/ui/panel_message_box.h"
#include "drive/clients.h"
#include "served_client.h"
#include "server/letter_box.h"
#include "server/starter_kit.h"

namespace corvane {
namespace {

double ResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("VmRSS:")) return std::stod(line.substr(6)) / 1024;
    }
    return 0;
}

// Every sortie costs resources, which fifty would outrun.
void FillTheStores(const Path& accounts) {
    AccountStore store(accounts);
    std::optional<Account> account = store.Load(1);
    ASSERT_TRUE(account);
    account->Money.Metal = account->Money.Nutrient = account->Money.Power = 1'000'000;
    store.Save(*account);
}

// What "flat" allows, measured where the round ends (the lobby, or the map after a battle): no object more than
// after the settling rounds, and the memory resident within 20 MB of theirs, for the allocator's pages and caches
// that come and go. A slow leak stays inside that for an hour (a megabyte a round is 16 MB in 16 rounds), so the
// later half of the rounds after settling may also read at most 4 MB more than the earlier half, median to median
// (the medians of twenty rounds' runs moved by a megabyte at most).
constexpr double kMemorySlack = 20;
constexpr double kMemoryDrift = 4;

double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

class LongPlay : public ServedClient {
protected:
    // Prints the round's figures and checks them against the settled ones; `joined` objects more are allowed for
    // what the account has gained since then that the screen keeps records of (a crew member made and collected).
    void Measure(std::string_view round, int number, int settled, int joined = 0) {
        const int objects = Object::CountAlive();
        const double megabytes = ResidentMegabytes();
        fmt::print("{} {}: {} objects, {:.0f} MB resident, {:.0f} s of game time\n", round, number, objects, megabytes,
                   GameSeconds());
        std::fflush(stdout);
        if (number == settled) {
            _settledObjects = objects;
            _settledMegabytes = megabytes;
        }
        if (number > settled) {
            EXPECT_LE(objects, _settledObjects + joined) << "after " << round << " " << number;
            EXPECT_LT(megabytes, _settledMegabytes + kMemorySlack) << "after " << round << " " << number;
            _megabytesSince.push_back(megabytes);
        }
    }
    // The memory of the rounds after settling does not creep up from their first half to their second.
    void ExpectNoDrift() const {
        const size_t half = _megabytesSince.size() / 2;
        ASSERT_GE(half, 2u) << "too few rounds to tell";
        const double earlier =
            Median({_megabytesSince.begin(), _megabytesSince.begin() + static_cast<ptrdiff_t>(half)});
        const double later = Median({_megabytesSince.end() - static_cast<ptrdiff_t>(half), _megabytesSince.end()});
        fmt::print("the memory's median {:.1f} MB in the earlier rounds, {:.1f} MB in the later\n", earlier, later);
        EXPECT_LT(later, earlier + kMemoryDrift);
    }
    // The failure with the objects on the screen, which go with the test's folder.
    std::string Why() const { return _driver->Failure() + "\n" + _driver->Tree(); }
    double GameSeconds() const { return (_driver->GetClock().UtcNow() - _started).TotalSeconds(); }

    DateTime _started = _driver->GetClock().UtcNow();
    int _settledObjects = 0;
    double _settledMegabytes = 0;
    std::vector<double> _megabytesSince;
};

TEST_F(LongPlay, DISABLED_FiftyBattlesInARowLeaveTheObjectsAndTheMemoryFlat) {
    constexpr int kBattles = 50;
    constexpr int kSettled = 5;
    ASSERT_TRUE(Play(kToSortie)) << _driver->Failure();
    for (int battle = 1; battle <= kBattles; ++battle) {
        FillTheStores(_data.Location() / "server" / "accounts.sqlite");
        ASSERT_TRUE(Play(kSortie.actions) && Play(kSortie.then)) << battle << ": " << _driver->Failure();
        // Auto battle stays on from the first.
        if (battle == 1) {
            ASSERT_TRUE(Play(R"(tap "AUTO")")) << _driver->Failure();
        }
        ASSERT_TRUE(Play("wait Panel_MissionComplete(Clone) 300\nrun 3")) << battle << ": " << _driver->Failure();
        // The account's level rises now and then, and says so first.
        if (Object::FindComponent<Panel_MessageBox>()) {
            ASSERT_TRUE(Play(R"(tap "OK")")) << _driver->Failure();
        }
        ASSERT_TRUE(Play(R"(tap "Return")") && Play(kBattleEnd.then)) << battle << ": " << _driver->Failure();
        Measure("battle", battle, kSettled);
    }
    ExpectNoDrift();
}

// The day's round of a player who keeps coming back, from the lobby to the lobby: the letter of the day claimed,
// a battle on auto, a repair kit bought and a supply crate drawn, a research finished with notes (in the first
// round; started and stopped after), a cocoa got at the exchange desk and given in the lodging, Wren's crew story and
// the last stage's story played from the archives, Kestrel's promotion (done in the first round, refused for her
// level after), a chip put on Wren and taken off and a core linked and taken out, the welcome coupon (redeemed once,
// refused as used after), a chat line each way with a second pilot befriended in the first round, every third round
// a restart and a wreck repaired with a kit, the forge's piece collected and fed to the chip's enhancement and
// another forge started, a point of a unit's enhancement, the unit maker's newcomer collected once it is done and
// another making started, the missions' claims, and the squads, the crew's hold and the settings opened and closed.

// A letter of the day, as a game's operators send: cash for the repair kit and a supply crate, an equipment kit
// for the forge, an android core for the unit maker, modules for a research and the exchange's cocoa, a release
// ticket for the core taken out again, and resources for the sortie, the makings, the research and the repair.
void PostTheDaysLetter(const Path& accounts, uint64_t now) {
    AccountStore store(accounts);
    MailInfo letter;
    letter.MailCategory = static_cast<uint8_t>(MAIL_CATEGORY_TYPE::GM);
    letter.MailFromType = static_cast<uint8_t>(MAIL_FROM_TYPE::GM);
    letter.Title = "Supplies for the day";
    letter.Msg = "With the harbour master's thanks.";
    letter.SentDate = now;
    letter.ExpireDate = now + 86400;
    letter.Cash = 160;
    letter.Metal = letter.Nutrient = letter.Power = 1300;
    for (const auto& [key, count] : {std::pair{"Consumable_EquipKit", 1}, std::pair{"Consumable_AndroidCore", 1},
                                     std::pair{"Normal_Module", 6}, std::pair{"Consumable_CoreKey", 1}}) {
        auto kit = MakeShared<MailItemInfo>();
        kit->ItemKeyString = key;
        kit->ItemCount = count;
        letter.MailItemList.push_back(kit);
    }
    LetterBox(store).Post(1, letter);
}

// A new pilot's own letters: the welcome letter's newcomer comes with its reveal.
constexpr std::string_view kClaimTheFirstLetters = R"(
tap btnMail
wait Panel_Mail(Clone)
gone Panel_Wait(Clone)
tap btnAllReward
wait Panel_MailReward(Clone) 20
back
wait Panel_MailReward(Clone)
see "Tern"
back
wait Panel_AndroidCreateResult(Clone) 10
wait touch 10
tap touch
gone Panel_AndroidCreateResult(Clone) 10
see "No letters waiting"
back
gone Panel_Mail(Clone)
)";

constexpr std::string_view kClaimTheLetter = R"(
tap btnMail
wait Panel_Mail(Clone)
gone Panel_Wait(Clone)
see "Supplies for the day"
tap btnAllReward
wait Panel_MailReward(Clone) 20
back
gone Panel_MailReward(Clone)
see "No letters waiting"
back
gone Panel_Mail(Clone)
)";

constexpr std::string_view kBattleOnAuto = R"(
tap btnWorld
wait Panel_GameModeMenu(Clone)
tap btnStory
wait Panel_Chapter(Clone) 20
gone Panel_Wait(Clone)
tap "1-1"
tap btnEnter
wait Panel_SquadSelect(Clone)
run 1
tap Panel_SquadSelect(Clone)/Window/body/squads/UISquadSelectSlot(Clone)/frame
run 0.5
tap btnBattleEnter
wait Panel_StageBattle(Clone) 60
gone UIRoundStart(Clone) 10
)";

constexpr std::string_view kBackToTheLobby = R"(
tap "Return"
wait Scene_World 30
gone Panel_Wait(Clone) 20
run 2
back
gone Panel_SquadSelect(Clone)
back
gone Panel_Chapter(Clone)
wait Scene_Lobby 20
gone Panel_Wait(Clone) 10
)";

constexpr std::string_view kBuyAKit = R"(
tap btnShop
wait Panel_Shop(Clone)
gone Panel_Wait(Clone) 10
tap tab_3
tap "Repair Kit"
wait Panel_ShopBuyMsg(Clone)
tap btnBuy
see "Bought for 50 cash: Repair Kit x1."
tap btnOk
gone Panel_ShopBuyMsg(Clone)
back
gone Panel_Shop(Clone)
)";

// A supply crate from the crates' tab, its ten draws revealed card by card; all of them stack in the hold.
constexpr std::string_view kDrawACrate = R"(
tap btnShop
wait Panel_Shop(Clone)
gone Panel_Wait(Clone) 10
tap tab_7
value tab_7 1
tap "Supply Crate"
wait Panel_ShopBuyMsg(Clone)
tap btnBuy
wait Panel_Open_shopbox(Clone)
gone Panel_ShopBuyMsg(Clone)
run 3
back
gone Panel_Open_shopbox(Clone)
back
gone Panel_Shop(Clone)
)";

constexpr std::string_view kToTheLab = R"(
tap btnResearch
wait Panel_ResearchLab(Clone) 20
gone Panel_Wait(Clone) 10
)";

// The first round's research, Field Training, runs to its end at once with the start's Research Notes. After it each
// round starts Light Packing, which Field Training opened, and stops it again: its costs are spent and nothing is
// kept, so that every round finds the lab as the last left it.

constexpr std::string_view kFinishAResearch = R"(
tap "Field Training"
see "Crew gain 10% more experience"
tap btnResearchStart
wait Panel_ResearchMessageBox(Clone)
tap btnResearchConfirm
gone Panel_ResearchMessageBox(Clone)
see "00:29:"
tap btnInstantComplete
see "Use one set of Research Notes to finish Field Training at once?"
tap "Yes"
wait Panel_ResearchLabComplete(Clone)
see "Field Training is complete!"
tap btnOk
gone Panel_ResearchLabComplete(Clone)
see "No research under way"
)";

constexpr std::string_view kStartAndStopAResearch = R"(
tap "Light Packing"
see "Sorties cost 10% less"
tap btnResearchStart
wait Panel_ResearchMessageBox(Clone)
tap btnResearchConfirm
gone Panel_ResearchMessageBox(Clone)
see "01:29:"
run 1
tap btnResearchCancel
tap "Yes"
see "No research under way"
)";

// Two modules for a cup of cocoa at the exchange desk's crew treats, which have no limit.
constexpr std::string_view kExchangeForCocoa = R"(
tap btnExShop
wait Panel_ExShop(Clone)
gone Panel_Wait(Clone) 10
tap toggle_5
value toggle_5 1
tap "Hot Cocoa"
wait Panel_ExShopBuyMsg(Clone)
tap btnBuy
see "Hot Cocoa x1 is yours!"
tap btnOk
gone Panel_ExShopBuyMsg(Clone)
back
gone Panel_ExShop(Clone)
)";

// The lodging's first hall, where Kestrel is offered a cocoa (four in the first round, for her promotion's
// favour); the box that tells of a new favour level comes now and then.
constexpr std::string_view kToTheLodging = R"(
tap btnBase
include parts/lodging_first_hall.journey
)";

constexpr std::string_view kOfferTheCocoa = R"(
tap btnGift
wait Panel_CharacterGift(Clone)
tap "Hot Cocoa"
gone Panel_CharacterGift(Clone)
run 2
tap LodgingCharacter_Char_TU_Wingmate_N/Model_TU_Wingmate_N(Clone)
wait Panel_CharacterGiftPreview(Clone)
)";

constexpr std::string_view kSendTheCocoa = R"(
tap btnSendGift
gone Panel_CharacterGiftPreview(Clone)
see "the Hot Cocoa"
run 0.5
)";

// Wren's first crew story from the archives: played on auto the first time, watched again after; either way its
// choice is the lamp's.
// Wren's file is first in the list until her first episode is done; then the next file leads, and hers is chosen.
constexpr std::string_view kToTheCrewStories = R"(
tap "Crew stories"
wait Panel_EachStory(Clone)
)";

constexpr std::string_view kOpenWrensFile = R"(
tap "Open the file"
wait Panel_PcStoryListDatail(Clone)
gone Panel_EachStory(Clone)
gone Panel_Wait(Clone) 10
)";

constexpr std::string_view kPlayTheCrewStory = R"(
wait Panel_DialogNovel(Clone) 60
wait Panel_DialogNovel(Clone)/buttons/btnAuto 10
tap btnAuto
wait btnChoice 60
tap "Show me the lamp"
gone Panel_DialogNovel(Clone) 120
wait Panel_Lodgin(Clone) 60
)";

// The story of the stage last sortied into, replayed from the archives: its ending, and back to the lodging.
constexpr std::string_view kOpenTheArchives = R"(
tap archives
wait Panel_RoomArchives(Clone)
run 0.5
)";

constexpr std::string_view kReplayTheStageStory = R"(
tap "Replay a story"
wait Panel_LastStory(Clone)
run 0.5
tap btnEnding
wait Panel_DialogNovel(Clone) 30
include parts/story_on_auto.journey
wait Panel_LastStory(Clone) 60
back
gone Panel_LastStory(Clone)
run 1
back
gone Panel_Lodgin(Clone) 20
wait Scene_Lobby 60
gone Panel_Wait(Clone) 10
)";

// Kestrel's promotion in the lab: her level, favour and modules met in the first round, which takes her from grade
// B to A; after it her level is short of the next grade's, and the lab says so.
constexpr std::string_view kToThePromotion = R"(
tap tabUpgrade
tap btnCharSelect
wait Panel_PcWarehouse(Clone)
tap "Kestrel"
gone Panel_PcWarehouse(Clone)
run 0.5
)";

constexpr std::string_view kPromote = R"(
see "Level 30/20"
tap btnCharUpGrade
wait Panel_CharUpGradeMsg(Clone)
tap Panel_CharUpGradeMsg(Clone)/Window/body/btnOk
wait Panel_CharUpGradeResult(Clone) 10
see "Promotion!"
wait touch 10
tap touchArea
gone Panel_CharUpGradeResult(Clone) 10
see "Level 30/35"
)";

constexpr std::string_view kPromotionRefused = R"(
see "Level 30/35"
tap btnCharUpGrade
see "The level is not high enough for this promotion yet."
tap "OK"
gone Panel_MessageBox(Clone)
gone Panel_CharUpGradeMsg(Clone)
)";

constexpr std::string_view kLeaveTheLab = R"(
back
gone Panel_ResearchLab(Clone) 20
wait Scene_Lobby 20
gone Panel_Wait(Clone) 10
)";

// Wren's record from the squads: the Aim Chip put on and taken off again (the slot opens on the piece it holds), and
// the spare Wren linked as her first core and taken out again with a release ticket, so that every round finds her as
// the last left her.
constexpr std::string_view kToWrensRecord = R"(
include parts/wrens_record.journey
see "Wren"
)";

constexpr std::string_view kPutOnAndTakeOff = R"(
tap UICharacterEquipChipNormal(Clone)
wait Panel_ItemEquipInventory(Clone)
tap "Aim Chip"
wait btnEquip
tap btnEquip
gone Panel_ItemEquipInventory(Clone)
gone Panel_Wait(Clone) 10
tap UICharacterEquipChipNormal(Clone)
wait Panel_ItemEquipInventory(Clone)
see "In the slot"
wait btnUnequip
tap btnUnequip
gone Panel_ItemEquipInventory(Clone)
gone Panel_Wait(Clone) 10
)";

constexpr std::string_view kLinkAndUnlinkACore = R"(
include parts/first_core_picked.journey
tap "Link"
wait Panel_MessageBox(Clone)
see "Link this crew member as a core, or fuse it for good?"
tap Panel_MessageBox(Clone)/window/buttons/btnOK
gone Panel_PcWarehouse(Clone)
gone Panel_Wait(Clone) 10
see "100 / 500"
tap UICoreLink(Clone)/socket
see "Take this core out of its position?"
tap btnYes
gone Panel_Wait(Clone) 10
see "0 / 500"
back
gone Panel_CoreLink(Clone)
)";

constexpr std::string_view kLeaveWrensRecord = R"(
back
wait Panel_SquadInfo(Clone) 20
gone Panel_CharacterDetails(Clone)
back
gone Panel_SquadInfo(Clone) 20
wait Scene_Lobby 20
gone Panel_Wait(Clone) 10
)";

// The welcome coupon from the settings: it gives once, and every later round is told that it was used.
constexpr std::string_view kToTheCoupon = R"(
include parts/welcome_coupon_typed.journey
tap btnSendCoupon
)";

constexpr std::string_view kCouponRedeemed = R"(
wait Panel_CouponReward(Clone)
gone Panel_Coupon(Clone)
see "Repair Kit"
tap btnEtcOk
gone Panel_CouponReward(Clone)
tap btnClose
gone Panel_Setting(Clone)
)";

constexpr std::string_view kCouponRefused = R"(
see "already been used"
tap btnOK
gone Panel_MessageBox(Clone)
tap Panel_Coupon(Clone)/Window/body/btnClose
gone Panel_Coupon(Clone)
tap btnClose
gone Panel_Setting(Clone)
)";

// A second pilot on a client of his own: both name themselves, Alder finds Birch by name and asks him, and Birch
// accepts; Birch then stays on his friend screen, where every round's room opens when Alder opens his.
constexpr std::string_view kBefriendASecondPilot = R"(
tap pilot
wait Panel_Profile(Clone)
tap btnNickNameChange
tap Panel_NickName(Clone)/Window/body/inputNickName
type Alder
tap btnNickNameSend
gone Panel_NickName(Clone)
back
gone Panel_Profile(Clone)
client B
include login.journey
tap pilot
wait Panel_Profile(Clone)
tap btnNickNameChange
tap Panel_NickName(Clone)/Window/body/inputNickName
type Birch
tap btnNickNameSend
gone Panel_NickName(Clone)
back
gone Panel_Profile(Clone)
client A
tap btnFriend
wait Panel_Friend(Clone)
gone Panel_Wait(Clone)
tap tabFind
gone Panel_Wait(Clone)
tap tabByName
tap inputSearch
type birch
tap btnSearch
gone Panel_Wait(Clone)
see "Birch"
tap btnAddRequest
see "Ask this pilot to be your friend?"
tap btnYes
gone Panel_MessageBox(Clone)
gone Panel_Wait(Clone)
back
gone Panel_Friend(Clone)
client B
tap btnFriend
wait Panel_Friend(Clone)
gone Panel_Wait(Clone)
run 1.5
tap tabReceived
gone Panel_Wait(Clone)
see "Alder"
tap btnAccept
gone Panel_Wait(Clone)
tap tabFriends
see "Alder"
client A
)";

// A line each way in the room the friend screen opens, then Alder leaves it and Birch is told so.
std::string AChatLineEachWay(int round) {
    return fmt::format(R"(
tap btnFriend
wait Panel_Friend(Clone)
gone Panel_Wait(Clone)
wait Panel_FriendChat(Clone) 30
client B
wait Panel_FriendChat(Clone) 30
client A
tap inputChat
type "Morning {0}, Birch"
tap btnChatSend
see "Morning {0}, Birch" 30
client B
see "Morning {0}, Birch" 30
tap inputChat
type "Clear skies {0}"
tap btnChatSend
see "Clear skies {0}" 30
client A
see "Clear skies {0}" 30
include parts/leave_chat_room.journey
client B
see "Your friend has left the channel." 30
tap "OK"
gone Panel_FriendChat(Clone)
wait Panel_Friend(Clone)
client A
back
gone Panel_Friend(Clone)
wait Scene_Lobby 20
gone Panel_Wait(Clone) 10
)",
                       round);
}

constexpr std::string_view kToTheWorkbench = R"(
tap btnWorkShop
wait Panel_Workbench(Clone) 20
gone Panel_Wait(Clone) 10
)";

constexpr std::string_view kStartAMaking = R"(
tap btnMake
wait Panel_Character_Creator(Clone)
tap btnCreate
gone Panel_Character_Creator(Clone) 10
gone Panel_Wait(Clone) 10
)";

constexpr std::string_view kCollectTheNewcomer = R"(
tap btnCollect
wait Panel_AndroidCreateResult(Clone) 10
wait touch 10
tap touch
gone Panel_AndroidCreateResult(Clone) 10
gone Panel_Wait(Clone) 10
)";

constexpr std::string_view kStartAForge = R"(
tap tab_EquipMaking
wait tableMaking
tap btnMake
wait Panel_Equipment_parts_Creator(Clone)
tap btnMaking
gone Panel_Equipment_parts_Creator(Clone) 10
see "Forging"
)";

constexpr std::string_view kCollectTheForge = R"(
tap tab_EquipMaking
wait tableMaking
tap btnCollect
wait Panel_EquipCreateResult(Clone) 10
run 1
tap btnOk
gone Panel_EquipCreateResult(Clone) 10
)";

// The material list's first piece, of the highest grade, goes into the Attack Chip; a box may ask about its grade.
constexpr std::string_view kChooseTheMaterial = R"(
tap tab_EquipEnchant
wait enchantEquipSelect
tap choose
wait Panel_ItemInventory(Clone) 10
tap "Attack Chip"
gone Panel_ItemInventory(Clone) 10
tap materiaSelect
wait Panel_ItemMatInventory(Clone) 10
tap "Panel_ItemMatInventory(Clone)/Window/body/list/grid/UIInvenItem(Clone): 0/frame"
tap "Confirm"
run 0.5
)";

// A material too small to raise the level shows no after block.
constexpr std::string_view kEnhanceTheChip = R"(
gone Panel_ItemMatInventory(Clone) 10
run 0.5
tap btnEnchant
gone Panel_Wait(Clone) 10
run 0.5
)";

constexpr std::string_view kAPointOfEnhancement = R"(
tap tab_UnitEnchant
tap btnSelectUnit
wait Panel_AndroidInventory(Clone) 10
tap Panel_AndroidInventory(Clone)/Window/body/starterPanel/starter_0/starterCell_0/frame
gone Panel_AndroidInventory(Clone) 10
tap stat_Attack/btnPlus
tap btnUnitEnchant
gone Panel_Wait(Clone) 10
)";

// The first wreck of the list to a bay, and the kit bought finishes it.
constexpr std::string_view kRepairAWreck = R"(
tap tab_Recovery
gone Panel_Wait(Clone) 10
tap "Open bay"
wait Panel_PcWarehouse(Clone) 10
tap "Panel_PcWarehouse(Clone)/Window/body/list/grid/UIPcWarehouse(Clone): 0/frame"
wait Panel_MessageBox_Recovery(Clone) 10
tap Panel_MessageBox_Recovery(Clone)/Window/body/buttons/btnOk
gone Panel_MessageBox_Recovery(Clone)
gone Panel_PcWarehouse(Clone)
gone Panel_Wait(Clone)
tap "Check"
wait Panel_MessageBox_RecoverySpeed(Clone) 10
tap Panel_MessageBox_RecoverySpeed(Clone)/Window/body/buttons/btnOk
gone Panel_MessageBox_RecoverySpeed(Clone)
gone Panel_Wait(Clone)
see "Back on duty"
run 4
)";

constexpr std::string_view kLeaveTheWorkbench = R"(
back
wait Scene_Lobby 30
gone Panel_Wait(Clone) 20
)";

// An auto battle of the first stage leaves nobody wrecked: a crew member outside the squads is wrecked in the
// server's records, as a lost battle would leave it, and the client learns of it on its next start.
void WreckTheNewest(const Path& accounts) {
    AccountStore store(accounts);
    std::optional<Account> account = store.Load(1);
    ASSERT_TRUE(account && !account->Characters.empty());
    PCInfo& newest = *account->Characters.back();
    newest.HP = 0;
    newest.Destroyed = 1;
    store.Save(*account);
}

constexpr std::string_view kOpenTheMissions = R"(
tap btnMission
wait Panel_Quest(Clone)
gone Panel_Wait(Clone) 10
run 0.5
)";

constexpr std::string_view kClaimTheMissions = R"(
tap btnRewardGetAll
wait Panel_QuestCompleteReward(Clone)
tap Panel_QuestCompleteReward(Clone)/Window/body/btnOk
gone Panel_QuestCompleteReward(Clone)
)";

constexpr std::string_view kCloseTheMissions = R"(
tap Panel_Quest(Clone)/Window/body/btnClose
gone Panel_Quest(Clone)
)";

constexpr std::string_view kOpenAndClose = R"(
tap btnSquad
wait Panel_SquadInfo(Clone) 20
run 1
back
gone Panel_SquadInfo(Clone) 20
wait Scene_Lobby 20
gone Panel_Wait(Clone) 10
tap btnDirectLinkPc
wait Panel_PcWarehouse(Clone)
run 1
back
gone Panel_PcWarehouse(Clone)
tap btnSetting
wait Panel_Setting(Clone)
run 1
tap btnClose
gone Panel_Setting(Clone)
run 60
)";

bool Shows(std::string_view name) {
    return Object::FindNamed(name) != nullptr;
}

TEST_F(LongPlay, DISABLED_AnHourOfTheDaysRoundsLeavesTheObjectsAndTheMemoryFlat) {
    constexpr double kHour = 3600;
    // Round 3 is the first to restart and repair, which makes a few things once.
    constexpr int kSettled = 4;
    constexpr int kEnhancements = 6;
    const Path accounts = _data.Location() / "server" / "accounts.sqlite";
    // The test start's crew at level 30, whose positions for a core are open and whose Kestrel may be promoted
    // once, and its spare Wren for the core.
    _server.UseTestStart(TestStart{.level = 30});
    drive::Clients others({.gate = "127.0.0.1:" + std::to_string(_gate.Port()),
                           .dataFolder = _data.Location(),
                           .outFolder = _data.Location(),
                           .journeyName = "served",
                           .size = "1280x720",
                           .seed = 1,
                           .program = ExecutableFolder() / "corvane-drive"});
    _driver->SetClients(&others);
    ASSERT_TRUE(Play("include login.journey") && Play(kClaimTheFirstLetters)) << Why();
    ASSERT_TRUE(Play(kBefriendASecondPilot)) << Why();
    ASSERT_TRUE(Play(kToTheWorkbench) && Play(kStartAMaking) && Play(kStartAForge) && Play(kLeaveTheWorkbench))
        << Why();
    int claims = 0, repairs = 0, newcomers = 0, pieces = 0, joined = 0;
    for (int round = 1; GameSeconds() < kHour || round <= kSettled + 2; ++round) {
        PostTheDaysLetter(accounts, static_cast<uint64_t>(_driver->GetClock().UtcNow().UnixSeconds()));
        ASSERT_TRUE(Play(kClaimTheLetter)) << round << ": " << Why();
        ASSERT_TRUE(Play(kBattleOnAuto)) << round << ": " << Why();
        if (round == 1) {
            ASSERT_TRUE(Play(R"(tap "AUTO")")) << Why();
        }
        ASSERT_TRUE(Play("wait Panel_MissionComplete(Clone) 300\nrun 3")) << round << ": " << Why();
        if (Object::FindComponent<Panel_MessageBox>()) {
            ASSERT_TRUE(Play(R"(tap "OK")")) << Why();
        }
        ASSERT_TRUE(Play(kBackToTheLobby)) << round << ": " << Why();
        ASSERT_TRUE(Play(kBuyAKit) && Play(kDrawACrate) && Play(kToTheLab) &&
                    Play(round == 1 ? kFinishAResearch : kStartAndStopAResearch) && Play(kLeaveTheLab))
            << round << ": " << Why();
        ASSERT_TRUE(Play(kExchangeForCocoa) && Play(kToTheLodging) && Play(kOfferTheCocoa)) << round << ": " << Why();
        if (round == 1) {
            ASSERT_TRUE(Play("tap btnCountUp\ntap btnCountUp\ntap btnCountUp\ntap btnCountUp")) << Why();
        }
        ASSERT_TRUE(Play(kSendTheCocoa)) << round << ": " << Why();
        // A new favour level has its box.
        if (Shows("btnOK")) {
            ASSERT_TRUE(Play("tap btnOK\nrun 0.5")) << round << ": " << Why();
        }
        ASSERT_TRUE(Play("tap btnGiftResultOk\nrun 1")) << round << ": " << Why();
        ASSERT_TRUE(Play(kOpenTheArchives) && Play(kToTheCrewStories)) << round << ": " << Why();
        if (round > 1) {
            ASSERT_TRUE(Play(R"(tap "Wren")")) << round << ": " << Why();
        }
        ASSERT_TRUE(Play(kOpenWrensFile)) << round << ": " << Why();
        ASSERT_TRUE(Play(round == 1 ? R"(tap "Watch")" : "tap \"Complete\"\ntap \"Watch again\"") &&
                    Play(kPlayTheCrewStory))
            << round << ": " << Why();
        // The first watching tells that the episode is done; a replay reopens the file.
        if (round == 1) {
            ASSERT_TRUE(Play(R"(see "complete" 20)")) << Why();
        } else {
            ASSERT_TRUE(Play("wait Panel_PcStoryListDatail(Clone) 20")) << round << ": " << Why();
        }
        ASSERT_TRUE(Play("run 2")) << round << ": " << Why();
        if (Shows("Panel_PcStoryListDatail(Clone)")) {
            ASSERT_TRUE(Play("back\nwait Panel_EachStory(Clone)\ngone Panel_PcStoryListDatail(Clone)"))
                << round << ": " << Why();
        }
        if (Shows("Panel_EachStory(Clone)")) {
            ASSERT_TRUE(Play("back\ngone Panel_EachStory(Clone)")) << round << ": " << Why();
        }
        if (!Shows("Panel_RoomArchives(Clone)")) {
            ASSERT_TRUE(Play(kOpenTheArchives)) << round << ": " << Why();
        }
        ASSERT_TRUE(Play(kReplayTheStageStory)) << round << ": " << Why();
        ASSERT_TRUE(Play(kToTheLab) && Play(kToThePromotion) && Play(round == 1 ? kPromote : kPromotionRefused) &&
                    Play(kLeaveTheLab))
            << round << ": " << Why();
        ASSERT_TRUE(Play(kToWrensRecord) && Play(kPutOnAndTakeOff) && Play(kLinkAndUnlinkACore) &&
                    Play(kLeaveWrensRecord))
            << round << ": " << Why();
        ASSERT_TRUE(Play(kToTheCoupon) && Play(round == 1 ? kCouponRedeemed : kCouponRefused))
            << round << ": " << Why();
        ASSERT_TRUE(Play(AChatLineEachWay(round))) << round << ": " << Why();

        // Every third round the pilot quits and comes back, to a crew member wrecked meanwhile.
        if (round % 3 == 0) {
            WreckTheNewest(accounts);
            ASSERT_TRUE(Play(kSignInAgain)) << round << ": " << Why();
        }
        ASSERT_TRUE(Play(kToTheWorkbench)) << round << ": " << Why();
        ASSERT_TRUE(Play("tap tab_Making\nrun 0.5")) << round << ": " << Why();
        if (Shows("btnCollect")) {
            ASSERT_TRUE(Play(kCollectTheNewcomer) && Play(kStartAMaking)) << round << ": " << Why();
            ++newcomers;
            if (round > kSettled) ++joined;
        }
        ASSERT_TRUE(Play("tap tab_EquipMaking\nwait tableMaking\nrun 0.5")) << round << ": " << Why();
        if (Shows("btnCollect")) {
            ASSERT_TRUE(Play(kCollectTheForge)) << round << ": " << Why();
            // The chip's cost grows with its level; later pieces stay in the hold.
            if (++pieces <= kEnhancements) {
                ASSERT_TRUE(Play(kChooseTheMaterial)) << round << ": " << Why();
                if (Object::FindComponent<Panel_MessageBox>()) {
                    ASSERT_TRUE(Play("tap btnYes\ngone Panel_MessageBox(Clone)")) << round << ": " << Why();
                }
                ASSERT_TRUE(Play(kEnhanceTheChip)) << round << ": " << Why();
            }
            ASSERT_TRUE(Play(kStartAForge)) << round << ": " << Why();
        }
        if (round <= 10) {
            ASSERT_TRUE(Play(kAPointOfEnhancement)) << round << ": " << Why();
        }
        if (!Common::Store().GetPCNeedRecovery().empty()) {
            ASSERT_TRUE(Play(kRepairAWreck)) << round << ": " << Why();
            ++repairs;
        }
        ASSERT_TRUE(Play(kLeaveTheWorkbench)) << round << ": " << Why();

        ASSERT_TRUE(Play(kOpenTheMissions)) << round << ": " << Why();
        if (Shows("btnRewardGetAll")) {
            ASSERT_TRUE(Play(kClaimTheMissions)) << round << ": " << Why();
            ++claims;
        }
        ASSERT_TRUE(Play(kCloseTheMissions)) << round << ": " << Why();
        ASSERT_TRUE(Play(kOpenAndClose)) << round << ": " << Why();
        Measure("round", round, kSettled, joined);
    }
    fmt::print("{} newcomers, {} pieces forged ({} fed to the chip), {} repairs, {} mission claims\n", newcomers,
               pieces, std::min(pieces, kEnhancements), repairs, claims);
    EXPECT_GT(newcomers, 0);
    EXPECT_GT(pieces, 0);
    EXPECT_GT(repairs, 0);
    EXPECT_GT(claims, 0);
    ExpectNoDrift();
}

}  // namespace
}  // namespace corvane
