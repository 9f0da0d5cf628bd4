// The second reading of every world-server record: its members' names, widths and order, written out by hand from
// the world server's field lists, against what the FIELDS lists declare. A JSON round trip cannot see a member that is
// wider than it should be, nor the order of the binary form; this table can.
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "client/webapi/model/records.h"
#include "client/webapi/model/requests.h"
#include "platform/base/error.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {
namespace {

// Turns a member's C++ type into the short word used in the expected lists below. The primary
// template handles text, numbers and nested records; the specializations peel off one wrapper each
// and ask Kind again for what is inside, so wrappers may nest in any order.
template <class T>
struct Kind {
    static std::string Name() {
        if constexpr (std::is_same_v<T, std::string>) {
            return "text";
        } else if constexpr (std::is_floating_point_v<T>) {
            // The width comes from sizeof, so a double reads as f64 and a float as f32.
            return "f" + std::to_string(8 * sizeof(T));
        } else if constexpr (std::is_integral_v<T>) {
            // bool is an unsigned integral type too, so where it takes one byte it reads as u8,
            // just like a one-byte unsigned integer. The table cannot tell those two apart.
            return (std::is_signed_v<T> ? "i" : "u") + std::to_string(8 * sizeof(T));
        } else {
            // The condition depends on T, so it is checked only when a type reaches this branch. A
            // member of a kind not handled here, such as a plain enum that is no Record, stops the
            // build instead of getting a misleading word.
            static_assert(Record<T>, "a member of an unexpected type");
            // A nested record contributes its name alone. Its own members are compared only where
            // that record has a case of its own, so a new nested type needs its own line in one of
            // the tests.
            return ReadableTypeName(typeid(T).name());
        }
    }
};
template <class T>
struct Kind<std::vector<T>> {
    // Brackets mark a list: a vector of Shared<ItemInfo> passes through here, then through the
    // Shared specialization, and ends as "[ItemInfo]".
    static std::string Name() { return "[" + Kind<T>::Name() + "]"; }
};
template <class T>
struct Kind<Shared<T>> {
    // Shared leaves no mark, so a record held by pointer and one held by value give the same
    // layout. Changing between them does not fail these tests.
    static std::string Name() { return Kind<T>::Name(); }
};
template <class T>
struct Kind<std::optional<T>> {
    // The suffix follows the complete inner word, so an optional list of text reads "[text] or
    // null": the list may be null, not its elements.
    static std::string Name() { return Kind<T>::Name() + " or null"; }
};

// Builds one line such as "ItemSN u64, State u8" from the record's field list, in the order
// ForEachField visits it. Moving, renaming, adding, removing or resizing a member all change this
// line.
template <class T>
std::string Layout() {
    // The record must be default-constructible. Only member names and types are read from it, so
    // its values play no part.
    T record;
    std::string layout;
    ForEachField(record, [&](std::string_view name, auto& member) {
        // The separator goes before every member but the first, so the line has no trailing comma,
        // and a record without members gives an empty string.
        if (!layout.empty()) layout += ", ";
        // decltype of an auto& parameter is a reference type, which would match none of the Kind
        // specializations; remove_cvref_t strips it first.
        layout += std::string(name) + " " + Kind<std::remove_cvref_t<decltype(member)>>::Name();
    });
    return layout;
}

// One row of a test table. The name is only printed on failure; declared comes from the code, and
// expected is the line written by hand.
struct Case {
    std::string name;
    std::string declared;
    std::string expected;
};

// Used directly for records without the common first and last members, and as the base of Account
// and Reply. The expected text must then be the whole layout.
template <class T>
Case Plain(std::string expected) {
    return {ReadableTypeName(typeid(T).name()), Layout<T>(), std::move(expected)};
}

// Requests after the login begin with the account's pair; every request ends with its number.
template <class T>
Case Account(const std::string& fields = "") {
    // The inner test keeps the separators right when nothing lies between: with no fields the
    // result is "AccessToken text, WID u64, Sequence i32", without a doubled comma. The members
    // passed in must not repeat the pair or Sequence.
    return Plain<T>("AccessToken text, WID u64, " + (fields.empty() ? "" : fields + ", ") + "Sequence i32");
}

// Replies share a frame of their own, ErrorCode first and Sequence last, with the given members
// between them. Records that are only parts of a reply have neither and go through Plain.
template <class T>
Case Reply(const std::string& fields = "") {
    return Plain<T>("ErrorCode i32, " + (fields.empty() ? "" : fields + ", ") + "Sequence i32");
}

void Check(const std::vector<Case>& cases) {
    // EXPECT instead of ASSERT lets the loop go on after a mismatch, so one run reports every
    // record that differs, each with its name. The comparison is of whole strings, so spacing and
    // letter case count too.
    for (const Case& c : cases) EXPECT_EQ(c.declared, c.expected) << c.name;
}

// Requests sent before an access token exists are spelled out with Plain, since they lack the pair
// that Account adds. Several of them carry FrontAccessToken instead, a member that
// ServerListResult also declares.
TEST(RecordLayout, SignInAndAccountRequests) {
    // C2W_TIMEQUEST_LIST holds both members of the pair but has QuestType between them, so Account
    // would expect the wrong order and the line is written in full. C2W_GET_BATTLE_SERVER nests a
    // whole reply record; the members of BattleServerResult are checked with the account replies.
    Check({
        Plain<C2W_GET_SERVER_LIST>(
            "Platform i32, ClientVersionCode text, PatchType text, FastWaiting i32, DeviceID text, Sequence i32"),
        Plain<C2W_CHECK_WAITING>("DeviceID text, WaitingIndex u64, FrontAccessToken text, Sequence i32"),
        Plain<C2W_CHECK_VERSION>(
            "PacketVersion i32, DataVersion i32, DeviceID text, FrontAccessToken text, Sequence i32"),
        Plain<C2W_LOGIN>("ID text, AuthSerial text, AuthToken text, CountryCode text, RuntimePlatform u8, Market u8, "
                         "AuthLocale text, DeviceName text, DeviceID text, FrontAccessToken text, Sequence i32"),
        Account<C2W_ACCOUNT_LINK>("ID text, AuthToken text, Market u8"),
        Account<C2W_CHANGE_NICKNAME>("NickName text"),
        Account<C2W_CHANGE_NICKNAME_USEITEM>("NickName text"),
        Account<C2W_SET_PROFILE_TEXT>("ProfileText text"),
        Account<C2W_TUTORIAL_UPDATE_SQIDX>("TutorialSqIndex u64"),
        Account<C2W_GM_MESSAGE>("Msg text"),
        Account<C2W_GET_BATTLE_SERVER>("NotConnectedServer BattleServerResult"),
        Plain<C2W_TIMEQUEST_LIST>("AccessToken text, QuestType u8, WID u64, Sequence i32"),
    });
}

// With no argument, Account expects exactly the pair and Sequence. A member added to one of these
// requests therefore fails here until its line says what it is, and the case name is what tells
// the otherwise identical lines apart.
TEST(RecordLayout, RequestsOfTheAccountPairAlone) {
    Check({
        Account<C2W_ACCEPT_TERMS>(),
        Account<C2W_WITHDRAWAL_ACCOUNT>(),
        Account<C2W_SERVER_TIME>(),
        Account<C2W_CURRENCY_INFO>(),
        Account<C2W_GET_CHATSERVERINFO>(),
        Account<C2W_SQUAD_LIST>(),
        Account<C2W_FREESET_LIST>(),
        Account<C2W_COLLECTION_REWARD_SQLIST>(),
        Account<C2W_PRESET_CANCEL>(),
        Account<C2W_PCMAKING_LIST>(),
        Account<C2W_EQUIPMAKING_LIST>(),
        Account<C2W_PCRESTORE_SLOTLIST>(),
        Account<C2W_RESEARCH_LIST>(),
        Account<C2W_RESEARCH_UPDATE>(),
        Account<C2W_EXPLORATION_INGINFO>(),
        Account<C2W_ETERNITY_STAGE_CLEAR_INFO>(),
        Account<C2W_FRIEND_ACCEPT_ALL>(),
        Account<C2W_FRIEND_DENY_ALL>(),
        Account<C2W_MAIL_INFO>(),
        Account<C2W_SHOP_BUY_INFO>(),
        Account<C2W_EXSHOP_DATA>(),
        Account<C2W_EXSHOP_BUY_INFO>(),
        Account<C2W_ACHIEVEMENT_ING_LIST>(),
        Account<C2W_EVENTQUEST_LIST>(),
        Account<C2W_RESEARCHQUEST_LIST>(),
        Account<C2W_QUEST_UPDATE>(),
        Account<C2W_EVENT_LIST>(),
        Account<C2W_ATTENDANCE_CHECK>(),
    });
}

// Lists read in pages share a shape: IsFirst u8, then the last identifier received, then Offset
// u8. The middle member has its own name in each request, so the shape is written out each time.
TEST(RecordLayout, CharacterSquadAndItemRequests) {
    // Some pairs differ by their tail only: C2W_SET_PC_TO_SQUAD adds IsSetLeader to the members of
    // C2W_UNSET_PC_TO_SQUAD, and C2W_SET_CORESLOT adds IsPermanentCore to those of
    // C2W_UNSET_CORESLOT. Names are compared letter by letter, so ChoiceBunusKeyString must stand
    // here as it is declared; CoreSetBonusResult uses the same spelling.
    Check({
        Account<C2W_PC2S_LIST>("IsFirst u8, LastRecvPCID u64, Offset u8"),
        Account<C2W_COLLECTION_LIST>("IsFirst u8, LastCollectionUID u64, Offset u8"),
        Account<C2W_SET_PC_TO_SQUAD>("TargetPCID u64, TargetSquadIndex u32, TargetSlotNo u8, IsSetLeader u8"),
        Account<C2W_UNSET_PC_TO_SQUAD>("TargetPCID u64, TargetSquadIndex u32, TargetSlotNo u8"),
        Account<C2W_SET_LEADER>("TargetSquadIndex u32, LeaderPCID u64"),
        Account<C2W_SET_MASTER_SQUAD>("SquadIndex u32, BattlePower u32"),
        Account<C2W_SET_MASTER_PC>("TargetPCID u64"),
        Account<C2W_PCLOCK_CHANGE_STATE>("Pcid u64, ChangeState u8"),
        Account<C2W_SET_SKIN>("TargetPCID u64, SkinKeyString text"),
        Account<C2W_GIFT>("GiveItemKeyString text, GiveItemCount u32, TargetPCID u64"),
        Account<C2W_GIVE_FAVORPOINT>("TargetPCID u64"),
        Account<C2W_PRESET_UPDATE>("PresetInfo PresetInfo"),
        Account<C2W_PRESET_CHANGE>("PresetIndex u8"),
        Account<C2W_PRESET_INITIALIZE>("PresetIndex u8"),
        Account<C2W_COLLECTION_REWARD>("TroopKeyString text"),
        Account<C2W_INVEN_ITEMLIST>("IsFirst u8, LastRecvItemUID u64, Offset u8"),
        Account<C2W_SET_EQUIPITEM>("ItemSN u64, InvenCategory u8, InvenPos i32, ItemKeyString text, TargetPCID u64, "
                                   "TargetPCKeyString text, TargetEquipSlotNo u8"),
        Account<C2W_UNSET_EQUIPITEM>("TargetPCID u64, EquipItemSN u64"),
        Account<C2W_SET_CORESLOT>("TargetPCID u64, TargetCoreSlotNo u8, CorePCID u64, IsPermanentCore u8"),
        Account<C2W_UNSET_CORESLOT>("TargetPCID u64, TargetCoreSlotNo u8, CorePCID u64"),
        Account<C2W_SET_COREBONUS>("TargetPCID u64, ChoiceBunusKeyString text"),
        Account<C2W_SET_CORESKIN>("TargetPCID u64, TargetCoreSlotNo u8, SkinKeyString text"),
        Account<C2W_ITEMLOCK_CHANGE_STATE>("ItemSN u64, ChangeState u8"),
        Account<C2W_REMOVE_CONSUMABLE_ITEM>("ItemSN u64, ItemKeyString text, RemoveCount i32"),
    });
}

// Two requests here differ in name by one underscore and are not interchangeable: C2W_PCENCHANT
// carries a list of u64 identifiers, while C2W_PC_ENCHANT carries one PCEnchantInfo record. Take
// care which of them an edit touches.
TEST(RecordLayout, WorkbenchAndResearchRequests) {
    // Slot members go by several names: MakingSlot in the making requests, TargetSlotNo when
    // adding to a restore slot or using an item on it, and SlotNo when opening or checking one.
    // PCIndex in C2W_PC_PROMOTION is text despite its name, as is Index in PCInfo. The resource
    // amounts of C2W_EQUIPMAKING_CREATE are u16, while the log records count what was used in i32.
    Check({
        Account<C2W_PCMAKING_CREATE>("IsSpecialMaking u8, MakingSlot u8, CreateType u8, NeedResInfo [PCMakingResInfo], "
                                     "SpecialModuleItemCount i32"),
        Account<C2W_PCMAKING_ROBOT_CREATE>("PCMakingRobotKeyString text, MakingSlot u8"),
        Account<C2W_PCMAKING_RESULT>("MakingSlot u8"),
        Account<C2W_PCMAKING_USEITEM>("MakingSlot u8, InvenCategory u8, InvenPos i32"),
        Account<C2W_PCMAKING_LOG>("IsSpecial u8, PCClassType u8, PCRoleType u8, PCGrade u8"),
        Account<C2W_EQUIPMAKING_CREATE>("MakingSlot u8, Metal u16, Nutrient u16, Power u16"),
        Account<C2W_EQUIPMAKING_RESULT>("MakingSlot u8"),
        Account<C2W_EQUIPMAKING_USEITEM>("MakingSlot u8, InvenCategory u8, InvenPos i32"),
        Account<C2W_EQUIPMAKING_LOG>("ItemType u8, ItemGrade u8"),
        Account<C2W_ENCHANT>("TargetItem ItemInfo, NeedItems [ItemInfo]"),
        Account<C2W_PCENCHANT>("TargetPCID u64, NeedPCIDList [u64]"),
        Account<C2W_PC_ENCHANT>("TargetPCID u64, PCEnchantInfo PCEnchantInfo"),
        Account<C2W_PCENCHANT_RESET>("TargetPCID u64"),
        Account<C2W_PC_MAXENCHANT>("TargetPCID u64, NeedPCIDList [u64]"),
        Account<C2W_PCRESTORE_ADD>("PCID u64, TargetSlotNo u8, MaxHP i32"),
        Account<C2W_PCRESTORE_USEITEM>("PCID u64, TargetSlotNo u8, MaxHP i32"),
        Account<C2W_PCRESTORE_OPENSLOT>("SlotNo u8"),
        Account<C2W_PCRESTORE_CHECKSUCCESS>("PCID u64, SlotNo u8, MaxHP i32"),
        Account<C2W_DISASSEMBLE_PC>("PCInfoList [PCInfo]"),
        Account<C2W_DISASSEMBLE_ITEM>("ItemInfoList [ItemInfo]"),
        Account<C2W_RESEARCH_BEGIN>("ResearchKeyString text"),
        Account<C2W_RESEARCH_CANCEL>("ResearchUID u64"),
        Account<C2W_RESEARCH_USEITEM>("ResearchUID u64"),
        Account<C2W_PC_PROMOTION>("TargetPCID u64, PCIndex text, TargetPCLevel u8, TargetPCGrade u8, FavorPoint u32"),
    });
}

TEST(RecordLayout, StageFriendMailShopAndQuestRequests) {
    // Shared by the three friend list requests, so a change to this string changes what is
    // expected of all of them. If one request gets a different layout, it needs a string of its
    // own.
    const std::string friendPage = "IsFirst u8, LastFriendWid u64, Offset u8";
    // Neighbouring requests may differ in width or letter case. The story pages continue from an
    // i32 index where the other pages use u64, and C2W_FRIEND_SEARCH has TargetWid where the
    // requests after it have TargetWID. C2W_EXPLORATION_ENTER sends SquadIndex as u8, though
    // C2W_SET_MASTER_SQUAD has a u32 under that name. Copying a line from one request to another
    // can thus bring in the wrong width.
    Check({
        Account<C2W_STAGECLEAR_LIST>("IsFirst u8, LastRecvStageClearUID u64, Offset u8"),
        Account<C2W_STORY_INGLIST>("IsFirst u8, LastStoryIndex i32, Offset u8"),
        Account<C2W_STORY_SUCCESSLIST>("IsFirst u8, LastStoryIndex i32, Offset u8"),
        Account<C2W_STORY_GET>("StoryIndexList [i32]"),
        Account<C2W_STORY_READ>("ReadStoryIndex i32"),
        Account<C2W_STORY_COMPLETE>("StoryIndexList [i32]"),
        Account<C2W_EXPLORATION_ENTER>("StageKeyString text, SquadIndex u8"),
        Account<C2W_EXPLORATION_REWARD>("StageKeyString text"),
        Account<C2W_EXPLORATION_CANCEL>("StageKeyString text"),
        Account<C2W_FRIEND_LIST>(friendPage),
        Account<C2W_FRIEND_RECVLIST>(friendPage),
        Account<C2W_FRIEND_REQLIST>(friendPage),
        Account<C2W_FRIEND_SEARCH>("SearchType u8, TargetWid u64, TargetNickName text"),
        Account<C2W_FRIEND_FINDLIST>("AccountLevel i32"),
        Account<C2W_FRIEND_INVITE>("TargetWID u64"),
        Account<C2W_FRIEND_ACCEPT>("TargetWID u64"),
        Account<C2W_FRIEND_DENY>("TargetWID u64"),
        Account<C2W_FRIEND_REMOVE>("TargetWID u64"),
        Account<C2W_FRIEND_REQ_REMOVE>("TargetWID u64"),
        Account<C2W_FRIEND_CHATSERVER_INFO>("TargetWID u64"),
        Account<C2W_MAIL_LIST>("IsFirst u8, MainCategory u8, LastMailIndex u64, Offset u8"),
        Account<C2W_MAIL_REWARD>("MailIndex u64"),
        Account<C2W_MAIL_REWARD_ALL>("MainCategory u8, StartMailIndex u64, Offset u8"),
        Account<C2W_SHOP_DATA>("DeviceID text"),
        Account<C2W_SHOP_CHECK_VER>("Version u64"),
        Account<C2W_SHOP_BUY_CASH>("BuyShopKeyString text"),
        Account<C2W_EXSHOP_CHECK_VER>("Version u64"),
        Account<C2W_EXSHOP_BUY>("BuyExShopKeyString text, BuyExShopCount i32"),
        Account<C2W_ACHIEVEMENT_COMPLETE_LIST>("IsFirst u8, LastQuestUID u64, Offset u8"),
        Account<C2W_QUEST_REWARD>("QuestUID u64"),
        Account<C2W_QUEST_REWARD_ALL>("QuestType u8"),
        Account<C2W_EVENT_INFO>("EventUID i32"),
        Account<C2W_USE_COUPON>("CouponNo text"),
        Account<C2W_ATTENDANCE_LIST>("AttendanceType i32"),
    });
}

// These records are the building blocks that replies and some requests nest. A nested record shows
// up elsewhere by name only, so a change inside ItemInfo fails on its line here and not on the
// lines of PCEquipSlotInfo, UpdateItemInfo or C2W_ENCHANT.
TEST(RecordLayout, CharacterItemQuestAndMissionRecords) {
    // PCInfo nests five other records, each with a case below: SkillInfo, PCEquipSlotInfo,
    // PCEnchantAttrInfo, PCMaxEnchantAttrInfo and SkinInfo. PCSimpleInfo repeats its first four
    // members. In PCMaxEnchantAttrInfo each i32 value is followed by its f64 counterpart, so
    // losing one member shifts the rest of the line. IsVaild in RCacheInfo is spelled as declared.
    Check({
        Plain<PCInfo>("PCId u64, Index text, Grade u8, Level u8, CurrentExp u32, HP i32, MaxHP i32, ATK u16, DEF u16, "
                      "EVADE u16, TURNSPEED u16, RESFIRE u16, RESICE u16, RESLIGHTNING u16, CreateTime u64, "
                      "HaveSkillList [SkillInfo], PCEquipSlotList [PCEquipSlotInfo], MaxEnchantCount u16, "
                      "PCEnchantAttrInfoList [PCEnchantAttrInfo], PCMaxEnchantAttrInfo PCMaxEnchantAttrInfo, "
                      "IsFirstGainPC u8, IsUseCoreslotRef u8, IsLock u8, FavorPoint u32, LastGiveFavorPointTime u64, "
                      "SetSkinKeyString text, HaveSkinList [SkinInfo], Destroyed u8, CoreLinkBonus_KeyString text"),
        Plain<PCEquipSlotInfo>("SlotNo u8, EquippedItemInfo ItemInfo, IsPermanentCoreSlot u8, "
                               "PermanentCore_PCKeyString text, PCGrade u8, IsSetSkin u8, SkinKeyString text"),
        Plain<PCEnchantAttrInfo>("EnchantAfterCount u32, EnchantExp f64, AttrType u8, AttrValue f64"),
        Plain<PCMaxEnchantAttrInfo>("MaxAtkValue i32, MaxAtkExp f64, MaxDefValue i32, MaxDefExp f64, MaxHPValue i32, "
                                    "MaxHPExp f64, MaxAccValue i32, MaxAccExp f64, MaxEvadeValue i32, "
                                    "MaxEvadeExp f64, MaxCriValue i32, MaxCriExp f64"),
        Plain<ItemInfo>("ItemUID u64, ItemSN u64, ItemType u8, ItemKeyString text, StackCount i32, InvenCategory u8, "
                        "InvenPos i32, EnchantLevel u8, IsLock u8, EnchantPoint i32, EquippedPCID u64, EquipSlot u8"),
        Plain<ItemAttrInfo>("AttrType u8, AttrValue f64"),
        Plain<QuestInfo>("UID u64, QuestCategory u8, QuestType u8, QuestSubType u8, QuestKeyString text, "
                         "QuestObjectType u8, Status u8, IngCount u32"),
        Plain<MissionInfo>("MissionKeyString text, MissionCount i32, SuccessYN u8"),
        Plain<SkillInfo>("SkillKeyString text, SkillLevel u8, SkillExp u32"),
        Plain<SkinInfo>("SkinKeyString text"),
        Plain<UpdateItemInfo>("UpdateType u8, Info ItemInfo"),
        Plain<UpdatePCSkillInfo>("PCId u64, HaveSkillList [SkillInfo]"),
        Plain<PCSimpleInfo>("PCId u64, Index text, Grade u8, Level u8"),
        Plain<PCEnchantInfo>("AtkValue i32, DefValue i32, HPValue i32, AccValue i32, EvadeValue i32, CriValue i32"),
        Plain<RCacheInfo>("RCacheType i32, IsVaild u8, Data text"),
    });
}

// In an expected line the first word is the member and the second its type, which matters where a
// member bears the name of another record. PCEnchantResetResult has a member ItemInfo of type
// UpdateItemInfo, and PCPromotionResult has a member UpdateItemInfo of type WebGiveRewardInfo.
TEST(RecordLayout, CharacterAndItemReplies) {
    // The Plain entries among the replies are parts without ErrorCode and Sequence:
    // InvenMaxSlotInfo is listed inside InvenItemListResult, while InvenExtendInfo and
    // GiveFavorPointRewardInfo are listed inside WebGiveRewardInfo. PCEnchantResultNew returns the
    // character record alone; PCEnchantResult adds the list of removed identifiers.
    Check({
        Reply<PCListResult>("MaxHavePCSlot u32, FavorPCList [u64], Result [PCInfo]"),
        Reply<PCLockStateResult>("Pcid u64, State u8"),
        Reply<PCEnchantResultNew>("Info PCInfo"),
        Reply<PCEnchantResult>("Info PCInfo, RemovePCIDList [u64]"),
        Reply<PCMaxEnchantResult>("TargetPCID u64, MaxEnchantAttrInfo PCMaxEnchantAttrInfo, RemovePCIDList [u64]"),
        Reply<PCEnchantResetResult>("Info PCInfo, ItemInfo UpdateItemInfo"),
        Reply<PCPromotionResult>("PromotionPCInfo PCInfo, UpdateItemInfo WebGiveRewardInfo"),
        Reply<ItemSetEquipResult>("ItemSN u64, TargetPCID u64, TargetEquipSlotNo u8, InvenCategory u8, InvenPos i32, "
                                  "IsChangeSlot u8, ChangeItemSN u64"),
        Reply<ItemUnSetEquipResult>("ItemSN u64, TargetPCID u64, TargetEquipSlotNo u8, InvenCategory u8, InvenPos i32"),
        Reply<CoreSetEquipResult>("TargetPCID u64, TargetCoreSlotNo u8, CorePCID u64, IsChangeSlot u8, ChangePCID u64, "
                                  "IsPermanentCore u8, PermanentPCKeyString text, RemovePCID u64, PCGrade u8"),
        Reply<CoreUnSetEquipResult>("TargetPCID u64, TargetCoreSlotNo u8, CorePCID u64"),
        Reply<CoreSetBonusResult>("TargetPCID u64, ChoiceBunusKeyString text"),
        Reply<CoreSetSkinResult>("TargetPCID u64, TargetCoreSlotNo u8, SetSkinKeyString text"),
        Reply<InvenItemListResult>("SlotInfo [InvenMaxSlotInfo], Result [ItemInfo]"),
        Plain<InvenMaxSlotInfo>("InvenCategory u8, Count u16"),
        Plain<InvenExtendInfo>("InvenType u8, BeforeSlotCount u32, AfterSlotCount u32"),
        Reply<DisassemblePCResult>("RemovePCIDList [u64], RewardInfo WebGiveRewardInfo"),
        Reply<DisassembleItemResult>("RemoveItemSNList [u64], RewardInfo WebGiveRewardInfo"),
        Reply<RemoveConsumableItemResult>("ItemSN u64, StackCount i32"),
        Reply<ItemLockStateResult>("ItemSN u64, State u8"),
        Reply<GiveFavorPointResult>("TargetPCID u64, CurrentFavorPoint u32, Offset i32"),
        Reply<GiftResult>("TargetPCID u64, RewardInfo WebGiveRewardInfo"),
        Plain<GiveFavorPointRewardInfo>("PCID u64, GiveFavorPoint u32"),
        Reply<SetSkinResult>("ApplyPCID u64, ApplySkinKeyString text"),
        Reply<EnchantResult>("ItemSN u64, EnchantLevel u8, EnchantPoint i32, RewardInfo WebGiveRewardInfo"),
    });
}

// Many replies nest WebGiveRewardInfo, from gifts to quests and shop purchases, and they show only
// its name. This case is the one place where its members are compared, so a change to the bundle
// is made here and not in those replies.
TEST(RecordLayout, RewardBundle) {
    // Adjacent literals join without a separator, so each piece must end in its own space:
    // "CurrCoin " and "u32, " together give "CurrCoin u32, ". In the long run of u32 members two
    // swapped neighbours differ by name only, so the spelling carries the check.
    // BeforAccountLevel, AddTraningTicket and CurrTriningTicket stand as declared, the last two
    // with different spellings.
    Check({
        Plain<WebGiveRewardInfo>(
            "IsSendToMail u8, BeforAccountLevel u32, CurrentAccountLevel u32, AddAccountExp u32, CurrAccountExp u32, "
            "AddCoin u32, AddCash u32, AddMetal u32, AddNutrient u32, AddPower u32, AddTraningTicket u32, CurrCoin "
            "u32, "
            "CurrCash u32, CurrMetal u32, CurrNutrient u32, CurrPower u32, CurrTriningTicket u32, "
            "PCRewardList [PCInfo], ItemRewardList [UpdateItemInfo], PCSkinKeyList [text], "
            "FavorRewardList [GiveFavorPointRewardInfo], InvenExtendList [InvenExtendInfo], PCUpdateList [PCInfo], "
            "UpdateSkillUpList [UpdatePCSkillInfo], BGKeyString text"),
        Reply<UseCouponResult>("RewardInfo WebGiveRewardInfo"),
    });
}

TEST(RecordLayout, WorkbenchAndResearchReplies) {
    // Four replies end a making slot with the same two members: the result and use-item replies
    // for characters and for equipment. Reply still adds ErrorCode and Sequence around them.
    const std::string slotReward = "SlotNo u8, RewardInfo WebGiveRewardInfo";
    // The character and equipment records run in parallel but are not equal. PCMakingIngInfo
    // begins with MakingType, which EquipMakingIngInfo lacks; PCMakingCreateResult repeats
    // IsSpecialMaking, while EquipMakingCreateResult has no such member; and the character log
    // splits the nutrient use into three i32 members where the equipment log has one. EffectValue
    // in ResearchInfo is text, not a number.
    Check({
        Plain<PCMakingIngInfo>("MakingType u8, SlotNo u8, Status u8, StartTime u64, EndTime u64"),
        Plain<PCMakingResInfo>("PositionType u8, CurrencyType u8, Count u16"),
        Reply<PCMakingListResult>("IngInfoList [PCMakingIngInfo]"),
        Reply<PCMakingCreateResult>("IsSpecialMaking u8, RewardInfo WebGiveRewardInfo, IngInfo PCMakingIngInfo"),
        Reply<PCMakingRobotCreateResult>(
            "PCMakingRobotKeyString text, RewardInfo WebGiveRewardInfo, IngInfo PCMakingIngInfo"),
        Reply<PCMakingResult>(slotReward),
        Reply<PCMakingUseItemResult>(slotReward),
        Reply<PCMakingLogResult>("IsSpecial u8, PCClassType u8, PCRoleType u8, PCGrade u8, "
                                 "PCMakingLogList [PCMakingLogInfo], UpdateTime u64"),
        Plain<PCMakingLogInfo>("WID u64, PCKeyString text, MetalUsed i32, NutrientHeadUsed i32, NutrientChestUsed i32, "
                               "NutrientLegUsed i32, PowerUsed i32, SpecialItemUsed i32, UpdateTime u64"),
        Plain<EquipMakingIngInfo>("SlotNo u8, Status u8, StartTime u64, EndTime u64"),
        Reply<EquipMakingListResult>("IngInfoList [EquipMakingIngInfo]"),
        Reply<EquipMakingCreateResult>("RewardInfo WebGiveRewardInfo, IngInfo EquipMakingIngInfo"),
        Reply<EquipMakingResult>(slotReward),
        Reply<EquipMakingUseItemResult>(slotReward),
        Reply<EquipMakingLogResult>(
            "ItemType u8, ItemGrade u8, EquipMakingLogList [EquipMakingLogInfo], UpdateTime u64"),
        Plain<EquipMakingLogInfo>(
            "WID u64, ItemKeyString text, MetalUsed i32, NutrientUsed i32, PowerUsed i32, UpdateTime u64"),
        Plain<PCRestoreSlotInfo>("SlotNo u8, SlotState u8, PCID u64, RegDate u64, ExpireDate u64"),
        Reply<PCRestoreSlotListResult>("SlotList [PCRestoreSlotInfo]"),
        Reply<PCRestoreAddResult>("RegInfo PCRestoreSlotInfo, RewardInfo WebGiveRewardInfo"),
        Reply<PCRestoreUseItemResult>("PCID u64, SlotNo u8, HP i32, RewardInfo WebGiveRewardInfo"),
        Reply<PCRestoreOpenSlotResult>("SlotNo u8"),
        Reply<PCRestoreCheckSuccessResult>("SlotNo u8, PCID u64, HP i32"),
        Plain<ResearchInfo>("UID u64, ResearchKeyString text, Status u8, ResultType u8, EffectValue text, "
                            "StartTime u64, EndTime u64"),
        Reply<ResearchListResult>("ResearchList [ResearchInfo]"),
        Reply<ResearchBeginResult>("RewardInfo WebGiveRewardInfo, NewInfo ResearchInfo"),
        Reply<ResearchCancelResult>("UID u64"),
        Reply<ResearchUpdateResult>("UpdateResearchList [ResearchInfo]"),
        Reply<ResearchUseItemResult>("SuccessInfo ResearchInfo, RewardInfo WebGiveRewardInfo"),
    });
}

// DefaultResult and WithdrawalResult pass no members, so they must come out as "ErrorCode i32,
// Sequence i32" and nothing else. The other entries cover sign-in, presets and squads.
TEST(RecordLayout, AccountAndSquadReplies) {
    // Ports are text in ServerInfo and LoginResult but i32 in BattleServerResult and
    // GetChatServerInfoResult. SquadIndex is u8 inside SquadInfo and u32 in UnSetPcToSquadResult
    // and SetMasterSquadResult. The two lists at the end of LoginResult are the only members here
    // marked "or null", so an absent list stays distinct from an empty one. SquadSlotInfo wraps a
    // single u64, which makes SquadSlotList a list of records and not "[u64]".
    Check({
        Reply<DefaultResult>(),
        Reply<WithdrawalResult>(),
        Plain<ServerInfo>("GateServerVersion text, ServerName text, LoginServerIP text, LoginServerPort text, "
                          "GateServerIP text, GateServerPort text, RankServerIP text, RankServerPort text, "
                          "ChatServerIP text, ChatServerPort text, OrderedNumber text, IsVisible text"),
        Reply<ServerListResult>("Result [ServerInfo], WaitingIndex u64, WaitingPeopleCount i32, FrontAccessToken text"),
        Reply<CheckWaitingResult>("WaitingIndex u64, WaitingPeopleCount i32"),
        Plain<UserInfo>("WID u64, NickName text, AccountLevel i32, AccountExp i32, LoginCount i32, CreateTime u64, "
                        "LastLoginTime u64, AccessToken text, MasterPCID u64, IsChangeNickName u8, ProfileText text, "
                        "MasterSquadIndex i32, LastGiveCurrencyTime u64, AcceptTerms u8"),
        Plain<PresetInfo>("PresetIndex u8, PresetName text, PCID u64, BGKeyString text"),
        Reply<LoginResult>("Result UserInfo, ChatServerIP text, ChatServerPort text, ServerTime u64, "
                           "IsMasterPCGiveToFavorPoint u8, TutorialSqIndex u64, BlockType u8, BlockEndTime u64, "
                           "PresetIndex u8, PresetInfoList [PresetInfo] or null, BGKeyList [text] or null"),
        Reply<ServerTimeResult>("ServerTime u64, Weekday u8"),
        Reply<CurrencyResult>("Metal u32, Nutrient u32, Power u32, TrainingTicket u32, Cash u32"),
        Reply<BattleServerResult>("ServerIP text, ServerPort i32, InstantKey text"),
        Reply<GetChatServerInfoResult>("ServerID i32, ServerIP text, ServerPort i32"),
        Reply<ChangeNickNameResult>("NickName text"),
        Reply<ChangeNicknameUseItemResult>("NickName text, UseItemInfo UpdateItemInfo"),
        Reply<SetProfileTextResult>("ProfileText text"),
        Reply<SetMasterPCResult>("MasterPCID u64, PresetIndex u8"),
        Reply<PresetUpdateResult>("PresetInfo PresetInfo"),
        Reply<PresetChangeResult>("PresetIndex u8"),
        Reply<PresetInitializeResult>("PresetIndex u8"),
        Reply<PresetCancelResult>("PresetIndex u8"),
        Plain<SquadSlotInfo>("PCId u64"),
        Plain<SquadInfo>("SquadIndex u8, LeaderPCID u64, SquadSlotList [SquadSlotInfo]"),
        Reply<MySquadInfoResult>("Result [SquadInfo]"),
        Reply<MyFreeSetInfoResult>("FreeSetList [SquadInfo]"),
        Reply<SetPcToSquadResult>("UpdateSquadInfo [SquadInfo]"),
        Reply<UnSetPcToSquadResult>("PCID u64, SquadIndex u32, SlotNo u8"),
        Reply<SetLeaderResult>("TargetSquadIndex u32, LeaderPCID u64"),
        Reply<SetMasterSquadResult>("SquadIndex u32"),
    });
}

// Friend replies return either whole FriendInfo records or bare u64 identifiers: accepting one
// friend returns the record, accepting all returns only FriendWidList. In PCSimpleInfo, nested
// here as SquadInPCList, the members are checked with the character records.
TEST(RecordLayout, FriendAndMailReplies) {
    // AccountLevel is u8 in FriendInfo but i32 in UserInfo and in C2W_FRIEND_FINDLIST, so the same
    // name does not promise the same width. FriendListResult is the friend list reply that ends
    // with IsFirst; the received and requested lists have no such member.
    Check({
        Plain<FriendInfo>("UID u64, WID u64, NickName text, MasterPCKeyString text, LeaderPCKeyString text, "
                          "SquadInPCList [PCSimpleInfo], AccountLevel u8, ProfileText text, LastConnectTime u64, "
                          "LastUseTime u64, SquadIndex i32, BattlePower u32, EventMedalCount i32"),
        Reply<FriendListResult>("FriendList [FriendInfo], IsFirst u8"),
        Reply<FriendRecvListResult>("FriendRecvList [FriendInfo]"),
        Reply<FriendReqListResult>("FriendReqList [FriendInfo]"),
        Reply<FriendFindListResult>("FindFriendList [FriendInfo]"),
        Reply<FriendSearchResult>("Info FriendInfo"),
        Reply<FriendInviteResult>("InviteInfo FriendInfo"),
        Reply<FriendAcceptResult>("AcceptFriendInfo FriendInfo"),
        Reply<FriendAcceptAllResult>("FriendWidList [u64]"),
        Reply<FriendDenyAllResult>("FriendWidList [u64]"),
        Reply<FriendDenyResult>("RemoveFriendWID u64"),
        Reply<FriendRemoveResult>("RemoveFriendWID u64"),
        Reply<FriendReqRemoveResult>("ReqRemoveFriendWID u64"),
        Reply<FriendChatServerInfoResult>("FriendWID u64, ServerID i32, ServerIP text, ServerPort i32"),
        Plain<MailItemInfo>("ItemKeyString text, ItemCount i32"),
        Plain<MailInfo>("MailIndex u64, MailCategory u8, IsGMMail u8, MailFromType u8, Title text, Msg text, "
                        "MailPCList [text], BGKeyString text, MailItemList [MailItemInfo], SentDate u64, "
                        "ExpireDate u64, Metal u32, Nutrient u32, Power u32, Cash u32"),
        Reply<MailInfoResult>("SystemMailCount u32, NormalMailCount u32"),
        Reply<MailListResult>("MailList [MailInfo]"),
        Reply<MailRewardResult>("RewardInfo WebGiveRewardInfo, RewardMailIndexList [u64]"),
    });
}

// AttendanceListResult holds the members of AttendanceInfo directly in the reply, with Type
// renamed AttendanceType, while AttendanceResult nests the record in a list. A change to one of
// them does not reach the other.
TEST(RecordLayout, QuestStageStoryAndExplorationReplies) {
    // SquadIndex is u32 in ExplorationInfo and ExplorationRewardResult but u8 in
    // ExplorationCancelResult, which agrees with the u8 in C2W_EXPLORATION_ENTER. Story replies
    // say StoryIdxList where the requests say StoryIndexList, both lists of i32.
    // CollectPCKeyString is a list of text although its name is singular.
    Check({
        Reply<QuestListResult>("QuestList [QuestInfo]"),
        Reply<QuestRewardResult>("RewardInfo WebGiveRewardInfo, RewardQuestIdxList [u64], NewQuestList [QuestInfo]"),
        Plain<AttendanceInfo>("Type i32, RewardYear u16, RewardMonth u8, RewardDayCount u8"),
        Reply<AttendanceResult>("RewardList [AttendanceInfo], RewardInfo WebGiveRewardInfo"),
        Reply<AttendanceListResult>("AttendanceType i32, RewardYear u16, RewardMonth u8, RewardDayCount u8"),
        Reply<CollectionListResult>("UIDList [u64], CollectPCKeyString [text]"),
        Reply<CollectionRewardResult>("TroopKeyString text, RewardInfo WebGiveRewardInfo"),
        Reply<CollectionRewardSqlistResult>("SqIdxList [i32]"),
        Plain<EventListInfo>("EventUID i32, EventType i32, EventDescKeyString text, StartTime u64, EndTime u64"),
        Reply<EventListResult>("InfoList [EventListInfo]"),
        Reply<EventInfoResult>("EventUID i32, RewardKeyString text, CompletValue i32, CurrentValue i32"),
        Plain<EventRewardInfo>("EventUID i32, RewardKeyString text, EvRewardInfo WebGiveRewardInfo"),
        Plain<StageClearInfo>("UID u64, StageKeyString text, ClearCount i32, MissionInfoList [MissionInfo]"),
        Reply<StageClearListResult>("Result [StageClearInfo]"),
        Reply<StoryGetResult>("StoryIdxList [i32]"),
        Reply<StoryCompleteResult>("StoryIdxList [i32]"),
        Reply<StoryIngListResult>("IngStoryIdxList [i32], ReadYNList [i32]"),
        Reply<StorySuccessListResult>("SuccessStoryIdxList [i32]"),
        Plain<ExplorationInfo>("Status u8, StageKeyString text, SquadIndex u32, EnterTime u64, EndTime u64"),
        Reply<ExplorationEnterResult>("EnterInfo ExplorationInfo"),
        Reply<ExplorationListResult>("ExplorationList [ExplorationInfo]"),
        Reply<ExplorationRewardResult>("StageKeyString text, SquadIndex u32, RewardInfo WebGiveRewardInfo"),
        Reply<ExplorationCancelResult>("StageKeyString text, SquadIndex u8"),
        Reply<EternityStageClearInfoResult>("EternityStageDivisionKey text, LastEternityStageKey text, "
                                            "LastEternityStageWave i32, UpdateTime u64, IsClear u8, IsClose u8"),
    });
}

// The two shops deliver their goods differently: ShopDataResult and ShopCheckVerResult carry them
// as one text member, ShopData, while the ExShop replies carry a list of ExShopData records. Only
// the latter can have its members checked here; what the text contains is outside this table.
TEST(RecordLayout, ShopReplies) {
    // The version is called Version in the data replies and NewVersion in the check replies, u64
    // in both. ExShopBuyInfo is shorter than ShopBuyInfo, without ShopItemType and EndTime.
    // GachaRewardInfo has the same layout as MailItemInfo but is a type of its own, so each keeps
    // its own case. ShopDescKeySTring is compared with its capitals as they stand.
    Check({
        Plain<ShopBuyInfo>("ShopKeyString text, ShopItemType i32, BuyLimitType i32, BuyCount i32, EndTime u64"),
        Reply<ShopBuyInfoResult>("ShopAddInfoList [ShopBuyInfo]"),
        Reply<ShopBuyResult>("BuyShopKeyString text, IsGacha u8, GachaType u8, IsAddInfo u8, ShopAddInfo ShopBuyInfo, "
                             "RewardInfo WebGiveRewardInfo, EventRewardList [EventRewardInfo], "
                             "GachaList [GachaRewardInfo]"),
        Reply<ShopCheckVerResult>("NewVersion u64, ShopData text"),
        Reply<ShopDataResult>("Version u64, ShopData text"),
        Plain<GachaRewardInfo>("ItemKeyString text, ItemCount i32"),
        Plain<ExShopData>("KeyString text, ProductType u8, CategoryIndex i32, IsSale u8, NeedItem [text], "
                          "NeedItemValue [i32], SellItemKeyString text, ShopDescKeySTring text, LimitType u8, "
                          "LimitValue i32, PurchaseLimit20 i32"),
        Plain<ExShopBuyInfo>("ExShopKeyString text, BuyLimitType i32, BuyCount i32"),
        Reply<ExShopDataResult>("Version u64, ExShopDataList [ExShopData]"),
        Reply<ExShopCheckVerResult>("NewVersion u64, ExShopDataList [ExShopData]"),
        Reply<ExShopBuyInfoResult>("ExShopAddInfoList [ExShopBuyInfo]"),
        Reply<ExShopBuyResult>("BuyExShopKeyString text, IsAddInfo u8, ExShopAddInfo ExShopBuyInfo, "
                               "RewardInfo WebGiveRewardInfo"),
    });
}

}  // namespace
}  // namespace corvane
