// Gifts from the lodging: what an item does follows its kind, by the same rules the gift preview shows.
#include <algorithm>

#include "client/character/model/gift_rules.h"
#include "client/tables/model/const.h"
#include "client/tables/model/enums.h"
#include "client/tables/model/rows.h"
#include "server/quest_book.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// An empty Usable_PC, or the text "0", leaves the gift open to everyone; any other value must
// equal the character's Index exactly.
bool IsLimitedToAnother(const Table_ItemConsumable& gift, const PCInfo& pc) {
    return !gift.Usable_PC.empty() && gift.Usable_PC != "0" && gift.Usable_PC != pc.Index;
}

double FavourRatio(const Turn& turn, const PCInfo& pc) {
    const Shared<Table_PC> row = turn.tables.GetTablePC(pc.Index);
    return row ? row->GivePresentFavorRatio : 0.0;
}

// A worth of zero or less ends here, before the favour is touched. What is reported is the gain
// that ChangeFavour returns, not the worth.
void GiveFavour(const Turn& turn, PCInfo& pc, int value, int count, WebGiveRewardInfo& bundle) {
    const int32_t worth = GiftFavourGain(FavourRatio(turn, pc), value, count);
    if (worth <= 0) return;
    // A character whose favour is full gains nothing and is named in no favour line, so the lodging shows no "+0".
    if (const int32_t gained = ChangeFavour(pc, worth); gained > 0) {
        bundle.FavorRewardList.push_back(MakeShared<GiveFavorPointRewardInfo>(pc.PCId, static_cast<uint32_t>(gained)));
    }
}

// A level reached raises the character's numbers by what its ability rows add for those levels.
void RaiseLevel(const Turn& turn, PCInfo& pc, int level) {
    const Shared<Table_PC> row = turn.tables.GetTablePC(pc.Index);
    if (row && level > pc.Level) {
        // Both records are built at the same grade, so only the difference between the two levels
        // is added and whatever else the character's numbers hold stays. If the records give 500
        // and 560 HP and the character has a MaxHP of 650, it ends at 710.
        const Shared<PCInfo> before = CharacterRecord(turn.tables, *row, pc.Grade, pc.Level);
        const Shared<PCInfo> after = CharacterRecord(turn.tables, *row, pc.Grade, static_cast<uint8_t>(level));
        pc.MaxHP += after->MaxHP - before->MaxHP;
        // MaxHP has to be raised first, as it is the ceiling here. Damage is kept: 300 of 500 HP
        // with a gain of 60 becomes 360 of 560.
        pc.HP = std::min(pc.MaxHP, pc.HP + (after->MaxHP - before->MaxHP));
        pc.ATK = static_cast<uint16_t>(pc.ATK + after->ATK - before->ATK);
        pc.DEF = static_cast<uint16_t>(pc.DEF + after->DEF - before->DEF);
    }
    // Set last, because the record of the old level above is built from pc.Level.
    pc.Level = static_cast<uint8_t>(level);
}

void GiveExperience(const Turn& turn, PCInfo& pc, int32_t exp, WebGiveRewardInfo& bundle) {
    Demand(pc.Level < CharacterLevelCap(turn.tables), WorldError::NotAllowed, "the character is at the level cap");
    // The preview works out the level and the experience left over, and has to see the character
    // before RaiseLevel changes it.
    const PreviewGiftInfo reached = PreviewByAddExp(turn.tables, pc, exp);
    RaiseLevel(turn, pc, reached.Lv);
    // A negative remainder is stored as 0; cast directly, -1 would become 4294967295.
    pc.CurrentExp = static_cast<uint32_t>(std::max(0, reached.Exp));
    bundle.PCUpdateList.push_back(MakeShared<PCInfo>(pc));
}

