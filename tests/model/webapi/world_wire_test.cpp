// The texts here are written by hand, never by our own writer. Each is read and written again, which gives the same
// text only if every key is known and in its place; numbers at the top of their range pin the widths.
#include <random>
#include <set>
#include <typeinfo>

#include <gtest/gtest.h>

#include "allocation_watch.h"
#include "client/webapi/model/records.h"
#include "client/webapi/model/requests.h"
#include "client/webapi/model/world_codec.h"
#include "platform/base/error.h"
#include "platform/base/json_value.h"

namespace corvane {
namespace {

// Checks the JSON form of requests and replies against texts written by hand, and the table that
// ties request ids to paths and record types. A sample pairs a text with two function pointers
// bound to one request type, so a single loop can drive many record types. Requests() and
// Replies() build the samples from shared pieces of text, and AllSamples() joins them. Three tests
// run over the joined list, with the texts unchanged, cut at each length, and mutated at random.
// The last test uses no samples and walks the ids instead.
struct Sample {
    C2W id;
    std::string text;
    std::string (*readAndWrite)(std::string_view);
    void (*read)(std::string_view);
};

// Takes the complete body, for requests that do not start with AccessToken and WID and have
// further fields behind them. The lambdas capture nothing, so they convert to the function
// pointers of Sample. The second one drops the record it reads, which leaves an exception as its
// only visible result.
template <class Request>
Sample RawRequest(std::string text) {
    return {RequestTraits<Request>::kId, text,
            [](std::string_view json) { return WriteRequest(ReadRequest<Request>(json)); },
            [](std::string_view json) { ReadRequest<Request>(json); }};
}

// Puts the given fields between the members these requests share. They must not be empty, or two
// commas would meet and the text would not be JSON; C2W_SQUAD_LIST, which has nothing between WID
// and Sequence, therefore goes through RawRequest. WID is the highest unsigned 64-bit value, so a
// narrower or signed field could not give it back.
template <class Request>
Sample RequestWith(const std::string& fields) {
    return RawRequest<Request>(R"({"AccessToken":"t","WID":18446744073709551615,)" + fields + R"(,"Sequence":41})");
}

// Does the same for replies, which also need at least one field. ErrorCode is -1 and Sequence 43,
// neither of them the default, so a reader that skipped one of these members would write back 0
// and change the text.
template <class Request>
Sample ReplyWith(const std::string& fields) {
    return {RequestTraits<Request>::kId, R"({"ErrorCode":-1,)" + fields + R"(,"Sequence":43})",
            [](std::string_view json) { return WriteReply<Request>(ReadReply<Request>(json)); },
            [](std::string_view json) { ReadReply<Request>(json); }};
}

// The values are chosen to break a field of the wrong width or sign: 9007199254740993 is 2^53 + 1
// and would become 9007199254740992 in a double, 5000000000 needs more than 32 bits, 70000 more
// than 16, and -1 and -2 need a signed field. This text and those below are put together at
// start-up in the order of their declarations, so a piece must stay above the ones that use it.
const std::string kItem =
    R"({"ItemUID":9007199254740993,"ItemSN":18446744073709551615,"ItemType":3,"ItemKeyString":"Chip","StackCount":-1,)"
    R"("InvenCategory":1,"InvenPos":-2,"EnchantLevel":10,"IsLock":1,"EnchantPoint":70000,"EquippedPCID":5000000000,)"
    R"("EquipSlot":8})";
// SkillExp is at the top of an unsigned 32-bit field; a signed one could not hold it.
const std::string kSkill = R"({"SkillKeyString":"Volley","SkillLevel":2,"SkillExp":4294967295})";
// The seven values from ATK to RESLIGHTNING count down from 65535, so two exchanged fields show up
// even though both would fit. PCId and the two times differ by one for the same purpose. AttrValue
// has more digits than a float can keep, so it would come back altered from one.
const std::string kCharacter =
    R"({"PCId":5000000000,"Index":"Scout","Grade":5,"Level":255,"CurrentExp":4294967295,"HP":-1,"MaxHP":70000,)"
    R"("ATK":65535,"DEF":65534,"EVADE":65533,"TURNSPEED":65532,"RESFIRE":65531,"RESICE":65530,"RESLIGHTNING":65529,)"
    R"("CreateTime":5000000001,"HaveSkillList":[)" +
    kSkill + R"(],"PCEquipSlotList":[{"SlotNo":4,"EquippedItemInfo":)" + kItem +
    R"(,"IsPermanentCoreSlot":1,"PermanentCore_PCKeyString":"Medic","PCGrade":3,"IsSetSkin":1,"SkinKeyString":"Ice"}],)"
    R"("MaxEnchantCount":300,"PCEnchantAttrInfoList":[{"EnchantAfterCount":70000,"EnchantExp":0.25,"AttrType":6,)"
    R"("AttrValue":1.23456789012}],"PCMaxEnchantAttrInfo":{"MaxAtkValue":1,"MaxAtkExp":1.5,"MaxDefValue":2,)"
    R"("MaxDefExp":2.5,"MaxHPValue":3,"MaxHPExp":3.5,"MaxAccValue":4,"MaxAccExp":4.5,"MaxEvadeValue":5,)"
    R"("MaxEvadeExp":5.5,"MaxCriValue":6,"MaxCriExp":6.5},"IsFirstGainPC":1,"IsUseCoreslotRef":2,"IsLock":1,)"
    R"("FavorPoint":4294967295,"LastGiveFavorPointTime":5000000002,"SetSkinKeyString":"Rain",)"
    R"("HaveSkinList":[{"SkinKeyString":"Rain"}],"Destroyed":1,"CoreLinkBonus_KeyString":"Swift"})";
// Keys such as AddTraningTicket and CurrTriningTicket have to match the record letter for letter:
// the reader skips a key it does not know, and the written text would then differ. Levels and
// amounts run from 2 to 17, except for CurrCash at the top of its range, so exchanged fields are
// noticed. PCUpdateList is empty and must be written as [], not left out.
const std::string kReward =
    R"({"IsSendToMail":1,"BeforAccountLevel":2,"CurrentAccountLevel":3,"AddAccountExp":4,"CurrAccountExp":5,)"
    R"("AddCoin":6,"AddCash":7,"AddMetal":8,"AddNutrient":9,"AddPower":10,"AddTraningTicket":11,"CurrCoin":12,)"
    R"("CurrCash":4294967295,"CurrMetal":14,"CurrNutrient":15,"CurrPower":16,"CurrTriningTicket":17,"PCRewardList":[)" +
    kCharacter + R"(],"ItemRewardList":[{"UpdateType":2,"Info":)" + kItem +
    R"(}],"PCSkinKeyList":["Rain"],"FavorRewardList":[{"PCID":5000000000,"GiveFavorPoint":150}],)"
    R"("InvenExtendList":[{"InvenType":6,"BeforeSlotCount":4,"AfterSlotCount":70000}],"PCUpdateList":[],)"
    R"("UpdateSkillUpList":[{"PCId":5000000000,"HaveSkillList":[)" +
    kSkill + R"(]}],"BGKeyString":"Dock"})";
// A key with its value but without outer braces, so it can stand among the fields of a reply; the
// place that uses it adds the commas.
const std::string kRewardInfo = R"("RewardInfo":)" + kReward;
const std::string kPreset = R"({"PresetIndex":2,"PresetName":"새벽","PCID":5000000000,"BGKeyString":"Dock"})";

// Some requests here carry neither AccessToken nor WID, one has QuestType ahead of WID, and
// C2W_GET_BATTLE_SERVER appears twice because its nested record may be null or filled. Several
// numbers sit at a limit: 4294967295 for TargetSquadIndex, -2147483648 for LastStoryIndex, 65535
// for Metal. A sample added here needs its keys in the order the writer puts them out and no white
// space between them, as whole texts are compared.
std::vector<Sample> Requests() {
    return {
        RawRequest<C2W_GET_SERVER_LIST>(
            R"({"Platform":1,"ClientVersionCode":"1.0","PatchType":"LIVE","FastWaiting":1,"DeviceID":"d","Sequence":1})"),
        RawRequest<C2W_CHECK_VERSION>(
            R"({"PacketVersion":397,"DataVersion":1,"DeviceID":"d","FrontAccessToken":"f","Sequence":2})"),
        RawRequest<C2W_LOGIN>(
            R"({"ID":"d","AuthSerial":"","AuthToken":"","CountryCode":"KR","RuntimePlatform":1,"Market":2,)"
            R"("AuthLocale":"KR","DeviceName":"n","DeviceID":"d","FrontAccessToken":"f","Sequence":3})"),
        RawRequest<C2W_SQUAD_LIST>(R"({"AccessToken":"t","WID":7,"Sequence":4})"),
        RawRequest<C2W_TIMEQUEST_LIST>(R"({"AccessToken":"t","QuestType":2,"WID":7,"Sequence":5})"),
        RequestWith<C2W_GET_BATTLE_SERVER>(R"("NotConnectedServer":null)"),
        RequestWith<C2W_GET_BATTLE_SERVER>(
            R"("NotConnectedServer":{"ErrorCode":0,"ServerIP":"h","ServerPort":9,"InstantKey":"k","Sequence":40})"),
        RequestWith<C2W_PC2S_LIST>(R"("IsFirst":0,"LastRecvPCID":5000000000,"Offset":20)"),
        RequestWith<C2W_SET_PC_TO_SQUAD>(
            R"("TargetPCID":5000000000,"TargetSquadIndex":4294967295,"TargetSlotNo":8,"IsSetLeader":1)"),
        RequestWith<C2W_PCLOCK_CHANGE_STATE>(R"("Pcid":5000000000,"ChangeState":1)"),
        RequestWith<C2W_PRESET_UPDATE>(R"("PresetInfo":)" + kPreset),
        RequestWith<C2W_SET_EQUIPITEM>(R"("ItemSN":5000000000,"InvenCategory":0,"InvenPos":-1,"ItemKeyString":"Chip",)"
                                       R"("TargetPCID":5000000001,"TargetPCKeyString":"Scout","TargetEquipSlotNo":3)"),
        RequestWith<C2W_SET_COREBONUS>(R"("TargetPCID":5000000000,"ChoiceBunusKeyString":"Swift")"),
        RequestWith<C2W_PCMAKING_CREATE>(
            R"("IsSpecialMaking":1,"MakingSlot":7,"CreateType":1,)"
            R"("NeedResInfo":[{"PositionType":4,"CurrencyType":2,"Count":65535}],"SpecialModuleItemCount":10)"),
        RequestWith<C2W_ENCHANT>(R"("TargetItem":)" + kItem + R"(,"NeedItems":[)" + kItem + "]"),
        RequestWith<C2W_PC_ENCHANT>(R"("TargetPCID":1,"PCEnchantInfo":{"AtkValue":1,"DefValue":2,"HPValue":3,)"
                                    R"("AccValue":4,"EvadeValue":5,"CriValue":6})"),
        RequestWith<C2W_DISASSEMBLE_PC>(R"("PCInfoList":[)" + kCharacter + "]"),
        RequestWith<C2W_STORY_GET>(R"("StoryIndexList":[3,-1])"),
        RequestWith<C2W_EXPLORATION_ENTER>(R"("StageKeyString":"Ch01Stage01","SquadIndex":2)"),
        RequestWith<C2W_FRIEND_RECVLIST>(R"("IsFirst":0,"LastFriendWid":5000000000,"Offset":50)"),
        RequestWith<C2W_FRIEND_SEARCH>(R"("SearchType":0,"TargetWid":5000000000,"TargetNickName":"5000000000")"),
        RequestWith<C2W_FRIEND_DENY>(R"("TargetWID":5000000000)"),
        RequestWith<C2W_MAIL_LIST>(R"("IsFirst":0,"MainCategory":1,"LastMailIndex":5000000000,"Offset":10)"),
        RequestWith<C2W_EXSHOP_BUY>(R"("BuyExShopKeyString":"Crate","BuyExShopCount":20)"),
        RawRequest<C2W_CHECK_WAITING>(
            R"({"DeviceID":"d","WaitingIndex":18446744073709551615,"FrontAccessToken":"f","Sequence":1})"),
        RequestWith<C2W_ACCOUNT_LINK>(R"("ID":"g-1","AuthToken":"code","Market":1)"),
        RequestWith<C2W_PC_MAXENCHANT>(R"("TargetPCID":5000000000,"NeedPCIDList":[18446744073709551615,1])"),
        RequestWith<C2W_INVEN_ITEMLIST>(R"("IsFirst":1,"LastRecvItemUID":0,"Offset":20)"),
        RequestWith<C2W_REMOVE_CONSUMABLE_ITEM>(R"("ItemSN":5000000000,"ItemKeyString":"Oil","RemoveCount":-1)"),
        RequestWith<C2W_PCMAKING_LOG>(R"("IsSpecial":1,"PCClassType":3,"PCRoleType":3,"PCGrade":0)"),
        RequestWith<C2W_EQUIPMAKING_CREATE>(R"("MakingSlot":7,"Metal":65535,"Nutrient":300,"Power":0)"),
        RequestWith<C2W_PCRESTORE_CHECKSUCCESS>(R"("PCID":5000000000,"SlotNo":3,"MaxHP":-1)"),
        RequestWith<C2W_DISASSEMBLE_ITEM>(R"("ItemInfoList":[)" + kItem + "," + kItem + "]"),
        RequestWith<C2W_SET_LEADER>(R"("TargetSquadIndex":8,"LeaderPCID":5000000000)"),
        RequestWith<C2W_STAGECLEAR_LIST>(R"("IsFirst":0,"LastRecvStageClearUID":5000000000,"Offset":20)"),
        RequestWith<C2W_STORY_INGLIST>(R"("IsFirst":0,"LastStoryIndex":-2147483648,"Offset":20)"),
        RequestWith<C2W_MAIL_REWARD_ALL>(R"("MainCategory":1,"StartMailIndex":5000000000,"Offset":20)"),
        RequestWith<C2W_SHOP_BUY_CASH>(R"("BuyShopKeyString":"Crate")"),
        RequestWith<C2W_QUEST_REWARD_ALL>(R"("QuestType":5)"),
        RequestWith<C2W_ATTENDANCE_LIST>(R"("AttendanceType":-1)"),
        RequestWith<C2W_RESEARCH_BEGIN>(R"("ResearchKeyString":"Drill")"),
        RequestWith<C2W_RESEARCH_CANCEL>(R"("ResearchUID":18446744073709551615)"),
        RequestWith<C2W_PC_PROMOTION>(
            R"("TargetPCID":5000000000,"PCIndex":"Scout","TargetPCLevel":255,"TargetPCGrade":5,"FavorPoint":4294967295)"),
        RawRequest<C2W_ETERNITY_STAGE_CLEAR_INFO>(R"({"AccessToken":"t","WID":7,"Sequence":6})"),
    };
}

// Nulls stand where they carry a meaning: BGKeyList beside a filled PresetInfoList, Info of a
// friend search and RewardInfo of an attendance check must come back as null, not as something
// empty. In C2W_PC_PROMOTION the key UpdateItemInfo holds a whole reward, not a single item with
// its update type. ShopData is JSON inside a text, so its quotes have to be escaped again on the
// way out, and its content does not become part of the reply's own structure.
std::vector<Sample> Replies() {
    return {
        ReplyWith<C2W_GET_SERVER_LIST>(
            R"("Result":[{"GateServerVersion":"1","ServerName":"Home","LoginServerIP":"a","LoginServerPort":"2",)"
            R"("GateServerIP":"b","GateServerPort":"3","RankServerIP":"c","RankServerPort":"4","ChatServerIP":"d",)"
            R"("ChatServerPort":"5","OrderedNumber":"6","IsVisible":"1"}],"WaitingIndex":5000000000,)"
            R"("WaitingPeopleCount":1499,"FrontAccessToken":"f")"),
        ReplyWith<C2W_LOGIN>(
            R"("Result":{"WID":9007199254740993,"NickName":"Ada","AccountLevel":300,"AccountExp":70000,"LoginCount":3,)"
            R"("CreateTime":4,"LastLoginTime":5,"AccessToken":"t","MasterPCID":5000000000,"IsChangeNickName":1,)"
            R"("ProfileText":"Hi","MasterSquadIndex":-1,"LastGiveCurrencyTime":6,"AcceptTerms":1},"ChatServerIP":"h",)"
            R"("ChatServerPort":"9","ServerTime":5000000000,"IsMasterPCGiveToFavorPoint":1,"TutorialSqIndex":2000,)"
            R"("BlockType":4,"BlockEndTime":7,"PresetIndex":2,"PresetInfoList":[)" +
            kPreset + R"(],"BGKeyList":null)"),
        ReplyWith<C2W_CURRENCY_INFO>(R"("Metal":1,"Nutrient":2,"Power":3,"TrainingTicket":4,"Cash":4294967295)"),
        ReplyWith<C2W_PC2S_LIST>(R"("MaxHavePCSlot":60,"FavorPCList":[5000000000],"Result":[)" + kCharacter + "]"),
        ReplyWith<C2W_PC_PROMOTION>(R"("PromotionPCInfo":)" + kCharacter + R"(,"UpdateItemInfo":)" + kReward),
        ReplyWith<C2W_SET_CORESLOT>(
            R"("TargetPCID":1,"TargetCoreSlotNo":4,"CorePCID":2,"IsChangeSlot":1,"ChangePCID":3,"IsPermanentCore":1,)"
            R"("PermanentPCKeyString":"Medic","RemovePCID":5000000000,"PCGrade":5)"),
        ReplyWith<C2W_GIVE_FAVORPOINT>(R"("TargetPCID":5000000000,"CurrentFavorPoint":4294967295,"Offset":-1)"),
        ReplyWith<C2W_INVEN_ITEMLIST>(R"("SlotInfo":[{"InvenCategory":1,"Count":65535}],"Result":[)" + kItem + "]"),
        ReplyWith<C2W_DISASSEMBLE_ITEM>(R"("RemoveItemSNList":[5000000000,2],)" + kRewardInfo),
        ReplyWith<C2W_SQUAD_LIST>(
            R"("Result":[{"SquadIndex":8,"LeaderPCID":5000000000,"SquadSlotList":[{"PCId":0},{"PCId":5000000000}]}])"),
        ReplyWith<C2W_PCMAKING_CREATE>(
            R"("IsSpecialMaking":1,)" + kRewardInfo +
            R"(,"IngInfo":{"MakingType":2,"SlotNo":7,"Status":1,"StartTime":5000000000,"EndTime":5000000001})"),
        ReplyWith<C2W_PCMAKING_LOG>(
            R"("IsSpecial":1,"PCClassType":3,"PCRoleType":2,"PCGrade":5,"PCMakingLogList":[{"WID":5000000000,)"
            R"("PCKeyString":"Scout","MetalUsed":900,"NutrientHeadUsed":301,"NutrientChestUsed":302,)"
            R"("NutrientLegUsed":303,"PowerUsed":904,"SpecialItemUsed":10,"UpdateTime":1}],"UpdateTime":2)"),
        ReplyWith<C2W_EQUIPMAKING_LIST>(R"("IngInfoList":[{"SlotNo":1,"Status":3,"StartTime":4,"EndTime":5}])"),
        ReplyWith<C2W_PCRESTORE_ADD>(
            R"("RegInfo":{"SlotNo":2,"SlotState":1,"PCID":5000000000,"RegDate":3,"ExpireDate":4},)" + kRewardInfo),
        ReplyWith<C2W_RESEARCH_UPDATE>(
            R"("UpdateResearchList":[{"UID":5000000000,"ResearchKeyString":"Drill","Status":1,"ResultType":16,)"
            R"("EffectValue":"0.1","StartTime":2,"EndTime":3}])"),
        ReplyWith<C2W_STAGECLEAR_LIST>(
            R"("Result":[{"UID":5000000000,"StageKeyString":"Ch01Stage01","ClearCount":300,)"
            R"("MissionInfoList":[{"MissionKeyString":"Fast","MissionCount":300,"SuccessYN":1}]}])"),
        ReplyWith<C2W_STORY_INGLIST>(R"("IngStoryIdxList":[300,301],"ReadYNList":[1,0])"),
        ReplyWith<C2W_EXPLORATION_INGINFO>(
            R"("ExplorationList":[{"Status":1,"StageKeyString":"s","SquadIndex":70000,"EnterTime":2,"EndTime":3}])"),
        ReplyWith<C2W_ETERNITY_STAGE_CLEAR_INFO>(
            R"("EternityStageDivisionKey":"1","LastEternityStageKey":"s",)"
            R"("LastEternityStageWave":300,"UpdateTime":2,"IsClear":1,"IsClose":1)"),
        ReplyWith<C2W_FRIEND_LIST>(
            R"("FriendList":[{"UID":1,"WID":5000000000,"NickName":"Bo","MasterPCKeyString":"Scout",)"
            R"("LeaderPCKeyString":"Medic","SquadInPCList":[{"PCId":5000000000,"Index":"Medic","Grade":2,"Level":9}],)"
            R"("AccountLevel":255,"ProfileText":"Hi","LastConnectTime":2,"LastUseTime":3,"SquadIndex":-1,)"
            R"("BattlePower":4294967295,"EventMedalCount":4}],"IsFirst":1)"),
        ReplyWith<C2W_FRIEND_SEARCH>(R"("Info":null)"),
        ReplyWith<C2W_FRIEND_REQ_REMOVE>(R"("ReqRemoveFriendWID":5000000000)"),
        ReplyWith<C2W_MAIL_LIST>(
            R"("MailList":[{"MailIndex":5000000000,"MailCategory":1,"IsGMMail":1,"MailFromType":15,"Title":"Hello",)"
            R"("Msg":"a\nb","MailPCList":["Scout"],"BGKeyString":"Dock",)"
            R"("MailItemList":[{"ItemKeyString":"Chip","ItemCount":300}],"SentDate":2,"ExpireDate":3,"Metal":4,)"
            R"("Nutrient":5,"Power":6,"Cash":4294967295}])"),
        ReplyWith<C2W_QUEST_REWARD_ALL>(
            kRewardInfo +
            R"(,"RewardQuestIdxList":[5000000000],"NewQuestList":[{"UID":5000000001,"QuestCategory":5,"QuestType":3,)"
            R"("QuestSubType":1,"QuestKeyString":"Win","QuestObjectType":58,"Status":2,"IngCount":4294967295}])"),
        ReplyWith<C2W_ATTENDANCE_CHECK>(
            R"("RewardList":[{"Type":2,"RewardYear":2026,"RewardMonth":12,"RewardDayCount":26}],"RewardInfo":null)"),
        ReplyWith<C2W_COLLECTION_LIST>(R"("UIDList":[5000000000],"CollectPCKeyString":["Scout"])"),
        ReplyWith<C2W_EVENT_INFO>(R"("EventUID":1,"RewardKeyString":"Crate","CompletValue":300,"CurrentValue":2)"),
        ReplyWith<C2W_SHOP_BUY_CASH>(
            R"("BuyShopKeyString":"Crate","IsGacha":1,"GachaType":2,"IsAddInfo":1,"ShopAddInfo":{"ShopKeyString":"Crate",)"
            R"("ShopItemType":1,"BuyLimitType":3,"BuyCount":300,"EndTime":5000000000},)" +
            kRewardInfo + R"(,"EventRewardList":[{"EventUID":1,"RewardKeyString":"Bonus","EvRewardInfo":)" + kReward +
            R"(}],"GachaList":[{"ItemKeyString":"Chip","ItemCount":300}])"),
        ReplyWith<C2W_EXSHOP_DATA>(
            R"("Version":5000000000,"ExShopDataList":[{"KeyString":"Crate","ProductType":5,"CategoryIndex":300,)"
            R"("IsSale":1,"NeedItem":["Medal"],"NeedItemValue":[300],"SellItemKeyString":"Chip",)"
            R"("ShopDescKeySTring":"About","LimitType":3,"LimitValue":300,"PurchaseLimit20":1}])"),
        ReplyWith<C2W_CHECK_WAITING>(R"("WaitingIndex":18446744073709551615,"WaitingPeopleCount":1499)"),
        ReplyWith<C2W_GET_BATTLE_SERVER>(R"("ServerIP":"10.0.0.2","ServerPort":7100,"InstantKey":"k")"),
        ReplyWith<C2W_SERVER_TIME>(R"("ServerTime":5000000000,"Weekday":6)"),
        ReplyWith<C2W_CHANGE_NICKNAME_USEITEM>(R"("NickName":"새벽","UseItemInfo":{"UpdateType":1,"Info":)" + kItem +
                                               "}"),
        ReplyWith<C2W_SET_MASTER_PC>(R"("MasterPCID":5000000000,"PresetIndex":3)"),
        ReplyWith<C2W_PRESET_UPDATE>(R"("PresetInfo":)" + kPreset),
        ReplyWith<C2W_PC_MAXENCHANT>(
            R"("TargetPCID":5000000000,"MaxEnchantAttrInfo":{"MaxAtkValue":-1,"MaxAtkExp":0.5,"MaxDefValue":2,)"
            R"("MaxDefExp":0,"MaxHPValue":3,"MaxHPExp":0,"MaxAccValue":4,"MaxAccExp":0.125,"MaxEvadeValue":5,)"
            R"("MaxEvadeExp":0,"MaxCriValue":2147483647,"MaxCriExp":0},"RemovePCIDList":[18446744073709551615])"),
        ReplyWith<C2W_PCENCHANT_RESET>(R"("Info":)" + kCharacter + R"(,"ItemInfo":{"UpdateType":2,"Info":)" + kItem +
                                       "}"),
        ReplyWith<C2W_SET_EQUIPITEM>(R"("ItemSN":5000000000,"TargetPCID":5000000001,"TargetEquipSlotNo":8,)"
                                     R"("InvenCategory":0,"InvenPos":-1,"IsChangeSlot":1,"ChangeItemSN":2)"),
        ReplyWith<C2W_REMOVE_CONSUMABLE_ITEM>(R"("ItemSN":5000000000,"StackCount":0)"),
        ReplyWith<C2W_EQUIPMAKING_CREATE>(
            kRewardInfo + R"(,"IngInfo":{"SlotNo":7,"Status":1,"StartTime":5000000000,"EndTime":5000000001})"),
        ReplyWith<C2W_EQUIPMAKING_LOG>(
            R"("ItemType":6,"ItemGrade":0,"EquipMakingLogList":[{"WID":5000000000,"ItemKeyString":"Chip",)"
            R"("MetalUsed":300,"NutrientUsed":-1,"PowerUsed":2,"UpdateTime":3}],"UpdateTime":4)"),
        ReplyWith<C2W_PCRESTORE_CHECKSUCCESS>(R"("SlotNo":3,"PCID":5000000000,"HP":70000)"),
        ReplyWith<C2W_SET_PC_TO_SQUAD>(
            R"("UpdateSquadInfo":[{"SquadIndex":1,"LeaderPCID":2,"SquadSlotList":[{"PCId":0},{"PCId":2}]},)"
            R"({"SquadIndex":2,"LeaderPCID":0,"SquadSlotList":[]}])"),
        ReplyWith<C2W_UNSET_PC_TO_SQUAD>(R"("PCID":5000000000,"SquadIndex":4294967295,"SlotNo":8)"),
        ReplyWith<C2W_SET_LEADER>(R"("TargetSquadIndex":8,"LeaderPCID":5000000000)"),
        ReplyWith<C2W_STORY_GET>(R"("StoryIdxList":[2147483647,-1])"),
        ReplyWith<C2W_STORY_SUCCESSLIST>(R"("SuccessStoryIdxList":[])"),
        ReplyWith<C2W_FRIEND_ACCEPT>(
            R"("AcceptFriendInfo":{"UID":1,"WID":18446744073709551615,"NickName":"Bo","MasterPCKeyString":"Scout",)"
            R"("LeaderPCKeyString":"","SquadInPCList":[],"AccountLevel":1,"ProfileText":"","LastConnectTime":0,)"
            R"("LastUseTime":0,"SquadIndex":2,"BattlePower":0,"EventMedalCount":-1})"),
        ReplyWith<C2W_FRIEND_CHATSERVER_INFO>(
            R"("FriendWID":5000000000,"ServerID":-1,"ServerIP":"10.0.0.3","ServerPort":7200)"),
        ReplyWith<C2W_FRIEND_ACCEPT_ALL>(R"("FriendWidList":[5000000000,18446744073709551615])"),
        ReplyWith<C2W_MAIL_REWARD_ALL>(kRewardInfo + R"(,"RewardMailIndexList":[5000000000,5000000001])"),
        ReplyWith<C2W_MAIL_INFO>(R"("SystemMailCount":4294967295,"NormalMailCount":0)"),
        ReplyWith<C2W_SHOP_CHECK_VER>(R"("NewVersion":5000000000,"ShopData":"{\"Table_Shop\":[{\"Key\":\"Crate\"}]}")"),
        ReplyWith<C2W_SHOP_BUY_INFO>(
            R"("ShopAddInfoList":[{"ShopKeyString":"Pass","ShopItemType":1,"BuyLimitType":2,"BuyCount":-1,)"
            R"("EndTime":5000000000}])"),
        ReplyWith<C2W_EXSHOP_BUY>(
            R"("BuyExShopKeyString":"Crate","IsAddInfo":1,"ExShopAddInfo":{"ExShopKeyString":"Crate",)"
            R"("BuyLimitType":1,"BuyCount":20},)" +
            kRewardInfo),
        ReplyWith<C2W_ATTENDANCE_LIST>(
            R"("AttendanceType":1,"RewardYear":65535,"RewardMonth":12,"RewardDayCount":255)"),
        ReplyWith<C2W_COLLECTION_REWARD>(R"("TroopKeyString":"Vanguard",)" + kRewardInfo),
        ReplyWith<C2W_COLLECTION_REWARD_SQLIST>(R"("SqIdxList":[1,-2147483648])"),
        ReplyWith<C2W_EVENT_LIST>(
            R"("InfoList":[{"EventUID":1,"EventType":-1,"EventDescKeyString":"Fair","StartTime":2,)"
            R"("EndTime":5000000000}])"),
        ReplyWith<C2W_RESEARCH_BEGIN>(
            kRewardInfo + R"(,"NewInfo":{"UID":5000000000,"ResearchKeyString":"Drill","Status":0,"ResultType":0,)"
                          R"("EffectValue":"0","StartTime":2,"EndTime":3})"),
        ReplyWith<C2W_RESEARCH_CANCEL>(R"("UID":18446744073709551615)"),
        ReplyWith<C2W_EXPLORATION_ENTER>(
            R"("EnterInfo":{"Status":0,"StageKeyString":"Ch01Stage02","SquadIndex":3,"EnterTime":2,"EndTime":3})"),
        ReplyWith<C2W_EXPLORATION_REWARD>(R"("StageKeyString":"Ch01Stage02","SquadIndex":4294967295,)" + kRewardInfo),
        ReplyWith<C2W_EXPLORATION_CANCEL>(R"("StageKeyString":"Ch01Stage02","SquadIndex":255)"),
        ReplyWith<C2W_TIMEQUEST_LIST>(R"("QuestList":[])"),
    };
}

// Requests come first, then the replies, which are moved out of their temporary list. The samples
// are built anew on each call, so no test can change those of another.
std::vector<Sample> AllSamples() {
    std::vector<Sample> all = Requests();
    std::ranges::move(Replies(), std::back_inserter(all));
    return all;
}

// Cuts, splices in what breaks JSON or its kinds, or repeats a piece many times over.
std::string Mutate(std::string text, std::mt19937& random) {
    // The pieces aim at different rules: 99999999999999999999 is above the highest unsigned 64-bit
    // value, .5 and e999 are not numbers in JSON, \xff occurs nowhere in UTF-8, and eight brackets
    // deepen the nesting. The empty piece turns the replacement below into a plain deletion.
    static constexpr std::string_view kSplices[] = {
        "null", "-", "0",       "99999999999999999999", ".5", "e999", "\"", "\\", "[", "]", "{", "}", ",", ":",
        "\xff", "",  "[[[[[[[["};
    // Makes one to three edits, each on the result of the one before, so a later edit can hit what
    // an earlier one put in.
    for (int edits = 1 + random() % 3; edits > 0; --edits) {
        // The remainder needs a text that is not empty. The samples provide that for the first
        // edit, and the last line of the loop for those that follow.
        const size_t at = random() % text.size();
        // Cases 2 and 3 both go to the default, so about half of the edits are splices, with a
        // quarter each for cuts and repeats.
        switch (random() % 4) {
            case 0: text.resize(at); break;
            case 1: {
                // Holds up to 39 bytes as a copy of its own, because text changes while the piece
                // is being inserted.
                const std::string piece = text.substr(at, random() % 40);
                // Inserting at one fixed place puts the copies in a row. At most 199 copies of 39
                // bytes add 7761 bytes, so a short sample can grow to many times its size and
                // repeat whole list entries.
                for (int copies = random() % 200; copies > 0; --copies) text.insert(at, piece);
                break;
            }
            // Replaces zero to three bytes; with zero, the piece is inserted and nothing is lost.
            // Near the end of the text, replace takes just the bytes that are left.
            default: text.replace(at, random() % 4, kSplices[random() % std::size(kSplices)]);
        }
        // A cut at position 0 leaves nothing, and the next edit would then take a remainder by
        // zero.
        if (text.empty()) text = "{";
    }
    return text;
}

TEST(WorldWire, RecordsOfEveryFamilyKeepTheirKeysOrderAndWidths) {
    for (const Sample& sample : AllSamples()) {
        // The samples share one loop, so without the request's name a failure would not tell which
        // record it belongs to.
        SCOPED_TRACE(RequestName(sample.id));
        // The comparison is exact, so it also fixes how values are spelled: 0 must not become 0.0,
        // an empty list must not become null, and a skipped or misplaced key changes the text.
        EXPECT_EQ(sample.readAndWrite(sample.text), sample.text);
    }
}

TEST(WorldWire, ATruncatedTextIsNeverRead) {
    for (const Sample& sample : AllSamples()) {
        // Runs from the empty text to one byte short of the whole. A sample's last byte closes its
        // outer brace, so even the longest prefix is still an open object.
        for (size_t size = 0; size < sample.text.size(); ++size) {
            // ASSERT ends the test at the first prefix that is read, so one broken record does not
            // report again for its other prefixes.
            ASSERT_THROW(sample.read(std::string_view(sample.text).substr(0, size)), JsonError)
                << sample.text.substr(0, size);
        }
    }
}

// Whatever arrives, the reader either refuses it with JsonError (the exchange then counts as failed) or yields a
// record that writes and reads again; it never fails otherwise and never sets aside memory out of proportion.
TEST(WorldWire, AMutatedTextIsRefusedOrReadWithinBounds) {
    // The fixed seed lets a failure be met again by running the same build. One generator serves
    // all samples, so adding or moving a sample changes the mutations of those behind it.
    std::mt19937 random(3);
    int read = 0;
    int refused = 0;
    for (const Sample& sample : AllSamples()) {
        SCOPED_TRACE(RequestName(sample.id));
        for (int round = 0; round < 300; ++round) {
            const std::string mutated = Mutate(sample.text, random);
            // Declared outside the try block because the bounds are checked after it.
            Allocations used;
            try {
                // Only the read is measured; making the mutated text and writing the record back
                // stay outside the watched call.
                used = WatchAllocations([&] { sample.read(mutated); });
            } catch (const JsonError&) {
                // A refusal is a valid outcome and ends the round, as there is no record to write
                // again. Any exception other than JsonError passes this handler and fails the
                // test.
                ++refused;
                continue;
            }
            ++read;
            // Bounds the biggest single block, so a short text cannot make the reader reserve a
            // huge one. For a text of 1000 bytes the limit is 64000 + 65536 = 129536 bytes; the
            // fixed part leaves room for very short texts.
            ASSERT_LE(used.largest, 64 * mutated.size() + 65536) << mutated;
            // Bounds the sum of the blocks, which many small records can drive up without any
            // single one being large. The factor is higher because a few bytes such as {} in a
            // list already create a whole record with its defaults. For 1000 bytes the limit is
            // 2048000 + 1048576 = 3096576.
            ASSERT_LE(used.total, 2048 * mutated.size() + (1 << 20)) << mutated;
            // The inner call writes what was read, and the outer one must be able to read that
            // text in turn. The two texts are not compared with the mutated one, since skipped
            // keys and dropped null entries make them differ rightly.
            ASSERT_NO_THROW(sample.readAndWrite(sample.readAndWrite(mutated))) << mutated;
        }
    }
    // If each mutation were refused, the bounds above would never have been checked and the test
    // would pass without proving anything.
    EXPECT_GT(read, 0);
    // Guards the other side: if most texts were still accepted, the mutations would be too mild to
    // exercise the refusals.
    EXPECT_GT(refused, read);
}

TEST(WorldWire, EveryRequestHasAPathAndARecordOfItsOwn) {
    const std::set<int> unused = {94, 95, 110, 119};
    // Pins the end of the ids, so a request added there fails here until the number is raised.
    // Without the four gaps, 122 ids are left that must have a path.
    ASSERT_EQ(static_cast<int>(C2W::__MAX__), 126);
    for (int number = 0; number < static_cast<int>(C2W::__MAX__); ++number) {
        const auto id = static_cast<C2W>(number);
        if (unused.contains(number)) {
            // An unused number must be refused, not given an empty path that would go unnoticed.
            EXPECT_THROW(RequestPath(id), CheckedError);
        } else {
            // Going from id to path and back shows that no two requests share a path, because the
            // lookup can return just one id for it.
            EXPECT_EQ(FindRequest(RequestPath(id)), id);
        }
    }
    // These two ids differ by an underscore, and one path is the beginning of the other. The
    // lookup therefore has to compare the whole path, and the pair must not be exchanged.
    EXPECT_EQ(FindRequest("/pc_enchant"), C2W::C2W_PCENCHANT);
    EXPECT_EQ(FindRequest("/pc_enchant_new"), C2W::C2W_PC_ENCHANT);
    // An unknown path is an ordinary result without a value, in contrast to an unused id, which
    // throws.
    EXPECT_EQ(FindRequest("/nowhere"), std::nullopt);

    // Finds the reply type that belongs to an id known only at run time and returns its readable
    // name, so that the pairing can be compared as text.
    const auto replyRecord = [](C2W id) {
        return VisitRequestType(id, []<class Request>(std::type_identity<Request>) {
            return ReadableTypeName(typeid(ResultOf<Request>).name());
        });
    };
    EXPECT_EQ(replyRecord(C2W::C2W_PC2S_LIST), "PCListResult");
    // Names the shared record that a request gets when its reply has no record of its own, so
    // several requests may lead to the same type.
    EXPECT_EQ(replyRecord(C2W::C2W_FRIEND_DENY_ALL), "DefaultResult");
    EXPECT_EQ(replyRecord(C2W::C2W_MAIL_REWARD_ALL), "MailRewardResult");
    // The visit has no type to offer for a gap in the ids, so it must throw before the lambda is
    // called.
    EXPECT_THROW(replyRecord(static_cast<C2W>(94)), CheckedError);
}

}  // namespace
}  // namespace corvane
