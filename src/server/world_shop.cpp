// The cash shop: its catalogue, the account's purchases, and a purchase with what it delivers. Products sell for the
// in-game cash only; what a product delivers follows its category and the function of the item it names.
#include <algorithm>
#include <charconv>

#include "client/shop/model/shop_rules.h"
#include "client/tables/model/const.h"
#include "client/tables/model/general_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/tables/model/table_store.h"
#include "server/shop_catalogue.h"
#include "server/world_handlers.h"

namespace corvane {
namespace {

// Four handlers hand out the catalogue text and its version, list the account's purchases and sell
// a product. A sale looks the product up, finds or makes its purchase record, checks limit and
// cash, takes the price, then picks a delivery by category. The delivery helpers change the
// account directly and note what they gave in the one reward that the reply carries. Some of their
// checks come after the price is taken, so a sale counts on its caller to drop the turn's changes
// when a refusal is thrown.
constexpr int kDraws = 10;
// A new squad needs all nine cells from the start, because the squad handlers look cells 0 to 8 up
// in its list.
constexpr int kSquadCells = 9;

const ShopCatalogue& CatalogueOf(const Turn& turn) {
    // Static, because a reference to it leaves the function; callers can then use the catalogue
    // without testing whether a shop is set.
    static const ShopCatalogue none;
    return turn.shop ? *turn.shop : none;
}

double TuningValue(const Turn& turn, GLOBAL_VALUE_TYPE type) {
    return turn.tables.GetTableGlobalValue(type)->Value;
}

// The first function of the item that the product names.
const Table_Function& FunctionOf(const Turn& turn, const Table_Shop& product) {
    const Shared<Table_ItemConsumable> item = turn.tables.GetTableItemConsumable(product.SellItemKeyString);
    // Both lookups fail as a server fault, since a miss comes from the tables and not from what
    // the client sent.
    Demand(item != nullptr, WorldError::ServerFault, "the product names no consumable");
    const Shared<Table_Function> function = turn.tables.GetTableFunction(item->FunctionIndex);
    Demand(function != nullptr, WorldError::ServerFault, "the product's item has no function");
    return *function;
}

uint32_t AmountOf(const Table_Function& function) {
    uint32_t amount = 0;
    const std::string& text = function.FuncParam1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    // Parsing stops at the first character that is no digit, so the end must be tested too: "5"
    // gives 5, while "5x", "0", "-1" and an empty text are refused.
    Demand(error == std::errc() && end == text.data() + text.size() && amount > 0, WorldError::ServerFault,
           "the function's amount is no number");
    return amount;
}

// Grows a count by the amount, refusing what would pass the maximum.
void GrowCount(INVEN_EXTEND_TYPE kind, uint32_t& count, uint32_t amount, double maximum, WebGiveRewardInfo& reward) {
    // The sum is taken as a double because a 32-bit one could wrap and pass: 4294967290 plus 10
    // would come to 4. Reaching the maximum exactly is allowed, and a refusal leaves the count as
    // it was.
    Demand(count + static_cast<double>(amount) <= maximum, WorldError::NotAllowed, "the capacity is at its maximum");
    auto extension = MakeShared<InvenExtendInfo>();
    extension->InvenType = static_cast<uint8_t>(kind);
    // Read before the addition, since count is the caller's own variable and changes with it.
    extension->BeforeSlotCount = count;
    count += amount;
    extension->AfterSlotCount = count;
    reward.InvenExtendList.push_back(extension);
}

// Opens locked slots one by one; the slots are all there from the start, so a locked one is what is left to open.
template <class Slot, class IsLocked, class Open>
void OpenSlots(INVEN_EXTEND_TYPE kind, Records<Slot>& slots, uint32_t amount, IsLocked isLocked, Open open,
               WebGiveRewardInfo& reward) {
    const auto openCount = [&] {
        return static_cast<uint32_t>(
            std::ranges::count_if(slots, [&](const Shared<Slot>& s) { return !isLocked(*s); }));
    };
    const uint32_t before = openCount();
    const auto locked = std::ranges::count_if(slots, [&](const Shared<Slot>& s) { return isLocked(*s); });
    // Checked before the loop, so the product opens its full amount or nothing: with one slot
    // locked and an amount of 2, none opens.
    Demand(locked >= static_cast<std::ptrdiff_t>(amount), WorldError::NotAllowed, "no slot is left to open");
    uint32_t opened = 0;
    // Slots open in list order. With open, locked, locked and an amount of 1, the second one opens
    // and the reward reports 1 before and 2 after.
    for (const Shared<Slot>& slot : slots) {
        if (opened == amount) break;
        if (!isLocked(*slot)) continue;
        open(*slot);
        ++opened;
    }
    auto extension = MakeShared<InvenExtendInfo>();
    extension->InvenType = static_cast<uint8_t>(kind);
    extension->BeforeSlotCount = before;
    extension->AfterSlotCount = openCount();
    reward.InvenExtendList.push_back(extension);
}

void AddSquads(Turn& turn, uint32_t amount, WebGiveRewardInfo& reward) {
    Records<SquadInfo>& squads = turn.account.Squads;
    uint32_t count = static_cast<uint32_t>(squads.size());
    const uint32_t before = count;
    // Grows only the local count, which checks the limit and reports the change; the loop below
    // then makes the squads to match.
    GrowCount(INVEN_EXTEND_TYPE::SQUAD_SLOT, count, amount, Const::MAX_SQUAD_LIST, reward);
    for (uint32_t index = before; index < count; ++index) {
        auto squad = MakeShared<SquadInfo>();
        // With 4 squads and an amount of 2, the indexes 4 and 5 become squads 5 and 6, which
        // continues the numbering from 1.
        squad->SquadIndex = static_cast<uint8_t>(index + 1);
        for (int cell = 0; cell < kSquadCells; ++cell) squad->SquadSlotList.push_back(MakeShared<SquadSlotInfo>());
        squads.push_back(squad);
    }
}

// A slot product grows one capacity of the account by its item's function.
void DeliverSlot(Turn& turn, const Table_Shop& product, WebGiveRewardInfo& reward) {
    const Table_Function& function = FunctionOf(turn, product);
    const uint32_t amount = AmountOf(function);
    Account& account = turn.account;
    const auto isLockedMaker = [](const MakerSlot& slot) { return slot.Open == 0; };
    const auto openMaker = [](MakerSlot& slot) { slot.Open = 1; };
    switch (static_cast<FUNCTION_TYPE>(function.FuncType1)) {
        case FUNCTION_TYPE::CHAR_SLOT_UP:
            return GrowCount(INVEN_EXTEND_TYPE::PC_INVEN, account.MaxHavePCSlot, amount,
                             TuningValue(turn, GLOBAL_VALUE_TYPE::PC_SLOT_MAX_COUNT), reward);
        case FUNCTION_TYPE::EQITEM_SLOT_UP: {
            // GrowCount needs a 32-bit variable to change, so a copy grows and is narrowed back
            // only after the maximum check has passed.
            uint32_t slots = account.EquipSlots;
            GrowCount(INVEN_EXTEND_TYPE::EQUIP_ITEM_INVEN, slots, amount,
                      TuningValue(turn, GLOBAL_VALUE_TYPE::INVEN_EQUIP_COUNT), reward);
            account.EquipSlots = static_cast<uint16_t>(slots);
            return;
        }
        case FUNCTION_TYPE::REPAIR_SLOT_UP:
            return OpenSlots(
                INVEN_EXTEND_TYPE::PC_RESTORE_SLOT, account.RepairSlots, amount,
                [](const PCRestoreSlotInfo& slot) { return slot.SlotState == 0; },
                [](PCRestoreSlotInfo& slot) { slot.SlotState = 1; }, reward);
        case FUNCTION_TYPE::CHAR_MAKE_SLOT_UP:
            return OpenSlots(INVEN_EXTEND_TYPE::PC_MAKING_SLOT, Makers(account.UnitMakers), amount, isLockedMaker,
                             openMaker, reward);
        case FUNCTION_TYPE::ITEM_MAKE_SLOT_UP:
            return OpenSlots(INVEN_EXTEND_TYPE::ITEM_MAKING_SLOT, Makers(account.EquipMakers), amount, isLockedMaker,
                             openMaker, reward);
        case FUNCTION_TYPE::SQUAD_SLOT_UP: return AddSquads(turn, amount, reward);
        default: throw Refusal(WorldError::ServerFault, "the slot product grows nothing");
    }
}

void DeliverBackground(Turn& turn, const Table_Shop& product, WebGiveRewardInfo& reward) {
    const Table_Function& function = FunctionOf(turn, product);
    // Here the function's parameter is a background's key and not an amount, so AmountOf has no
    // part in this delivery.
    Demand(
        function.FuncType1 == ToNumber(FUNCTION_TYPE::BG_ACTIVATE) && turn.tables.GetTableLobbyBg(function.FuncParam1),
        WorldError::ServerFault, "the background product names no background");
    std::vector<std::string>& owned = turn.account.Backgrounds;
    Demand(std::ranges::find(owned, function.FuncParam1) == owned.end(), WorldError::NotAllowed,
           "the background is owned already");
    owned.push_back(function.FuncParam1);
    reward.BGKeyString = function.FuncParam1;
}

// One row of the gacha, each row as likely as its rate.
const Table_Gacha& Draw(Turn& turn, const Records<Table_Gacha>& rows, double total) {
    // The shift keeps the top 53 bits, as many as a double holds exactly; scaling by 2 to the
    // power of -53 gives a fraction from 0 up to but not including 1, which is then stretched to
    // the total.
    const double point = static_cast<double>(turn.random.NextBits() >> 11) * 0x1.0p-53 * total;
    double reached = 0;
    for (const Shared<Table_Gacha>& row : rows) {
        reached += std::max(0.0, row->GachaRate);
        // With rates 70, 25 and 5, a point of 80 passes 70 and stops at the second row, whose sum
        // is 95. The strict comparison keeps a row with rate 0 from being picked here.
        if (point < reached) return *row;
    }
    // Needs at least one row, which DeliverGacha demands before it draws.
    return *rows.back();
}

void DeliverGacha(Turn& turn, const Table_Shop& product, ShopBuyResult& reply, WebGiveRewardInfo& reward) {
    // Rows without a positive rate are dropped first, so the total is above zero and the last row
    // is one that can be drawn.
    Records<Table_Gacha> rows = turn.tables.TableManager()._Table_Gacha.Where(
        [&](const Table_Gacha& row) { return row.GachaKey == product.SellItemKeyString && row.GachaRate > 0; });
    Demand(!rows.empty(), WorldError::ServerFault, "the gacha has no rows");
    double total = 0;
    for (const Shared<Table_Gacha>& row : rows) total += row->GachaRate;
    reply.IsGacha = 1;
    // One purchase makes all ten draws from the same rows and total, so a row can come up more
    // than once.
    for (int draw = 0; draw < kDraws; ++draw) {
        const Table_Gacha& row = Draw(turn, rows, total);
        // A reward count of 0 or less in the table still gives one item.
        const uint32_t count = static_cast<uint32_t>(std::max(1, row.GachaRewardItemCount));
        for (Shared<UpdateItemInfo>& update : turn.Give(row.GachaRewardItemKeyString, count)) {
            reward.ItemRewardList.push_back(std::move(update));
        }
        // GachaList gets one entry for each draw, in draw order, whereas ItemRewardList takes
        // however many updates Give returned.
        auto drawn = MakeShared<GachaRewardInfo>();
        drawn->ItemKeyString = row.GachaRewardItemKeyString;
        drawn->ItemCount = static_cast<int32_t>(count);
        reply.GachaList.push_back(drawn);
    }
}

// The reference is to the record that the account's list holds, so the caller's later count is
// kept in the account. A record found keeps the types it was made with.
ShopBuyInfo& PurchaseRecord(Account& account, const Table_Shop& product) {
    const auto found = std::ranges::find_if(
        account.ShopPurchases, [&](const Shared<ShopBuyInfo>& info) { return info->ShopKeyString == product.Key; });
    if (found != account.ShopPurchases.end()) return **found;
    auto made = MakeShared<ShopBuyInfo>();
    made->ShopKeyString = product.Key;
    made->ShopItemType = product.ShopItemType;
    made->BuyLimitType = product.LimitType;
    account.ShopPurchases.push_back(made);
    return *made;
}

}  // namespace

ResultOf<C2W_SHOP_DATA> Answer(Turn& turn, const C2W_SHOP_DATA&) {
    ShopDataResult reply;
    reply.Version = CatalogueOf(turn).CashVersion();
    reply.ShopData = CatalogueOf(turn).CashText();
    return reply;
}

ResultOf<C2W_SHOP_CHECK_VER> Answer(Turn& turn, const C2W_SHOP_CHECK_VER& request) {
    ShopCheckVerResult reply;
    reply.NewVersion = CatalogueOf(turn).CashVersion();
    // Any difference in version brings the text, not only an older one; a client that is up to
    // date gets the version alone.
    if (request.Version != reply.NewVersion) reply.ShopData = CatalogueOf(turn).CashText();
    return reply;
}

ResultOf<C2W_SHOP_BUY_INFO> Answer(Turn& turn, const C2W_SHOP_BUY_INFO&) {
    ShopBuyInfoResult reply;
    for (const Shared<ShopBuyInfo>& info : turn.account.ShopPurchases) {
        // Copied, so that the reply does not share its records with the account.
        reply.ShopAddInfoList.push_back(MakeShared<ShopBuyInfo>(*info));
    }
    return reply;
}

ResultOf<C2W_SHOP_BUY_CASH> Answer(Turn& turn, const C2W_SHOP_BUY_CASH& request) {
    const Shared<Table_Shop> found = CatalogueOf(turn).CashProduct(request.BuyShopKeyString);
    Demand(found != nullptr, WorldError::NotFound, "no such product");
    const Table_Shop& product = *found;
    Demand(product.IsSale == 1, WorldError::NotAllowed, "the product is not on sale");
    // Fetched before the limit check, which needs the count of earlier purchases; a first purchase
    // adds its record here.
    ShopBuyInfo& record = PurchaseRecord(turn.account, product);
    Demand(!ShopRules::IsSoldOut(product, record.BuyCount), WorldError::NotAllowed, "the product's limit is reached");
    Wallet& money = turn.account.Money;
    Demand(ShopRules::CashPays(product, money.Cash), WorldError::NotEnough, "the cash is short");
    // Must follow the check above, because the subtraction is unsigned and would wrap if the cash
    // were short.
    money.Cash -= static_cast<uint32_t>(ShopRules::CashPrice(product));

    ShopBuyResult reply;
    reply.BuyShopKeyString = product.Key;
    // Refers to the reward inside the reply, so whatever a delivery adds is already in the answer.
    WebGiveRewardInfo& reward = *reply.RewardInfo;
    switch (static_cast<SHOP_CATEGORY>(product.ProductType)) {
        case SHOP_CATEGORY::GACHA: DeliverGacha(turn, product, reply, reward); break;
        case SHOP_CATEGORY::SLOT: DeliverSlot(turn, product, reward); break;
        case SHOP_CATEGORY::BACKGROUND: DeliverBackground(turn, product, reward); break;
        default: reward.ItemRewardList = turn.Give(product.SellItemKeyString, 1); break;
    }
    // Raised after the delivery and before the copy below, so the client is told the count with
    // this purchase in it. Ten gacha draws count as one purchase.
    ++record.BuyCount;
    reply.IsAddInfo = 1;
    reply.ShopAddInfo = MakeShared<ShopBuyInfo>(record);
    // Comes last because the reward has to be filled by the delivery first.
    turn.Settle(reply.RewardInfo);
    return reply;
}

}  // namespace corvane
