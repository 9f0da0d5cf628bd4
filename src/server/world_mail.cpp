// The mailbox: letters from the server (system, category 1) and letters keeping goods that did not fit the storage
// (normal, 0), each in the letter box until it is claimed or expires. Counts, pages and claims see only the letters
// still to expire, in number order (oldest first).
#include <algorithm>

#include "client/tables/model/enums.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/rows.h"
#include "client/tables/model/table_store.h"
#include "server/letter_box.h"
#include "server/letters.h"
#include "server/paging.h"
#include "server/quest_book.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// Both handlers that take a category from a request pass it through DemandCategory, which accepts
// just these two values; the casts give them the byte form in which requests and letters carry a
// category.
constexpr uint8_t kNormal = static_cast<uint8_t>(MAIL_CATEGORY_TYPE::NORMAL);
constexpr uint8_t kSystem = static_cast<uint8_t>(MAIL_CATEGORY_TYPE::GM);
// Caps how many letters one C2W_MAIL_REWARD_ALL may claim: its Offset must lie between 1 and 20,
// both included.
constexpr uint8_t kLargestClaim = 20;
constexpr char kWelcomeReward[] = "Reward_Mail_Welcome";
constexpr char kLoginReward[] = "Reward_Mail_Login";

// The letters' words are table texts, in English.
std::string Text(const Turn& turn, const std::string& key) {
    // A key with no row comes back as the text itself, so a letter whose words are absent from the
    // table is still posted and shows, for instance, "mail.login.title" as its title.
    const Shared<Table_Localization> text = turn.tables.TableManager()._Table_Localization.Find(key);
    return text ? text->English : key;
}

// Draws an amount from least to most, both included, hence the + 1 on the upper bound. When the
// bounds are equal or reversed nothing is drawn and least is taken: 5 and 3 give 5. Negative
// results become 0 before the cast, since a negative number would turn into a huge unsigned
// amount.
uint32_t Roll(const Turn& turn, int32_t least, int32_t most) {
    if (most <= least) return static_cast<uint32_t>(std::max(least, 0));
    return static_cast<uint32_t>(std::max(turn.random.Range(least, most + 1), 0));
}

// Builds a letter with its words and dates but no goods, and does not post it; the callers fill it
// and hand it to the LetterBox. The words argument is a stem for two table keys: "mail.kept" reads
// "mail.kept.title" and "mail.kept.text".
MailInfo Letter(const Turn& turn, uint8_t category, MAIL_FROM_TYPE from, const std::string& words) {
    MailInfo letter;
    letter.MailCategory = category;
    letter.MailFromType = static_cast<uint8_t>(from);
    letter.Title = Text(turn, words + ".title");
    letter.Msg = Text(turn, words + ".text");
    letter.SentDate = turn.Seconds();
    letter.ExpireDate = turn.Seconds() + kLetterLifetime;
    return letter;
}

// Appends to what the letter already holds and merges nothing, so two items with the same key
// become two entries.
void Enclose(MailInfo& letter, const std::vector<RewardItem>& items, const std::vector<std::string>& characters) {
    for (const RewardItem& item : items) {
        auto entry = MakeShared<MailItemInfo>();
        entry->ItemKeyString = item.key;
        entry->ItemCount = static_cast<int32_t>(item.count);
        letter.MailItemList.push_back(entry);
    }
    letter.MailPCList.insert(letter.MailPCList.end(), characters.begin(), characters.end());
}

// A system letter holds what the reward's rows give, its amounts drawn as the letter is written.
void PostRewardLetter(const Turn& turn, std::string_view rewardKey, const std::string& words) {
    // The currencies add up over all rows of the reward: rows worth exactly 10 and 20 metal make a
    // letter of 30. The amounts are stored in the letter, so a claim hands over what was drawn
    // here and draws nothing again.
    MailInfo letter = Letter(turn, kSystem, MAIL_FROM_TYPE::GM, words);
    for (const Shared<Table_Reward>& row : turn.tables.GetTableRewardList(rewardKey)) {
        letter.Metal += Roll(turn, row->MetalMin, row->MetalMax);
        letter.Nutrient += Roll(turn, row->NutrientMin, row->NutrientMax);
        letter.Power += Roll(turn, row->PowerMin, row->PowerMax);
        letter.Cash += Roll(turn, row->CashMin, row->CashMax);
    }
    Enclose(letter, RewardItems(turn.tables, rewardKey), RewardCharacters(turn.tables, rewardKey));
    LetterBox(turn.store).Post(turn.account.User->WID, letter);
}

// Whatever is neither consumable nor material counts as equipment. A key the item tables do not
// know returns false and so takes up no storage place in the counts below.
bool IsEquipment(const Turn& turn, std::string_view key) {
    ITEM_TYPE type = ITEM_TYPE::__MAX__;
    if (!turn.tables.GetTableItem(key, type)) return false;
    return type != ITEM_TYPE::CONSUMABLE && type != ITEM_TYPE::MATERIAL;
}

