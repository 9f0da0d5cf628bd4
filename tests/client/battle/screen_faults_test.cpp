// The world server fails at a request of one of the screens where the player makes, buys or claims something: it is
// gone, answers rubbish, does the request and answers only long after the client stopped waiting, or gets the request
// only after the client gave up on it, re-sent it and went on. The player gets the box that offers to try again, the
// screen goes on to what the request led to, and the account ends as the same play without the fault leaves it:
// nothing lost and nothing granted twice, the re-sent request and the late copy included.
#include <chrono>
#include <ranges>
#include <thread>
#include <utility>
#include <vector>

#include "client/datastore/data_manager.h"
#include "client/net/web_manager.h"
#include "client/rules/common.h"
#include "client/webapi/model/requests.h"
#include "client/webapi/model/world_codec.h"
#include "other_pilot.h"
#include "platform/base/json.h"
#include "served_client.h"

namespace corvane {
namespace {

// The player, the first pilot that signed in.
constexpr uint64_t kPlayerWid = 1;

// A pilot named Birch whom the player can find and ask.
void Birch(int port) {
    OtherPilot birch(port, "Birch");
}

// Birch, who has asked the player to be his friend.
void BirchAsks(int port) {
    OtherPilot birch(port, "Birch");
    EXPECT_EQ(birch.Send<C2W_FRIEND_INVITE>(kPlayerWid).ErrorCode, 0);
}

// A screen's request: the way to it from the lobby, the player's actions that send it, and what they lead to once it
// is answered. A seasoned pilot signs in for the first time with the crew at level 30 and its spares.
struct ScreenRequest {
    std::string_view name;
    std::string_view cue;
    std::string_view toTheScreen;
    std::string_view actions;
    std::string_view then;
    bool seasoned = false;
    // What the account is given before the pilot signs in again, for what no short road leads to.
    void (*prepare)(corvane::Account&) = nullptr;
    // From the title to where the way to the screen begins.
    std::string_view signIn = "include login.journey";
    // What the server holds before the player goes there, beyond the player's own account.
    void (*others)(int serverPort) = nullptr;
};

// The way to the workbench, which the roads below begin with.
#define TO_THE_WORKBENCH "tap btnWorkShop\nwait Panel_Workbench(Clone) 20\n"
// The forge's maker opened from the workbench and set to its most power.
#define THE_FORGE_AT_ITS_MOST                                                                                       \
    "tap tab_EquipMaking\nwait tableMaking\ntap btnMake\nwait Panel_Equipment_parts_Creator(Clone)\ntap resPower\n" \
    "tap btnMax\n"
// The same, its part started.
#define A_PART_FORGING \
    THE_FORGE_AT_ITS_MOST "tap btnMaking\ngone Panel_Equipment_parts_Creator(Clone) 10\nsee \"Forging\"\n"

constexpr ScreenRequest kMake{"make", "/pcmaking_create", R"(
tap btnWorkShop
wait Panel_Workbench(Clone) 20
tap btnMake
wait Panel_Character_Creator(Clone)
)",
                              "tap btnCreate",
                              R"(
gone Panel_Character_Creator(Clone) 10
see "Assembling"
)"};

constexpr ScreenRequest kResearch{"research", "/research_begin", R"(
tap btnResearch
wait Panel_ResearchLab(Clone)
see "Field Training"
run 0.5
tap btnResearchStart
wait Panel_ResearchMessageBox(Clone)
)",
                                  "tap btnResearchConfirm",
                                  R"(
gone Panel_ResearchMessageBox(Clone)
see "00:2"
)"};

constexpr ScreenRequest kMailClaim{"mail_claim", "/mail_reward", R"(
tap btnMail
wait Panel_Mail(Clone)
gone Panel_Wait(Clone)
tap "Welcome aboard the Corvane"
see "the quartermaster has set aside"
)",
                                   "tap btnReward",
                                   R"(
wait Panel_MailReward(Clone) 20
see "Received"
)"};

