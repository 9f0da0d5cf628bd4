// The six currencies, their periodic refresh, and the account's level, name and profile text.
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_packets.h"
#include "client/rules/common.h"
#include "client/webapi/replies.h"
#include "platform/base/clock.h"
#include "platform/widgets/controls/label.h"

namespace corvane {
namespace {

// Counted from the moment a reply is handled, not from when the request was sent, so a slow reply
// pushes the next request back by the same amount.
constexpr int64_t kCurrencyRefreshSeconds = 300;

// Whole seconds with the fraction cut off. The monotonic clock is used because a change to the
// system's date must not bring the refresh forward or hold it back.
int64_t MonotonicSeconds() {
    return Clock::Current().Monotonic().Ticks / TimeSpan::kTicksPerSecond;
}

}  // namespace

// Callers need not test for account data: without it the name is empty and the level below is 0.
std::string DataManager::GetUserNickName() const {
    return _userInfo ? _userInfo->NickName : std::string();
}

int32_t DataManager::GetUserLevel() const {
    return _userInfo ? _userInfo->AccountLevel : 0;
}

// The three amounts are stored before the broadcast, so a listener that reads them back gets the
// new set.
void DataManager::UpdateResource(uint32_t metal, uint32_t nutrient, uint32_t power) {
    Metal = metal;
    Nutrient = nutrient;
    Power = power;
    Broadcast(StoreEventType::ResourceRefresh);
}

void DataManager::SetResource(Label& metal, Label& nutrient, Label& power) const {
    metal.SetText(ConvertMetal());
    nutrient.SetText(ConvertNutrient());
    power.SetText(ConvertPower());
}

std::string DataManager::ConvertMetal() const {
    return Common::ConvertCommaNumber(Metal);
}
std::string DataManager::ConvertNutrient() const {
    return Common::ConvertCommaNumber(Nutrient);
}
std::string DataManager::ConvertPower() const {
    return Common::ConvertCommaNumber(Power);
}

void DataManager::InvokeCurrencyInfo() {
    SendWorld(C2W::C2W_CURRENCY_INFO);
}

// The due time is cleared before sending, so repeated calls send nothing more while a reply is
// outstanding. The reply handler sets it again: a reply handled at second 1000 makes the next
// request due at 1300.
void DataManager::Update() {
    if (!_currencyDue || MonotonicSeconds() < static_cast<int64_t>(*_currencyDue)) return;
    _currencyDue.reset();
    InvokeCurrencyInfo();
}

void DataManager::HandlePakcetCurrencyInfo(const W2C_CURRENCY_INFO& reply) {
    const CurrencyResult& result = *reply.result;
    // These two are set first because UpdateResource broadcasts, and listeners should find all
    // five values current.
    TrainingTicket = result.TrainingTicket;
    Cash = result.Cash;
    UpdateResource(result.Metal, result.Nutrient, result.Power);
    // One pending refresh at most, due a fixed time after the latest reply.
    _currencyDue = static_cast<uint64_t>(MonotonicSeconds() + kCurrencyRefreshSeconds);
}

void DataManager::HandlerPakcetAccountExp(const S2C_ACCOUNT_EXP& packet) {
    if (!_userInfo) return;
    // Any difference counts, a drop included. The event carries the new level itself, since
    // _userInfo still holds the previous one when it is sent.
    if (packet.AccountLevel != _userInfo->AccountLevel) {
        _host.Broadcast(StoreEvent{.type = StoreEventType::AccountLevelUp, .amount = packet.AccountLevel});
    }
    _userInfo->AccountLevel = packet.AccountLevel;
    _userInfo->AccountExp = packet.AccountExp;
}

void DataManager::HandlePakcetChangeNickName(const W2C_CHANGE_NICKNAME& reply) {
    if (!_userInfo) return;
    _userInfo->NickName = reply.result->NickName;
    _userInfo->IsChangeNickName = 1;
    Broadcast(StoreEventType::ResourceRefresh);
}

void DataManager::HandlePakcetChangeNickNameUseItem(const W2C_CHANGE_NICKNAME_USEITEM& reply) {
    if (_userInfo) _userInfo->NickName = reply.result->NickName;
    // The used item is settled even when there is no account data to rename.
    ItemUpdate(reply.result->UseItemInfo);
    Broadcast(StoreEventType::ResourceRefresh);
}

void DataManager::HandlePacketSetProFileText(const W2C_SET_PROFILE_TEXT& reply) {
    if (_userInfo) _userInfo->ProfileText = reply.result->ProfileText;
}

}  // namespace corvane