// The places still free in the character and the equipment storage.
struct Room {
    int64_t characters = 0;
    int64_t equipment = 0;
};

// Each equipment entry of the account takes one place. The sizes are widened to signed 64 bits
// before subtracting, so an account holding more than its slots gives a negative number instead of
// wrapping: 60 slots and 62 pieces give -2. Callers must be ready for that.
Room FreeRoom(const Turn& turn) {
    const Account& account = turn.account;
    const auto pieces = std::ranges::count_if(account.Items, [&](const Shared<ItemInfo>& item) {
        return item->ItemType != static_cast<uint8_t>(ITEM_TYPE::CONSUMABLE) &&
               item->ItemType != static_cast<uint8_t>(ITEM_TYPE::MATERIAL);
    });
    return {int64_t{account.MaxHavePCSlot} - static_cast<int64_t>(account.Characters.size()),
            int64_t{account.EquipSlots} - pieces};
}

// Everything the letters hold must fit at once, or nothing is claimed.
void DemandRoom(const Turn& turn, const Records<MailInfo>& letters) {
    // The need is summed over all letters before it is compared, because letters that fit one by
    // one may not fit together: two letters with 3 pieces each are refused when 5 places are free.
    // Consumables and materials need no place.
    Room need;
    for (const Shared<MailInfo>& letter : letters) {
        need.characters += static_cast<int64_t>(letter->MailPCList.size());
        for (const Shared<MailItemInfo>& item : letter->MailItemList) {
            if (IsEquipment(turn, item->ItemKeyString)) need.equipment += std::max(item->ItemCount, 0);
        }
    }
    const Room free = FreeRoom(turn);
    Demand(need.characters <= free.characters, WorldError::NotAllowed, "the character storage is full");
    Demand(need.equipment <= free.equipment, WorldError::NotAllowed, "the equipment storage is full");
}

// Hands over one letter's contents and records them in the bundle. It does not look at storage
// room or remove the letter; Claim does both around it.
void Grant(const Turn& turn, const MailInfo& letter, WebGiveRewardInfo& bundle) {
    GrantCurrency(turn, &bundle, static_cast<int>(CURRENCY_TYPE::METAL), letter.Metal);
    GrantCurrency(turn, &bundle, static_cast<int>(CURRENCY_TYPE::NUTRIENT), letter.Nutrient);
    GrantCurrency(turn, &bundle, static_cast<int>(CURRENCY_TYPE::POWER), letter.Power);
    GrantCurrency(turn, &bundle, static_cast<int>(CURRENCY_TYPE::CASH), letter.Cash);
    for (const Shared<MailItemInfo>& item : letter.MailItemList) {
        // A count of zero or less must not reach the cast below, where -1 would become 4294967295
        // items.
        if (item->ItemCount <= 0) continue;
        for (const Shared<UpdateItemInfo>& update :
             turn.Give(item->ItemKeyString, static_cast<uint32_t>(item->ItemCount)))
            bundle.ItemRewardList.push_back(update);
    }
    for (const std::string& key : letter.MailPCList) {
        const Shared<Table_PC> row = turn.tables.GetTablePC(key);
        Demand(row != nullptr, WorldError::NotFound, "the letter holds an unknown character");
        // The bundle gets a copy of the character, so later changes to the object that
        // GiveCharacter returned do not show in the reply.
        bundle.PCRewardList.push_back(MakeShared<PCInfo>(*turn.GiveCharacter(*row)));
    }
}

// Grants the letters once: they leave the box, and the reply names them.
MailRewardResult Claim(const Turn& turn, const Records<MailInfo>& letters) {
    // The room check covers the whole claim and stands before the loop; inside it, a later letter
    // could be refused after earlier ones had been granted and removed.
    DemandRoom(turn, letters);
    MailRewardResult reply;
    LetterBox box(turn.store);
    for (const Shared<MailInfo>& letter : letters) {
        Grant(turn, *letter, *reply.RewardInfo);
        box.Remove(letter->MailIndex);
        reply.RewardMailIndexList.push_back(letter->MailIndex);
    }
    // What the account now holds (a crew member's kind above all) counts towards its quests at once, not only at the
    // next request that counts.
    AdvanceQuests(turn);
    turn.Settle(reply.RewardInfo);
    return reply;
}

void DemandCategory(uint8_t category) {
    Demand(category == kNormal || category == kSystem, WorldError::Malformed, "no such mail category");
}

}  // namespace

// The welcome letter depends on the flag alone, so the caller must pass true just once per
// account. The login letter is held to one per day by LetterDay, which makes a second sign-in on
// the same day return early.
void PostSignInLetters(const Turn& turn, bool newAccount) {
    if (newAccount) PostRewardLetter(turn, kWelcomeReward, "mail.welcome");
    if (turn.account.LetterDay == turn.Day()) return;
    turn.account.LetterDay = turn.Day();
    PostRewardLetter(turn, kLoginReward, "mail.login");
}