constexpr ScreenRequest kGacha{"gacha", "/shop_buy_cash", R"(
tap btnShop
wait Panel_Shop(Clone)
gone Panel_Wait(Clone) 10
tap "Supply Crate"
wait Panel_ShopBuyMsg(Clone)
)",
                               "tap btnBuy",
                               R"(
wait Panel_Open_shopbox(Clone) 20
)"};

constexpr ScreenRequest kCoupon{"coupon", "/use_coupon", R"(
include parts/welcome_coupon_typed.journey
)",
                                "tap btnSendCoupon",
                                R"(
wait Panel_CouponReward(Clone) 20
see "Repair Kit"
)"};

constexpr ScreenRequest kFinishNow{"finish_now", "/pcmaking_useitem", TO_THE_WORKBENCH R"(
tap btnMake
wait Panel_Character_Creator(Clone)
tap btnCreate
gone Panel_Character_Creator(Clone) 10
see "Assembling"
tap btnFinishNow
see "Use one Rush Order to finish this making at once?"
)",
                                   R"(tap "Yes")", R"(
wait Panel_AndroidCreateResult(Clone) 10
)"};

constexpr ScreenRequest kCollect{"collect", "/equipmaking_result", TO_THE_WORKBENCH A_PART_FORGING "run 601\n",
                                 "tap btnCollect", R"(
wait Panel_EquipCreateResult(Clone) 10
)"};

// A unit made in slot 1 and finished while the pilot was away.
void FinishTheMaking(corvane::Account& account) {
    for (const Shared<MakerSlot>& slot : account.UnitMakers) {
        if (!slot->ResultKey.empty()) slot->EndTime = slot->StartTime;
    }
}

constexpr ScreenRequest kUnitCollect{.name = "unit_collect",
                                     .cue = "/pcmaking_result",
                                     .toTheScreen = TO_THE_WORKBENCH "wait btnCollect 10\n",
                                     .actions = "tap btnCollect",
                                     .then = R"(
wait Panel_AndroidCreateResult(Clone) 10
)",
                                     .prepare = FinishTheMaking,
                                     .signIn = "include login.journey\n" TO_THE_WORKBENCH R"(
tap btnMake
wait Panel_Character_Creator(Clone)
tap btnCreate
gone Panel_Character_Creator(Clone) 10
see "Assembling"
)"};

// The forge's part started at its most power.
constexpr ScreenRequest kForge{"forge", "/equipmaking_create", TO_THE_WORKBENCH THE_FORGE_AT_ITS_MOST R"(see "990"
)",
                               "tap btnMaking", R"(
gone Panel_Equipment_parts_Creator(Clone) 10
see "Forging"
)"};

constexpr ScreenRequest kForgeFinishNow{"forge_finish_now", "/equipmaking_useitem",
                                        TO_THE_WORKBENCH A_PART_FORGING R"(tap btnFinishNow
see "Use one Rush Order to finish this making at once?"
)",
                                        R"(tap "Yes")", R"(
wait Panel_EquipCreateResult(Clone) 10
)"};

constexpr ScreenRequest kEnchant{"enchant", "/enchant", TO_THE_WORKBENCH R"(
tap tab_EquipEnchant
wait enchantEquipSelect
tap choose
wait Panel_ItemInventory(Clone) 10
tap "Attack Chip"
gone Panel_ItemInventory(Clone) 10
tap materiaSelect
wait Panel_ItemMatInventory(Clone) 10
tap "Guard Chip"
tap "Confirm"
gone Panel_ItemMatInventory(Clone) 10
wait afterStat
)",
                                 "tap btnEnchant", R"(
gone afterStat 10
see "Add material"
)"};

