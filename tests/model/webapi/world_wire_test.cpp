// The texts here are written by hand, never by our own writer. Each is read and written again, which gives the same
// text only if every key is known and in its place; numbers at the top of their range pin the widths.
#include <random>

#include <gtest/gtest.h>

#include "client/webapi/model/records.h"
#include "client/webapi/model/requests.h"
#include "client/webapi/model/world_codec.h"
#include "platform/base/json_value.h"

namespace corvane {
namespace {

struct Sample {
    C2W id;
    std::string text;
    std::string (*readAndWrite)(std::string_view);
};

template <class Request>
Sample RawRequest(std::string text) {
    return {RequestTraits<Request>::kId, text,
            [](std::string_view json) { return WriteRequest(ReadRequest<Request>(json)); }};
}

template <class Request>
Sample RequestWith(const std::string& fields) {
    return RawRequest<Request>(R"({"AccessToken":"t","WID":18446744073709551615,)" + fields + R"(,"Sequence":41})");
}

template <class Request>
Sample ReplyWith(const std::string& fields) {
    return {RequestTraits<Request>::kId, R"({"ErrorCode":-1,)" + fields + R"(,"Sequence":43})",
            [](std::string_view json) { return WriteReply<Request>(ReadReply<Request>(json)); }};
}

const std::string kItem =
    R"({"ItemUID":9007199254740993,"ItemSN":18446744073709551615,"ItemType":3,"ItemKeyString":"Chip","StackCount":-1,)"
    R"("InvenCategory":1,"InvenPos":-2,"EnchantLevel":10,"IsLock":1,"EnchantPoint":70000,"EquippedPCID":5000000000,)"
    R"("EquipSlot":8})";
const std::string kSkill = R"({"SkillKeyString":"Volley","SkillLevel":2,"SkillExp":4294967295})";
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
const std::string kReward =
    R"({"IsSendToMail":1,"BeforAccountLevel":2,"CurrentAccountLevel":3,"AddAccountExp":4,"CurrAccountExp":5,)"
    R"("AddCoin":6,"AddCash":7,"AddMetal":8,"AddNutrient":9,"AddPower":10,"AddTraningTicket":11,"CurrCoin":12,)"
    R"("CurrCash":4294967295,"CurrMetal":14,"CurrNutrient":15,"CurrPower":16,"CurrTriningTicket":17,"PCRewardList":[)" +
    kCharacter + R"(],"ItemRewardList":[{"UpdateType":2,"Info":)" + kItem +
    R"(}],"PCSkinKeyList":["Rain"],"FavorRewardList":[{"PCID":5000000000,"GiveFavorPoint":150}],)"
    R"("InvenExtendList":[{"InvenType":6,"BeforeSlotCount":4,"AfterSlotCount":70000}],"PCUpdateList":[],)"
    R"("UpdateSkillUpList":[{"PCId":5000000000,"HaveSkillList":[)" +
    kSkill + R"(]}],"BGKeyString":"Dock"})";
const std::string kRewardInfo = R"("RewardInfo":)" + kReward;
const std::string kPreset = R"({"PresetIndex":2,"PresetName":"새벽","PCID":5000000000,"BGKeyString":"Dock"})";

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
    };
}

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
    };
}

std::vector<Sample> AllSamples() {
    std::vector<Sample> all = Requests();
    std::ranges::move(Replies(), std::back_inserter(all));
    return all;
}

std::string Mutate(std::string text, std::mt19937& random) {
    static constexpr std::string_view kSplices[] = {
        "null", "-", "0", "99999999999999999999", ".5", "e999", "\"", "\\", "[", "]", "{", "}", ",", ":", "\xff", ""};
    for (int edits = 1 + random() % 3; edits > 0; --edits) {
        text.replace(random() % text.size(), random() % 4, kSplices[random() % std::size(kSplices)]);
    }
    return text;
}

TEST(WorldWire, RecordsOfEveryFamilyKeepTheirKeysOrderAndWidths) {
    for (const Sample& sample : AllSamples()) {
        SCOPED_TRACE(RequestName(sample.id));
        EXPECT_EQ(sample.readAndWrite(sample.text), sample.text);
    }
}

TEST(WorldWire, OnlyANullMakesTheLoginListsAbsent) {
    const LoginResult silent = ReadReply<C2W_LOGIN>("{}");
    EXPECT_TRUE(silent.Result && silent.PresetInfoList && silent.BGKeyList);
    const LoginResult null = ReadReply<C2W_LOGIN>(R"({"PresetInfoList":null,"BGKeyList":null})");
    EXPECT_FALSE(null.PresetInfoList || null.BGKeyList);
}

TEST(WorldWire, ATruncatedTextIsNeverRead) {
    for (const Sample& sample : AllSamples()) {
        for (size_t size = 0; size < sample.text.size(); ++size) {
            ASSERT_THROW(sample.readAndWrite(sample.text.substr(0, size)), JsonError) << sample.text.substr(0, size);
        }
    }
}

TEST(WorldWire, AMutatedTextIsRefusedOrReadAsAWholeRecord) {
    std::mt19937 random(3);
    int read = 0;
    for (const Sample& sample : AllSamples()) {
        for (int round = 0; round < 400; ++round) {
            const std::string mutated = Mutate(sample.text, random);
            std::string written;
            try {
                written = sample.readAndWrite(mutated);
            } catch (const JsonError&) {
                continue;
            }
            ++read;
            ASSERT_NO_THROW(sample.readAndWrite(written)) << mutated;
        }
    }
    EXPECT_GT(read, 0);
}

TEST(WorldWire, EveryRequestHasAPathOfItsOwn) {
    const std::set<int> unused = {94, 95, 110, 119};
    ASSERT_EQ(static_cast<int>(C2W::__MAX__), 126);
    for (int number = 0; number < static_cast<int>(C2W::__MAX__); ++number) {
        const auto id = static_cast<C2W>(number);
        if (unused.contains(number)) {
            EXPECT_THROW(RequestPath(id), CheckedError);
        } else {
            EXPECT_EQ(FindRequest(RequestPath(id)), id);
        }
    }
    EXPECT_EQ(FindRequest("/pc_enchant"), C2W::C2W_PCENCHANT);
    EXPECT_EQ(FindRequest("/pc_enchant_new"), C2W::C2W_PC_ENCHANT);
    EXPECT_EQ(FindRequest("/nowhere"), std::nullopt);
}

}  // namespace
}  // namespace corvane
