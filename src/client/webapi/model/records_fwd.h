// The names of the world server's records, for headers that only pass them on.
#pragma once

namespace corvane {

// item_records.h
struct ItemInfo;
// Each line only declares an incomplete type: enough for a pointer, a reference or a template
// argument, not for a member by value or any access to fields. Code that reads or builds one needs
// the header named above its group.
struct ItemAttrInfo;
// PCPromotionResult has a member with this same name, but that member holds a WebGiveRewardInfo,
// not this record.
struct UpdateItemInfo;
struct InvenMaxSlotInfo;
struct InvenExtendInfo;
struct InvenItemListResult;
struct ItemSetEquipResult;
struct ItemUnSetEquipResult;
struct RemoveConsumableItemResult;
struct ItemLockStateResult;

// character_records.h
struct SkillInfo;
struct SkinInfo;
struct PCEquipSlotInfo;
struct PCEnchantAttrInfo;
struct PCMaxEnchantAttrInfo;
// Goes both ways: replies bring it in the bundle's PCRewardList and PCUpdateList, and
// C2W_DISASSEMBLE_PC sends a list of it, knowing it only by this declaration.
struct PCInfo;
struct PCSimpleInfo;
struct PCEnchantInfo;
struct UpdatePCSkillInfo;
struct PCListResult;
struct PCLockStateResult;
// A distinct type from PCEnchantResult. A misspelt name in this list would still compile, as one
// more unrelated type, and the error would show only where a definition is needed.
struct PCEnchantResultNew;
struct PCEnchantResult;
struct PCMaxEnchantResult;
struct PCEnchantResetResult;
struct CoreSetEquipResult;
struct CoreUnSetEquipResult;
struct CoreSetBonusResult;
struct CoreSetSkinResult;
struct SetSkinResult;
struct GiveFavorPointResult;

// reward_records.h
struct GiveFavorPointRewardInfo;
// Replies that fill a member with MakeShared<WebGiveRewardInfo>() need the full definition, so
// their headers include reward_records.h instead of relying on this line.
struct WebGiveRewardInfo;
struct GiftResult;
struct PCPromotionResult;
// Belongs to equipment, although the name does not say so; the character replies carry the PC
// prefix.
struct EnchantResult;
struct DisassemblePCResult;
struct DisassembleItemResult;
struct UseCouponResult;

// account_records.h
struct DefaultResult;
struct ServerInfo;
struct ServerListResult;
struct CheckWaitingResult;
struct UserInfo;
struct PresetInfo;
struct LoginResult;
struct ServerTimeResult;
struct CurrencyResult;
struct BattleServerResult;
struct GetChatServerInfoResult;
struct ChangeNickNameResult;
struct ChangeNicknameUseItemResult;
struct SetProfileTextResult;
struct SetMasterPCResult;
struct WithdrawalResult;
struct PresetUpdateResult;
struct PresetChangeResult;
struct PresetInitializeResult;
struct PresetCancelResult;
struct RCacheInfo;

// squad_records.h
struct SquadSlotInfo;
struct SquadInfo;
struct MySquadInfoResult;
struct MyFreeSetInfoResult;
struct SetPcToSquadResult;
struct UnSetPcToSquadResult;
struct SetLeaderResult;
struct SetMasterSquadResult;

// stage_records.h
struct MissionInfo;
struct StageClearInfo;
struct StageClearListResult;
struct ExplorationInfo;
struct ExplorationEnterResult;
struct ExplorationListResult;
struct ExplorationRewardResult;
struct ExplorationCancelResult;
struct EternityStageClearInfoResult;
struct StoryGetResult;
struct StoryCompleteResult;
struct StoryIngListResult;
struct StorySuccessListResult;

// quest_records.h
struct QuestInfo;
struct QuestListResult;
struct QuestRewardResult;
struct AttendanceInfo;
struct AttendanceResult;
struct AttendanceListResult;
struct CollectionListResult;
struct CollectionRewardResult;
struct CollectionRewardSqlistResult;
struct EventListInfo;
struct EventListResult;
struct EventInfoResult;

// making_records.h
struct PCMakingIngInfo;
// Named by C2W_PCMAKING_CREATE for its list of five positions.
struct PCMakingResInfo;
struct PCMakingListResult;
struct PCMakingCreateResult;
struct PCMakingRobotCreateResult;
struct PCMakingResult;
struct PCMakingUseItemResult;
struct PCMakingLogInfo;
struct PCMakingLogResult;
struct EquipMakingIngInfo;
struct EquipMakingListResult;
struct EquipMakingCreateResult;
struct EquipMakingResult;
struct EquipMakingUseItemResult;
struct EquipMakingLogInfo;
struct EquipMakingLogResult;

// repair_records.h
struct PCRestoreSlotInfo;
struct PCRestoreSlotListResult;
struct PCRestoreAddResult;
struct PCRestoreUseItemResult;
struct PCRestoreOpenSlotResult;
struct PCRestoreCheckSuccessResult;

// research_records.h
struct ResearchInfo;
struct ResearchListResult;
struct ResearchBeginResult;
struct ResearchCancelResult;
// Same shape as ResearchListResult but a partial list, so the two must not be handled alike.
struct ResearchUpdateResult;
struct ResearchUseItemResult;

// friend_records.h
struct FriendInfo;
struct FriendListResult;
struct FriendRecvListResult;
struct FriendReqListResult;
struct FriendFindListResult;
struct FriendSearchResult;
struct FriendInviteResult;
struct FriendAcceptResult;
struct FriendAcceptAllResult;
struct FriendDenyResult;
struct FriendDenyAllResult;
struct FriendRemoveResult;
struct FriendReqRemoveResult;
struct FriendChatServerInfoResult;

// mail_records.h
struct MailItemInfo;
struct MailInfo;
struct MailInfoResult;
struct MailListResult;
struct MailRewardResult;

// shop_records.h
struct ShopBuyInfo;
struct GachaRewardInfo;
// Nests a whole reward bundle, so a single ShopBuyResult can hold several bundles: its own and one
// for each entry of EventRewardList.
struct EventRewardInfo;
struct ShopDataResult;
struct ShopCheckVerResult;
struct ShopBuyInfoResult;
struct ShopBuyResult;
// The exchange catalogue arrives as typed records like this one, while the cash shop's catalogue
// arrives as one JSON text.
struct ExShopData;
struct ExShopBuyInfo;
struct ExShopDataResult;
struct ExShopCheckVerResult;
struct ExShopBuyInfoResult;
struct ExShopBuyResult;

}  // namespace corvane