constexpr ScreenRequest kUnitEnchant{"unit_enchant", "/pc_enchant_new", TO_THE_WORKBENCH R"(
tap tab_UnitEnchant
tap btnSelectUnit
wait Panel_AndroidInventory(Clone) 10
tap Panel_AndroidInventory(Clone)/Window/body/starterPanel/starter_0/starterCell_0/frame
gone Panel_AndroidInventory(Clone) 10
tap stat_Attack/btnPlus
tap stat_Attack/btnPlus
tap stat_Attack/btnPlus
see "7"
)",
                                     "tap btnUnitEnchant", R"(
gone Panel_Wait(Clone) 10
tap btnSelectUnit
wait Panel_AndroidInventory(Clone) 10
tap Panel_AndroidInventory(Clone)/Window/body/starterPanel/starter_0/starterCell_0/frame
gone Panel_AndroidInventory(Clone) 10
see "7"
)"};

// Tern given up to raise Wren's caps.
constexpr ScreenRequest kMaxEnchant{"max_enchant",
                                    "/pc_maxenchant",
                                    TO_THE_WORKBENCH R"(
tap tab_UnitEnchant
tap btnSelectUnit
wait Panel_AndroidInventory(Clone) 10
tap Panel_AndroidInventory(Clone)/Window/body/starterPanel/starter_0/starterCell_0/frame
gone Panel_AndroidInventory(Clone) 10
tap btnMaxEnchant
wait Panel_UnitMaxEnchant(Clone)
tap UIUnitEnchant(Clone)/frame
wait Panel_CombatReinforMaterialInven(Clone)
tap "UICombatReinforMaterial(Clone): 0/frame"
tap Panel_CombatReinforMaterialInven(Clone)/Window/body/btnOk
gone Panel_CombatReinforMaterialInven(Clone)
see "Tern"
)",
                                    "tap Panel_UnitMaxEnchant(Clone)/Window/body/btnOk",
                                    R"(
gone Panel_Wait(Clone) 10
gone "Tern"
)",
                                    true};

// The test start's spare Tern taken apart.
constexpr ScreenRequest kDisassemble{"disassembly",
                                     "/disassemble_pc",
                                     TO_THE_WORKBENCH R"(
tap tab_Disassemble
tap "Add units"
wait Panel_PcWarehouse(Clone) 10
tap "Tern"
tap btnDecision
see "Take them apart all the same?"
tap btnYes
gone Panel_MessageBox(Clone)
gone Panel_PcWarehouse(Clone) 10
see "Tern"
tap btnDisassemble
see "The chosen units are taken apart for good. Go ahead?"
)",
                                     "tap btnYes",
                                     R"(
wait Panel_DisassembleResult(Clone) 10
)",
                                     true};

// The spare Guard Chip taken apart.
constexpr ScreenRequest kItemDisassemble{"item_disassembly", "/disassemble_item", TO_THE_WORKBENCH R"(
tap tab_Disassemble
tap subTabEquip
tap "Add equipment"
wait Panel_ItemInventory(Clone) 10
tap "Guard Chip"
tap btnConfirm
gone Panel_ItemInventory(Clone) 10
see "Guard Chip"
tap btnDisassemble
see "The chosen equipment is taken apart for good. Go ahead?"
)",
                                         "tap btnYes", R"(
wait Panel_DisassembleResult(Clone) 10
)"};

constexpr ScreenRequest kGift{"gift", "/gift", R"(
tap btnBase
wait Panel_Lodgin(Clone)
run 3
tap btnZoomOut
tap btnZoomOut
tap btnZoomOut
tap btnZoomOut
tap btnZoomOut
tap btnZoomOut
run 3
drag logRoom captain
run 1
tap btnGift
wait Panel_CharacterGift(Clone)
tap "Training Manual"
run 2
tap LodgingCharacter_Char_TU_Leader_N/Model_TU_Leader_N(Clone)
wait Panel_CharacterGiftPreview(Clone)
)",
                              "tap btnSendGift", R"(
wait Panel_CharacterGiftResultSkillExp(Clone)
)"};