// Every real skill takes the whole gain; a skill at the cap keeps its level.
void GiveSkillExperience(const Turn& turn, PCInfo& pc, int32_t exp, WebGiveRewardInfo& bundle) {
    const Shared<SkillInfo> lowest = LowestSkill(pc);
    const int cap = SkillLevelCap(turn.tables);
    // Refused when even the lowest skill is at the cap, or when no skill is found; otherwise the
    // capped ones are skipped one by one below.
    Demand(lowest && lowest->SkillLevel < cap, WorldError::NotAllowed, "every skill is at the cap");
    for (const Shared<SkillInfo>& skill : pc.HaveSkillList) {
        if (skill->SkillKeyString.empty() || skill->SkillKeyString == "0" || skill->SkillLevel >= cap) continue;
        const PreviewGiftInfo reached = PreviewByAddSkillExp(turn.tables, *skill, exp);
        // Quests count the levels gained, so this has to read the old level before it is
        // overwritten: from 3 to 5 counts 2, and a gain that reaches no new level counts 0.
        AdvanceQuests(turn, {{QUEST_OBJECT_TYPE::SKILL_LEVEL, pc.Index,
                              static_cast<uint32_t>(std::max(0, reached.Lv - skill->SkillLevel))}});
        skill->SkillLevel = static_cast<uint8_t>(reached.Lv);
        skill->SkillExp = static_cast<uint32_t>(std::max(0, reached.Exp));
    }
    // The update carries copies of the whole list, untouched entries included, taken after the
    // loop has made its changes.
    auto update = MakeShared<UpdatePCSkillInfo>();
    update->PCId = pc.PCId;
    for (const Shared<SkillInfo>& skill : pc.HaveSkillList)
        update->HaveSkillList.push_back(MakeShared<SkillInfo>(*skill));
    bundle.UpdateSkillUpList.push_back(update);
}

// The skins whose unlock item is the gift go to every character of the receiver's kind; a gift that would unlock
// nothing new is refused.
void GiveSkins(const Turn& turn, const PCInfo& receiver, std::string_view giftKey, WebGiveRewardInfo& bundle) {
    for (const Shared<Table_CharSkin>& skin : turn.tables.GetTableSkin(receiver.Index)) {
        if (skin->SkinUnlockItem != giftKey) continue;
        bool granted = false;
        for (const Shared<PCInfo>& pc : turn.account.Characters) {
            const bool owned = std::ranges::any_of(
                pc->HaveSkinList, [&](const Shared<SkinInfo>& have) { return have->SkinKeyString == skin->Key; });
            if (pc->Index != receiver.Index || owned) continue;
            pc->HaveSkinList.push_back(MakeShared<SkinInfo>(SkinInfo{skin->Key}));
            granted = true;
        }
        if (granted) bundle.PCSkinKeyList.push_back(skin->Key);
    }
    // This reads the bundle's own list, so the list must be empty when the function is called. It
    // also refuses a gift that no skin of this kind names as its unlock item.
    Demand(!bundle.PCSkinKeyList.empty(), WorldError::NotAllowed, "the skin is owned already");
}

}  // namespace

ResultOf<C2W_GIFT> Answer(Turn& turn, const C2W_GIFT& request) {
    PCInfo& pc = turn.Character(request.TargetPCID);
    Demand(request.GiveItemCount >= 1 && request.GiveItemCount <= Const::MAX_GIFT_COUNT, WorldError::Malformed,
           "the gift count is out of range");
    const Shared<Table_ItemConsumable> gift = turn.tables.GetTableItemConsumable(request.GiveItemKeyString);
    Demand(gift && gift->IsGiftItem != 0, WorldError::NotFound, "not a gift");
    Demand(!IsLimitedToAnother(*gift, pc), WorldError::NotAllowed, "the gift is meant for another character");
    const GiftType kind = GiftTypeOf(*gift);
    const int value = GiftValuePerItem(turn.tables, *gift, kind);
    const auto count = static_cast<int>(request.GiveItemCount);
    GiftResult reply;
    reply.TargetPCID = pc.PCId;
    // Spent before the effect is known: a refusal further down throws, and the spending is dropped
    // with the other changes.
    reply.RewardInfo->ItemRewardList.push_back(turn.Spend(request.GiveItemKeyString, request.GiveItemCount));
    switch (kind) {
        case GiftType::Favor:
            Demand(!IsRobot(turn, pc), WorldError::NotAllowed, "robots take no favour");
            Demand(pc.FavorPoint < Const::MAX_FAVOR_POINT, WorldError::NotAllowed, "the favour is full");
            GiveFavour(turn, pc, value, count, *reply.RewardInfo);
            break;
        case GiftType::CharExp: GiveExperience(turn, pc, value * count, *reply.RewardInfo); break;
        case GiftType::SKillExp: GiveSkillExperience(turn, pc, value * count, *reply.RewardInfo); break;
        case GiftType::Skin:
            Demand(count == 1, WorldError::Malformed, "an outfit is given one at a time");
            GiveSkins(turn, pc, request.GiveItemKeyString, *reply.RewardInfo);
            // Favour is an extra here, so a robot still gets the skin and just goes without it,
            // where a pure favour gift to a robot is refused.
            if (!IsRobot(turn, pc)) GiveFavour(turn, pc, value, 1, *reply.RewardInfo);
            break;
    }
    AdvanceQuests(turn);
    turn.Settle(reply.RewardInfo);
    return reply;
}

}  // namespace corvane