// Cuts both lists down, in place, to what the storage can take and posts the rest as one letter.
// Nothing is granted here: the caller still has to give out what remains in the lists. The bundle
// may be null, and is marked only if a letter was posted.
void MailWhatDoesNotFit(const Turn& turn, std::vector<RewardItem>& items, std::vector<std::string>& characters,
                        WebGiveRewardInfo* bundle) {
    Room free = FreeRoom(turn);
    std::vector<RewardItem> keptItems;
    std::vector<std::string> keptCharacters;
    for (RewardItem& item : items) {
        if (!IsEquipment(turn, item.key)) continue;
        // Places go to the items in list order, and one stack may be split. With 3 places free and
        // counts of 2 and 4, the first item stays whole, the second keeps 1 and 3 are mailed.
        // Negative room clamps to 0, so the whole count is mailed.
        const uint32_t fits = static_cast<uint32_t>(std::clamp<int64_t>(free.equipment, 0, item.count));
        free.equipment -= fits;
        if (fits < item.count) keptItems.push_back({item.key, item.count - fits});
        item.count = fits;
    }
    std::erase_if(items, [](const RewardItem& item) { return item.count == 0; });
    // The first characters in the list stay and the tail is mailed: with 2 places and 3
    // characters, the third goes into the letter. The tail must be copied out before the resize
    // below destroys it.
    const size_t fitting = static_cast<size_t>(std::clamp<int64_t>(free.characters, 0, int64_t(characters.size())));
    keptCharacters.assign(characters.begin() + static_cast<std::ptrdiff_t>(fitting), characters.end());
    characters.resize(fitting);
    if (keptItems.empty() && keptCharacters.empty()) return;
    MailInfo letter = Letter(turn, kNormal, MAIL_FROM_TYPE::REWARD, "mail.kept");
    Enclose(letter, keptItems, keptCharacters);
    LetterBox(turn.store).Post(turn.account.User->WID, letter);
    if (bundle) bundle->IsSendToMail = 1;
}

ResultOf<C2W_MAIL_INFO> Answer(Turn& turn, const C2W_MAIL_INFO&) {
    LetterBox box(turn.store);
    const uint64_t wid = turn.account.User->WID;
    MailInfoResult reply;
    reply.SystemMailCount = static_cast<uint32_t>(box.Letters(wid, kSystem, turn.Seconds()).size());
    reply.NormalMailCount = static_cast<uint32_t>(box.Letters(wid, kNormal, turn.Seconds()).size());
    return reply;
}

ResultOf<C2W_MAIL_LIST> Answer(Turn& turn, const C2W_MAIL_LIST& request) {
    DemandCategory(request.MainCategory);
    const PageRequest page = PageOf(request, request.LastMailIndex);
    const Records<MailInfo> letters =
        LetterBox(turn.store).Letters(turn.account.User->WID, request.MainCategory, turn.Seconds());
    MailListResult reply;
    reply.MailList = TakePage(letters, page, [](const Shared<MailInfo>& letter) { return letter->MailIndex; });
    return reply;
}

ResultOf<C2W_MAIL_REWARD> Answer(Turn& turn, const C2W_MAIL_REWARD& request) {
    // Claim removes the letters it grants, so asking again for the same number finds nothing and
    // is refused here.
    const Shared<MailInfo> letter =
        LetterBox(turn.store).Find(turn.account.User->WID, request.MailIndex, turn.Seconds());
    Demand(letter != nullptr, WorldError::NotFound, "no such letter");
    return Claim(turn, {letter});
}

// The letters of the category from StartMailIndex on, at most Offset of them, as the list shows them.
ResultOf<C2W_MAIL_REWARD_ALL> Answer(Turn& turn, const C2W_MAIL_REWARD_ALL& request) {
    DemandCategory(request.MainCategory);
    Demand(request.Offset >= 1 && request.Offset <= kLargestClaim, WorldError::Malformed, "the claim is too large");
    Records<MailInfo> letters =
        LetterBox(turn.store).Letters(turn.account.User->WID, request.MainCategory, turn.Seconds());
    // Dropping the lower numbers leaves the starting letter in front, if it still exists. With
    // letters 4, 7, 9 and 12, a start of 7 and an Offset of 2, letter 4 is dropped and 7 and 9 are
    // claimed. Had 7 already gone, 9 would be in front and the request would be refused rather
    // than claim letters from another starting point. This relies on the list being in number
    // order.
    std::erase_if(letters, [&](const Shared<MailInfo>& letter) { return letter->MailIndex < request.StartMailIndex; });
    Demand(!letters.empty() && letters.front()->MailIndex == request.StartMailIndex, WorldError::NotFound,
           "the first letter is gone");
    if (letters.size() > request.Offset) letters.resize(request.Offset);
    return Claim(turn, letters);
}

}  // namespace corvane