constexpr ScreenRequest kLock{"lock", "/pc_lock", R"(
tap btnDirectLinkPc
wait Panel_PcWarehouse(Clone)
tap "Rook"
wait btnUnlocked
)",
                              "tap btnUnlocked", R"(
wait btnLocked
gone Panel_Wait(Clone)
wait frame/lock
)"};

constexpr ScreenRequest kItemLock{"item_lock", "/item_lock", R"(
tap btnDirectLinkEquip
wait Panel_ItemInventory(Clone)
tap "Attack Chip"
wait btnLock
)",
                                  "tap btnLock", R"(
wait btnUnLock
gone Panel_Wait(Clone)
)"};

constexpr ScreenRequest kEquip{"equip", "/set_item_to_equip", R"(
include parts/wrens_record.journey
tap UICharacterEquipChipNormal(Clone)
wait Panel_ItemEquipInventory(Clone)
tap "Attack Chip"
wait btnEquip
)", "tap btnEquip", R"x(
gone Panel_ItemEquipInventory(Clone)
see "(+12)"
)x", true};

// Wren's core links, and the spare Wren picked for the first position.
constexpr std::string_view kToTheSpareCore = R"(
tap btnDirectLinkPc
wait Panel_PcWarehouse(Clone)
tap "Wren"
wait btnUnlocked
tap btnDetail
wait Panel_CharacterDetails(Clone) 20
include parts/first_core_picked.journey
tap "Link"
wait Panel_MessageBox(Clone)
see "Link this crew member as a core, or fuse it for good?"
)";

constexpr ScreenRequest kCoreLink{
    "core_link", "/set_core_to_equip", kToTheSpareCore, "tap Panel_MessageBox(Clone)/window/buttons/btnOK", R"(
gone Panel_PcWarehouse(Clone)
see "100 / 500"
)", true};

constexpr ScreenRequest kThrowAway{"throw_away", "/item_remove", R"(
tap btnDirectLinkMat
wait Panel_MaterialWarehouse(Clone)
tap "Rush Order"
see "X3"
tap btnWastebasket
wait Panel_MessageBox(Clone)
)",
                                   R"(tap "Yes")", R"(
gone Panel_MessageBox(Clone)
gone Panel_Wait(Clone)
)"};

constexpr ScreenRequest kPurchase{"purchase", "/shop_buy_cash", R"(
tap btnShop
wait Panel_Shop(Clone)
gone Panel_Wait(Clone) 10
tap tab_3
value tab_3 1
tap "Repair Kit"
wait Panel_ShopBuyMsg(Clone)
)",
                                  "tap btnBuy", R"(
see "Bought for 50 cash: Repair Kit x1." 20
)"};

constexpr ScreenRequest kExchange{"exchange", "/exshop_buy", R"(
tap btnExShop
wait Panel_ExShop(Clone)
gone Panel_Wait(Clone) 10
value toggle_1 1
tap "Training Manual"
wait Panel_ExShopBuyMsg(Clone)
)",
                                  "tap btnBuy", R"(
see "Training Manual x1 is yours!" 20
)"};

// The first stage cleared on auto completes the day's one-clear order.
constexpr ScreenRequest kQuestClaim{.name = "quest_claim",
                                    .cue = "/quest_reward",
                                    .toTheScreen = R"(
wait Panel_SquadSelect(Clone)
run 1
tap Panel_SquadSelect(Clone)/Window/body/squads/UISquadSelectSlot(Clone)/frame
run 0.5
tap toggleAutoBattle
value toggleAutoBattle 1
tap btnBattleEnter
wait Panel_StageBattle(Clone) 60
wait Panel_MissionComplete(Clone) 300
run 12
tap "Return"
wait Scene_World 30
gone Panel_Wait(Clone) 20
back
gone Panel_SquadSelect(Clone)
back
gone Panel_Chapter(Clone)
wait Scene_Lobby 20
gone Panel_Wait(Clone) 10
tap btnMission
wait Panel_Quest(Clone)
wait btnRewardGetAll
)",
                                    .actions = "tap btnComplete",
                                    .then = "wait Panel_QuestCompleteReward(Clone) 20",
                                    .signIn = kToSortie};

