// Requests that make, enchant, repair, disassemble, research and promote.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/webapi/model/base_packet.h"
#include "client/webapi/model/records_fwd.h"
#include "platform/base/fields.h"
#include "platform/base/shared.h"

namespace corvane {

// Carries the orders of the workbench: timed makings, repairs and research that are begun, then
// collected or hurried with an item, and enchants, promotions and disassembly that name what they
// work on. MakeRequest fills the records by position, so swapping two integer fields in
// ACCOUNT_FIELDS would still compile and send wrong values. Nested records are known here only by
// forward declaration; a sender that fills them must include their own headers.
struct C2W_PCMAKING_CREATE : AccountRequest {
    uint8_t IsSpecialMaking = 0;
    uint8_t MakingSlot = 0;
    uint8_t CreateType = 0;                // 0 mechanic; 1 android.
    // Position carries meaning, so keep the order and do not drop an entry.
    Records<PCMakingResInfo> NeedResInfo;  // All five positions in order.
    int32_t SpecialModuleItemCount = 0;
    ACCOUNT_FIELDS(IsSpecialMaking, MakingSlot, CreateType, NeedResInfo, SpecialModuleItemCount)
};

struct C2W_PCMAKING_ROBOT_CREATE : AccountRequest {
    std::string PCMakingRobotKeyString;
    uint8_t MakingSlot = 0;
    ACCOUNT_FIELDS(PCMakingRobotKeyString, MakingSlot)
};

// Collects a finished making.
struct C2W_PCMAKING_RESULT : AccountRequest {
    uint8_t MakingSlot = 0;
    ACCOUNT_FIELDS(MakingSlot)
};

// Finishes a making at once, with the item at that place of the inventory.
struct C2W_PCMAKING_USEITEM : AccountRequest {
    uint8_t MakingSlot = 0;
    uint8_t InvenCategory = 0;
    int32_t InvenPos = 0;
    ACCOUNT_FIELDS(MakingSlot, InvenCategory, InvenPos)
};

struct C2W_PCMAKING_LOG : AccountRequest {
    uint8_t IsSpecial = 0;
    // The value for "all" differs between these filters: a class or role left at its default 0
    // does not mean all, while a grade of 0 does.
    uint8_t PCClassType = 0;  // 3 for all.
    uint8_t PCRoleType = 0;   // 3 for all.
    uint8_t PCGrade = 0;      // 0 for all.
    ACCOUNT_FIELDS(IsSpecial, PCClassType, PCRoleType, PCGrade)
};

struct C2W_EQUIPMAKING_CREATE : AccountRequest {
    uint8_t MakingSlot = 0;
    // 65535 is the most each resource can carry; MakeRequest raises an error for 65536 instead of
    // wrapping it to 0.
    uint16_t Metal = 0;
    uint16_t Nutrient = 0;
    uint16_t Power = 0;
    ACCOUNT_FIELDS(MakingSlot, Metal, Nutrient, Power)
};

struct C2W_EQUIPMAKING_RESULT : AccountRequest {
    uint8_t MakingSlot = 0;
    ACCOUNT_FIELDS(MakingSlot)
};

struct C2W_EQUIPMAKING_USEITEM : AccountRequest {
    uint8_t MakingSlot = 0;
    uint8_t InvenCategory = 0;
    int32_t InvenPos = 0;
    ACCOUNT_FIELDS(MakingSlot, InvenCategory, InvenPos)
};

struct C2W_EQUIPMAKING_LOG : AccountRequest {
    // Here too the default 0 is not the value for "all", unlike ItemGrade below.
    uint8_t ItemType = 0;   // 6 for all.
    uint8_t ItemGrade = 0;  // 0 for all.
    ACCOUNT_FIELDS(ItemType, ItemGrade)
};

// Enchants a piece of equipment by consuming other items.
struct C2W_ENCHANT : AccountRequest {
    // Has no MakeShared default, unlike the nested records of the replies: ItemInfo is incomplete
    // here and could not be constructed.
    Shared<ItemInfo> TargetItem;
    Records<ItemInfo> NeedItems;
    ACCOUNT_FIELDS(TargetItem, NeedItems)
};

// Enchants a character by consuming others.
struct C2W_PCENCHANT : AccountRequest {
    // This request and C2W_PC_ENCHANT differ in name by one underscore but not in kind: this one
    // takes a list of characters to consume, that one a nested enchant record.
    uint64_t TargetPCID = 0;
    std::vector<uint64_t> NeedPCIDList;
    ACCOUNT_FIELDS(TargetPCID, NeedPCIDList)
};

// Spends a character's enchant points.
struct C2W_PC_ENCHANT : AccountRequest {
    uint64_t TargetPCID = 0;
    // The member has the name of its type, so the type must be qualified; unqualified, the name
    // would change meaning within the struct.
    Shared<corvane::PCEnchantInfo> PCEnchantInfo;
    ACCOUNT_FIELDS(TargetPCID, PCEnchantInfo)
};

struct C2W_PCENCHANT_RESET : AccountRequest {
    uint64_t TargetPCID = 0;
    ACCOUNT_FIELDS(TargetPCID)
};

// Raises a character's ceilings by consuming others.
struct C2W_PC_MAXENCHANT : AccountRequest {
    uint64_t TargetPCID = 0;
    std::vector<uint64_t> NeedPCIDList;
    ACCOUNT_FIELDS(TargetPCID, NeedPCIDList)
};

struct C2W_PCRESTORE_ADD : AccountRequest {
    uint64_t PCID = 0;
    uint8_t TargetSlotNo = 0;
    int32_t MaxHP = 0;
    ACCOUNT_FIELDS(PCID, TargetSlotNo, MaxHP)
};

// Takes the same three values as C2W_PCRESTORE_ADD, so only the request type tells starting a
// repair from finishing it with an item.
struct C2W_PCRESTORE_USEITEM : AccountRequest {
    uint64_t PCID = 0;
    uint8_t TargetSlotNo = 0;
    int32_t MaxHP = 0;
    ACCOUNT_FIELDS(PCID, TargetSlotNo, MaxHP)
};

struct C2W_PCRESTORE_OPENSLOT : AccountRequest {
    uint8_t SlotNo = 0;
    ACCOUNT_FIELDS(SlotNo)
};

// Ends a repair whose time has run out.
struct C2W_PCRESTORE_CHECKSUCCESS : AccountRequest {
    uint64_t PCID = 0;
    // Named SlotNo here but TargetSlotNo in the two requests above; as JSON keys, the names must
    // stay different.
    uint8_t SlotNo = 0;
    int32_t MaxHP = 0;
    ACCOUNT_FIELDS(PCID, SlotNo, MaxHP)
};

struct C2W_DISASSEMBLE_PC : AccountRequest {
    // Sends whole records, not ids. The store's own derived character records may be passed, and
    // MakeRequest copies the list element by element into this one.
    Records<PCInfo> PCInfoList;
    ACCOUNT_FIELDS(PCInfoList)
};

struct C2W_DISASSEMBLE_ITEM : AccountRequest {
    Records<ItemInfo> ItemInfoList;
    ACCOUNT_FIELDS(ItemInfoList)
};

struct C2W_RESEARCH_BEGIN : AccountRequest {
    std::string ResearchKeyString;
    ACCOUNT_FIELDS(ResearchKeyString)
};

struct C2W_RESEARCH_CANCEL : AccountRequest {
    // The UID of a ResearchInfo, not its ResearchKeyString, which only the begin request uses.
    uint64_t ResearchUID = 0;
    ACCOUNT_FIELDS(ResearchUID)
};

struct C2W_RESEARCH_USEITEM : AccountRequest {
    uint64_t ResearchUID = 0;
    ACCOUNT_FIELDS(ResearchUID)
};

// Carries the character's values before the promotion.
struct C2W_PC_PROMOTION : AccountRequest {
    uint64_t TargetPCID = 0;
    std::string PCIndex;
    uint8_t TargetPCLevel = 0;
    uint8_t TargetPCGrade = 0;
    uint32_t FavorPoint = 0;
    ACCOUNT_FIELDS(TargetPCID, PCIndex, TargetPCLevel, TargetPCGrade, FavorPoint)
};

struct C2W_PCMAKING_LIST : AccountRequest {};
struct C2W_EQUIPMAKING_LIST : AccountRequest {};
struct C2W_PCRESTORE_SLOTLIST : AccountRequest {};
struct C2W_RESEARCH_LIST : AccountRequest {};
struct C2W_RESEARCH_UPDATE : AccountRequest {};

}  // namespace corvane