// Every crew member but the leader home from a lost battle, a wreck.
void WreckTheCrew(corvane::Account& account) {
    for (const Shared<PCInfo>& pc : account.Characters | std::views::drop(1)) {
        pc->HP = 0;
        pc->Destroyed = 1;
    }
}

// The repair bays, and Puffin's wreck chosen for the first open one.
#define PUFFIN_CHOSEN_FOR_A_BAY                                                                                    \
    "tap btnRecovery\nwait Scene_WorkBench 30\nwait Panel_Workbench(Clone) 20\ngone Panel_Wait(Clone) 20\nrun 1\n" \
    "tap \"Open bay\"\nwait Panel_PcWarehouse(Clone) 10\ntap \"Puffin\"\nwait Panel_MessageBox_Recovery(Clone) 10\n"
#define SEND_TO_THE_BAY "tap Panel_MessageBox_Recovery(Clone)/Window/body/buttons/btnOk"

constexpr ScreenRequest kRepair{"repair", "/pcrestore_add", PUFFIN_CHOSEN_FOR_A_BAY, SEND_TO_THE_BAY, R"(
gone Panel_MessageBox_Recovery(Clone)
gone Panel_PcWarehouse(Clone)
see "Repairing"
)",
                                false,    WreckTheCrew};

constexpr ScreenRequest kRepairKit{"repair_kit",
                                   "/pcrestore_useitem",
                                   PUFFIN_CHOSEN_FOR_A_BAY SEND_TO_THE_BAY R"(
gone Panel_MessageBox_Recovery(Clone)
see "Repairing"
tap "Check"
wait Panel_MessageBox_RecoverySpeed(Clone) 10
)",
                                   "tap Panel_MessageBox_RecoverySpeed(Clone)/Window/body/buttons/btnOk",
                                   R"(
gone Panel_MessageBox_RecoverySpeed(Clone)
see "Back on duty"
)",
                                   false,
                                   WreckTheCrew};

// Kestrel, at the test start's level, has the favour that her promotion asks as well.
void BefriendKestrel(corvane::Account& account) {
    for (const Shared<PCInfo>& pc : account.Characters) {
        if (pc->Index == "Char_TU_Wingmate_N") pc->FavorPoint = 1000;
    }
}

constexpr ScreenRequest kPromotion{
    "promotion", "/pc_promotion", R"(
tap btnResearch
wait Panel_ResearchLab(Clone)
tap tabUpgrade
tap btnCharSelect
wait Panel_PcWarehouse(Clone)
tap "Kestrel"
gone Panel_PcWarehouse(Clone)
tap btnCharUpGrade
wait Panel_CharUpGradeMsg(Clone)
)", "tap Panel_CharUpGradeMsg(Clone)/Window/body/btnOk", R"(
wait Panel_CharUpGradeResult(Clone) 20
)", true, BefriendKestrel};

#undef SEND_TO_THE_BAY
#undef PUFFIN_CHOSEN_FOR_A_BAY
#undef A_PART_FORGING
#undef THE_FORGE_AT_ITS_MOST
#undef TO_THE_WORKBENCH

constexpr ScreenRequest kFriendRequest{.name = "friend_request",
                                       .cue = "/friend_invite",
                                       .toTheScreen = R"(
tap btnFriend
wait Panel_Friend(Clone)
gone Panel_Wait(Clone)
tap tabFind
gone Panel_Wait(Clone)
tap inputSearch
type Birch
tap btnSearch
gone Panel_Wait(Clone)
see "Birch"
tap btnAddRequest
see "Ask this pilot to be your friend?"
)",
                                       .actions = "tap btnYes",
                                       .then = R"(
gone UIFriendListAdd(Clone) 20
gone Panel_Wait(Clone)
gone Panel_MessageBox(Clone)
tap tabSent
gone Panel_Wait(Clone)
see "1 / 50"
see "Birch"
)",
                                       .others = &Birch};

constexpr ScreenRequest kFriendAccept{.name = "friend_accept",
                                      .cue = "/friend_accept",
                                      .toTheScreen = R"(
include parts/requests_received.journey
see "Birch"
)",
                                      .actions = "tap btnAccept",
                                      .then = R"(
gone Panel_Wait(Clone) 20
see "Nobody has asked you yet."
gone Panel_MessageBox(Clone)
tap tabFriends
see "4 / 50"
see "Birch"
)",
                                      .others = &BirchAsks};

struct Case {
    const ScreenRequest* request;
    Fault fault;
    // For a paused server: whether its late answer comes while the box is still up, or only after the player tried
    // again and the re-sent request was answered.
    bool lateUnderTheBox = false;
};

void PrintTo(const Case& fault, std::ostream* out) {
    *out << fault.request->name << " " << FaultName(fault.fault) << (fault.lateUnderTheBox ? " late" : "");
}

constexpr std::string_view kLostText = "The station is not answering";

class ScreenClient : public ServedClient {
public:
    void TestBody() override {}
    using ServedClient::Account;
    using ServedClient::Failure;

    // Signs in, opens the screen and sends its request, failing it as the case says; false on the first thing that
    // went wrong.
    bool PlayRequest(const ScreenRequest& request, const Case* faulty) {
        if (request.seasoned) _server.UseTestStart(TestStart{.level = 30});
        if (!Play(request.signIn)) return false;
        if (request.prepare && !Prepare(request.prepare)) return false;
        if (request.others) request.others(_server.HttpPort());
        if (!Play(request.toTheScreen)) return false;
        if (!faulty) return Play(request.actions) && Play(request.then);
        _gate.Arm(std::string(request.cue), faulty->fault);
        if (!Play(request.actions) || !Play(fmt::format("see \"{}\" 60", kLostText))) return false;
        EXPECT_GT(_gate.Failed(), 0) << "the gate never failed";
        _gate.Mend();
        if (faulty->lateUnderTheBox) {
            _gate.AnswerLate();
            return Play(fmt::format("gone \"{}\" 10", kLostText)) && Play(request.then);
        }
        if (!Play(R"(tap "Try again")")) return false;
        if (faulty->fault != Fault::Late) {
            _gate.AnswerLate();
            return Play(request.then);
        }
        // The first attempt reaches the server only once the re-sent one has been answered and the screen went on.
        if (!Play(request.then)) return false;
        AskTheServerAnotherThing();
        _gate.AnswerLate();
        // The held copy goes on to the server on a thread of the gate's, at the machine's pace, not the game's.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (_gate.PassedLate() == 0 && std::chrono::steady_clock::now() < deadline) {
            if (!Play("run 0.1")) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_GT(_gate.PassedLate(), 0) << "the first attempt never reached the server";
        return true;
    }

    std::string Tree() { return _driver->Tree(); }
    Path Accounts() const { return _data.Location() / "server" / "accounts.sqlite"; }

    // A request of the pilot's after the screen's own, numbered far beyond the client's: the copy that comes late is
    // then neither the last request nor a re-send of it.
    void AskTheServerAnotherThing() {
        C2W_CURRENCY_INFO ask;
        ask.AccessToken = Common::Store().AccessToken;
        ask.WID = Common::Store().WID;
        ask.Sequence = 1'000'000;
        httplib::Client server("127.0.0.1", _server.HttpPort());
        server.set_read_timeout(std::chrono::seconds(WebManager::kStallSeconds));
        const httplib::Result answer = server.Post("/currencyinfo", WriteRequest(ask), "application/json");
        ASSERT_TRUE(answer);
        EXPECT_EQ(ReadReply<C2W_CURRENCY_INFO>(answer->body).ErrorCode, 0);
    }

    // Changes the stored account while the client is away, and signs in again.
    bool Prepare(void (*prepare)(corvane::Account&)) {
        {
            AccountStore store(Accounts());
            std::optional<corvane::Account> account = store.Load(1);
            if (!account) return false;
            prepare(*account);
            store.Save(*account);
        }
        return Play(kSignInAgain);
    }

    // Beyond the stock: what each request may change of a crew member, a piece of equipment, the workbench, the
    // research, the orders and the purchases. Times are left out, as a failed request costs the player some.
    std::string Kept() const {
        std::string kept = Account().Summary();
        const std::optional<corvane::Account> account = AccountStore(Accounts()).Load(1);
        if (!account) return kept + "; no account";
        kept += fmt::format("; last id {}", account->LastId);
        for (const Shared<PCInfo>& pc : account->Characters) {
            kept +=
                fmt::format("\n{} {} grade {} level {} exp {} hp {} lock {} favour {} wrecked {} core bonus {} look {}",
                            pc->PCId, pc->Index, pc->Grade, pc->Level, pc->CurrentExp, pc->HP, pc->IsLock,
                            pc->FavorPoint, pc->Destroyed, pc->CoreLinkBonus_KeyString, pc->SetSkinKeyString);
            for (const Shared<SkillInfo>& skill : pc->HaveSkillList)
                kept += fmt::format(" {}:{}/{}", skill->SkillKeyString, skill->SkillLevel, skill->SkillExp);
            for (const Shared<PCEquipSlotInfo>& slot : pc->PCEquipSlotList)
                kept += fmt::format(" slot {}={}{}", slot->SlotNo, slot->EquippedItemInfo->ItemSN,
                                    slot->IsPermanentCoreSlot ? " fused" : "");
            for (const Shared<PCEnchantAttrInfo>& attr : pc->PCEnchantAttrInfoList)
                kept += fmt::format(" enchant {}:{}", attr->AttrType, attr->EnchantAfterCount);
            kept += " caps " + ToJson(*pc->PCMaxEnchantAttrInfo);
        }
        for (const Shared<ItemInfo>& item : account->Items) {
            kept += fmt::format("\n{} {} x{} +{} points {} lock {} on {}:{}", item->ItemSN, item->ItemKeyString,
                                item->StackCount, item->EnchantLevel, item->EnchantPoint, item->IsLock,
                                item->EquippedPCID, item->EquipSlot);
        }
        for (const Shared<MakerSlot>& slot : account->UnitMakers)
            kept += fmt::format("\nunit maker {} {} {}", slot->SlotNo, slot->Open, slot->ResultKey);
        for (const Shared<MakerSlot>& slot : account->EquipMakers)
            kept += fmt::format("\nequipment maker {} {} {}", slot->SlotNo, slot->Open, slot->ResultKey);
        for (const Shared<PCRestoreSlotInfo>& bay : account->RepairSlots)
            kept += fmt::format("\nbay {} {} {}", bay->SlotNo, bay->SlotState, bay->PCID);
        for (const Shared<ResearchInfo>& research : account->Research)
            kept += fmt::format("\nresearch {} {}", research->ResearchKeyString, research->Status);
        for (const Shared<KeptQuest>& quest : account->Quests)
            kept += fmt::format("\norder {} {} {}", quest->Key, quest->IngCount, quest->Status);
        for (const Shared<ShopBuyInfo>& bought : account->ShopPurchases)
            kept += fmt::format("\nbought {} x{}", bought->ShopKeyString, bought->BuyCount);
        for (const Shared<ExShopBuyInfo>& bought : account->ExShopPurchases)
            kept += fmt::format("\nexchanged {} x{}", bought->ExShopKeyString, bought->BuyCount);
        return kept;
    }
};

// The faults each request is played under, one bit each; a pause whose late answer comes under the box is its own.
enum FaultSet : unsigned { kGone = 1, kRubbish = 2, kPaused = 4, kPausedLate = 8, kLate = 16 };
// Every request meets a server that is gone, one that answers rubbish and one that holds its answer back.
constexpr unsigned kEach = kGone | kRubbish | kPaused;

struct RequestFaults {
    const ScreenRequest* request;
    unsigned faults;
};

constexpr RequestFaults kRequestFaults[] = {
    {&kFinishNow, kEach | kPausedLate | kLate},
    {&kCollect, kEach | kLate},
    {&kUnitCollect, kEach | kLate},
    {&kForge, kEach | kLate},
    {&kForgeFinishNow, kEach | kLate},
    {&kEnchant, kEach | kLate},
    {&kUnitEnchant, kEach | kLate},
    {&kMaxEnchant, kEach | kLate},
    {&kDisassemble, kEach | kLate},
    {&kItemDisassemble, kEach | kLate},
    {&kGift, kEach | kLate},
    {&kLock, kEach | kPausedLate | kLate},
    {&kItemLock, kEach | kLate},
    {&kEquip, kEach | kLate},
    {&kCoreLink, kEach | kLate},
    {&kThrowAway, kEach | kLate},
    {&kPurchase, kEach | kLate},
    {&kExchange, kEach | kPausedLate | kLate},
    {&kQuestClaim, kEach | kLate},
    {&kRepair, kEach | kLate},
    {&kRepairKit, kEach | kLate},
    {&kPromotion, kEach | kLate},
    {&kMake, kEach | kPausedLate | kLate},
    {&kResearch, kEach | kLate},
    {&kMailClaim, kEach | kPausedLate | kLate},
    {&kGacha, kEach | kPausedLate | kLate},
    {&kCoupon, kEach | kPausedLate | kLate},
    {&kFriendRequest, kEach | kPausedLate | kLate},
    {&kFriendAccept, kEach | kPausedLate | kLate},
};

// Each fault of the row, as a case of its own.
std::vector<Case> CasesOf(const RequestFaults& row) {
    constexpr std::pair<FaultSet, Case> kKinds[] = {{kGone, {nullptr, Fault::Gone}},
                                                    {kRubbish, {nullptr, Fault::Rubbish}},
                                                    {kPaused, {nullptr, Fault::Paused}},
                                                    {kPausedLate, {nullptr, Fault::Paused, true}},
                                                    {kLate, {nullptr, Fault::Late}}};
    std::vector<Case> cases;
    for (const auto& [bit, kind] : kKinds) {
        if (!(row.faults & bit)) continue;
        cases.push_back(kind);
        cases.back().request = row.request;
    }
    return cases;
}

void PrintTo(const RequestFaults& row, std::ostream* out) {
    *out << row.request->name;
}

// A request's faults are played one after another, each by a client and a server of their own, against what the
// same play leaves in an account when nothing fails: that is played once for them all.
class ScreenFaults : public ::testing::TestWithParam<RequestFaults> {};

TEST_P(ScreenFaults, ThePlayerGetsTheBoxAndTheAccountCountsOnce) {
    const ScreenRequest& request = *GetParam().request;
    std::string clean;
    {
        ScreenClient road;
        ASSERT_TRUE(road.PlayRequest(request, nullptr)) << road.Failure() << "\n" << road.Tree();
        clean = road.Kept();
    }
    for (const Case& fault : CasesOf(GetParam())) {
        SCOPED_TRACE(::testing::PrintToString(fault));
        ScreenClient client;
        if (!client.PlayRequest(request, &fault)) {
            ADD_FAILURE() << client.Failure() << "\n" << client.Tree();
            continue;
        }
        EXPECT_EQ(client.Kept(), clean);
    }
}

std::string RowName(const ::testing::TestParamInfo<RequestFaults>& info) {
    return std::string(info.param.request->name);
}

INSTANTIATE_TEST_SUITE_P(Faults, ScreenFaults, ::testing::ValuesIn(kRequestFaults), RowName);

}  // namespace
}  // namespace corvane
