// The version check, the login, the terms and the chain of the account's lists, each reply sending the next request.
#include <fmt/format.h>

#include "client/app/event_manager.h"
#include "client/app/service_managers.h"
#include "client/datastore/data_manager.h"
#include "client/net/network_shell.h"
#include "client/net/web_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/title/panel_title.h"
#include "client/title/scene_title.h"
#include "client/title/title_panels.h"
#include "client/title/title_services.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/preferences/preferences.h"
#include "platform/widgets/core/ui_root.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

// Compared with a reply's ErrorCode, where 0 is success: kOutOfDate in the version check, the
// other three in the login. Any other code sends the player back to the touch.
constexpr int32_t kOutOfDate = 23;
constexpr int32_t kBlocked = 13;
constexpr int32_t kNotASignIn = 28;
constexpr int32_t kAccountReset = 15;

// Keys for Localization::Get. The block reasons are a run, 601 to 605, one for each block type
// from 0 to 4.
constexpr int kNewerClient = 810;
constexpr int kBlockedLine = 600;
constexpr int kFirstBlockReason = 601;
constexpr int kBlockReasons = 5;
constexpr int kBlockUntil = 806;
constexpr int kBlockUntilAfter = 807;
constexpr int kNotASignInText = 814;
constexpr int kAccountResetText = 847;

// The size asked for in SendChainStep and the size tested in NextPage must agree. If 50 were asked
// and 20 tested, a full page would not count as full and the list would stop there.
constexpr uint8_t kPageOf20 = 20;
constexpr uint8_t kPageOf50 = 50;
constexpr std::string_view kCountryCode = "KR";
constexpr std::string_view kDeviceName = "Desktop";

// The key of a full page's last entry, which asks for the next page; none for a short page or an unpaged reply.
template <class List, class Key>
std::optional<uint64_t> NextPageKey(const List& list, size_t pageSize, Key key) {
    // A list that ends on a full page costs one more request: 40 entries come as 20, 20 and 0, and
    // the empty page ends it. The size test also keeps back() off an empty list.
    if (list.size() != pageSize) return std::nullopt;
    return static_cast<uint64_t>(key(list.back()));
}
std::optional<uint64_t> NextPage(const PCListResult& r) {
    return NextPageKey(r.Result, kPageOf20, [](const auto& pc) { return pc->PCId; });
}
std::optional<uint64_t> NextPage(const StageClearListResult& r) {
    return NextPageKey(r.Result, kPageOf20, [](const auto& clear) { return clear->UID; });
}
std::optional<uint64_t> NextPage(const InvenItemListResult& r) {
    return NextPageKey(r.Result, kPageOf20, [](const auto& item) { return item->ItemUID; });
}
// The story lists have no UID; the story index itself is the key, widened here and narrowed again
// in SendChainStep.
std::optional<uint64_t> NextPage(const StoryIngListResult& r) {
    return NextPageKey(r.IngStoryIdxList, kPageOf20, [](int32_t story) { return story; });
}
std::optional<uint64_t> NextPage(const StorySuccessListResult& r) {
    return NextPageKey(r.SuccessStoryIdxList, kPageOf20, [](int32_t story) { return story; });
}
std::optional<uint64_t> NextPage(const QuestListResult& r) {
    return NextPageKey(r.QuestList, kPageOf50, [](const auto& quest) { return quest->UID; });
}
std::optional<uint64_t> NextPage(const CollectionListResult& r) {
    // Fullness is judged by one list and the key taken from another, so the second needs its own
    // test before back().
    if (r.CollectPCKeyString.size() != kPageOf50 || r.UIDList.empty()) return std::nullopt;
    return r.UIDList.back();
}
template <class Result>
std::optional<uint64_t> NextPage(const Result&) {
    // Overload resolution prefers the exact overloads above, so this one takes the remaining
    // results. A newly paged reply needs an overload of its own, or its list ends after the first
    // page.
    return std::nullopt;
}

// The chain's replies in the order of their steps, from 1. The last three are handled at once.
constexpr W2C kChain[] = {
    W2C::W2C_PCLIST,
    W2C::W2C_CURRENCY_INFO,
    W2C::W2C_STAGECLEAR_LIST,
    W2C::W2C_SQUAD_LIST,
    W2C::W2C_SET_MASTER_SQUAD,
    W2C::W2C_EXPLORATION_INGINFO,
    W2C::W2C_INVEN_ITEMLIST,
    W2C::W2C_EQUIPMAKING_LIST,
    W2C::W2C_PCMAKING_LIST,
    W2C::W2C_STORY_INGLIST,
    W2C::W2C_STORY_SUCCESSLIST,
    W2C::W2C_FRIEND_LIST,
    W2C::W2C_FRIEND_RECVLIST,
    W2C::W2C_PCRESTORE_SLOTLIST,
    W2C::W2C_TIMEQUEST_LIST,
    W2C::W2C_ACHIEVEMENT_COMPLETE_LIST,
    W2C::W2C_ACHIEVEMENT_ING_LIST,
    W2C::W2C_RESEARCHQUEST_LIST,
    W2C::W2C_COLLECTION_LIST,
    W2C::W2C_COLLECTION_REWARD_SQLIST,
    W2C::W2C_RESEARCH_LIST,
    W2C::W2C_SHOP_DATA,
    W2C::W2C_EXSHOP_DATA,
    W2C::W2C_MAIL_INFO,
    W2C::W2C_EXSHOP_BUY_INFO,
    W2C::W2C_SHOP_BUY_INFO,
};
constexpr int kChainSteps = static_cast<int>(std::size(kChain));
// Places in kChain, counted from 1: 24 is W2C_MAIL_INFO, 5 is W2C_SET_MASTER_SQUAD and 15 is
// W2C_TIMEQUEST_LIST. Whoever moves or inserts an entry must change these numbers and the cases of
// SendChainStep with it.
constexpr int kFirstUnpausedStep = 24;
constexpr int kMasterSquadStep = 5;
constexpr int kTimeQuestStep = 15;

int StepOf(W2C id) {
    for (int step = 0; step < kChainSteps; ++step) {
        // The index counts from 0 and the steps from 1: W2C_INVEN_ITEMLIST stands at index 6 and
        // is step 7.
        if (kChain[step] == id) return step + 1;
    }
    Fail("{} is no reply of the login chain", static_cast<int>(id));
}

}  // namespace

// Every reply in kChain needs a line here, because the handler sends the next request: a reply
// nobody hears would halt the chain. The order of these lines does not matter; kChain sets the
// order of the steps. The handler template is defined further down, so its definition must stay in
// this source file.
void TitleChain::Listen(Panel_Title& title) {
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_PCLIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_CURRENCY_INFO>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_SQUAD_LIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_STAGECLEAR_LIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_EXPLORATION_INGINFO>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_INVEN_ITEMLIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_EQUIPMAKING_LIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_PCMAKING_LIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_PCRESTORE_SLOTLIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_STORY_INGLIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_STORY_SUCCESSLIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_FRIEND_LIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_FRIEND_RECVLIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_SET_MASTER_SQUAD>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_COLLECTION_LIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_COLLECTION_REWARD_SQLIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_SHOP_BUY_INFO>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_EXSHOP_BUY_INFO>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_TIMEQUEST_LIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_ACHIEVEMENT_COMPLETE_LIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_RESEARCHQUEST_LIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_ACHIEVEMENT_ING_LIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_RESEARCH_LIST>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_SHOP_DATA>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_EXSHOP_DATA>);
    EventManager::StartListening(&title, &Panel_Title::HandleChainReply<W2C_MAIL_INFO>);
}

void Panel_Title::HandlePakcetVersionCheck(W2C_CHECK_VERSION& reply) {
    // Just the code is handed over, by value, because the routine goes on after a pause, when the
    // reply may be gone.
    StartRoutine(CoVersionCheck(reply.result->ErrorCode));
}

Routine Panel_Title::CoVersionCheck(int32_t errorCode) {
    co_await Seconds(kReplyPause);
    // The progress panel serves one road: it is made at the first version reply and kept until
    // ResetRoad destroys it.
    if (!_panelLogin) {
        const Ref<Object> progress = AddShellTemplate("Panel_Login");
        Require(static_cast<bool>(progress), "The progress panel Panel_Login is missing");
        _panelLogin = progress->Get<Panel_Login>();
    }
    // The count rises by one here, by one at the login reply and by one for each finished chain
    // step: 1 + 1 + 26 = 28 over a road without refusals. Further pages of a list add nothing.
    ++_loadCount;
    if (errorCode == 0) {
        ShowWaitMessage(true, false);
        SendLogin();
        co_return;
    }
    Shell().HideWaitOverlay();
    ShowWaitMessage(false, false);
    // An old client is not sent back to the touch: answering the box opens the market and quits.
    if (errorCode == kOutOfDate) {
        ShowMessage(Localization::Get(kNewerClient), MessageType::OK, Bind([this] {
                        _IsGoMarket = true;
                        // Quitting for a newer client leads to where the player gets it.
                        Common::GoMarket();
                        Shell().QuitApp();
                    }));
        co_return;
    }
    ReturnToTouch();
}

void Panel_Title::SendLogin() {
    DataManager& store = TitleServices::Store();
    // The kind of sign-in comes from the saved preferences, not from the store's mAuthType; with
    // nothing saved it is 1.
    const AUTH_TYPE kind = static_cast<AUTH_TYPE>(Preferences::Get().GetInt("OPTION_AUTH_TYPE_LAST", 1));
    if (kind == AUTH_TYPE::DEVICE) {
        // A saved id goes before the device's own, which serves as the default. The id is also
        // kept in the store, which the other branch does not do.
        store.auth_id = Preferences::Get().GetText("OPTION_AUTH_DEVICE", TitleServices::DeviceId());
        C2WPacket::Send_C2W_LOGIN(store.auth_id, std::string(), std::string(), std::string(kCountryCode), uint8_t{1},
                                  uint8_t{2}, std::string(kCountryCode), std::string(kDeviceName),
                                  TitleServices::DeviceId(), store.FrontAccessToken);
        return;
    }
    if (kind == AUTH_TYPE::GOOGLE) {
        C2WPacket::Send_C2W_LOGIN(GPGManager::GetUserId(), std::string(), GPGManager::Instance()->GetServerAuthCode(),
                                  std::string(kCountryCode), uint8_t{1}, uint8_t{1}, std::string(kCountryCode),
                                  std::string(kDeviceName), TitleServices::DeviceId(), store.FrontAccessToken);
        return;
    }
    // A kind of sign-in that this device does not know counts as none: the player chooses again.
    ResetRoad();
    _goLogin->SetActive(true);
}

void Panel_Title::HandlePakcetLogin(W2C_LOGIN& reply) {
    ++_loadCount;
    // The routine gets its own share of the result, which keeps it alive through the pause.
    StartRoutine(CoLogin(reply.result));
}

Routine Panel_Title::CoLogin(Shared<LoginResult> result) {
    co_await Seconds(kReplyPause);
    // Emptied first, so that a second login does not add five more reasons to those of the first.
    // ShowBlocked reads this list, so it must be filled before the switch below.
    blockString.clear();
    for (int reason = 0; reason < kBlockReasons; ++reason)
        blockString.push_back(Localization::Get(kFirstBlockReason + reason));
    // From here on requests are numbered, so this must come before the terms or the first chain
    // step is sent. ResetRoad turns it off again for the refusals that lead back to the start.
    WebManager::Instance()->SetSequenceStart(true);
    switch (result->ErrorCode) {
        // Success alone leaves the switch; each other case ends the routine.
        case 0: break;
        case kBlocked:
            ShowWaitMessage(false, false);
            Shell().HideWaitOverlay();
            ShowBlocked(result->BlockType, result->BlockEndTime);
            co_return;
        case kAccountReset:
            ShowWaitMessage(false, false);
            ShowMessage(Localization::Get(kAccountResetText), MessageType::OK, Bind([this] {
                            // The account is reset when the player answers the box, not when the
                            // reply arrives.
                            TitleServices::Store().InitAccount();
                            // The choice that shows again starts a new road.
                            ResetRoad();
                            _goLogin->SetActive(true);
                        }));
            co_return;
        case kNotASignIn:
            ShowWaitMessage(false, false);
            ShowMessage(Localization::Get(kNotASignInText), MessageType::OK, Bind([this] {
                            // The next touch offers the choice rather than the kind of sign-in just refused.
                            TitleServices::Store().mAuthType = AUTH_TYPE::NONE;
                            ReturnToTouch();
                        }));
            co_return;
        default:
            ShowWaitMessage(false, false);
            ReturnToTouch();
            co_return;
    }
    // The road waits here until the player accepts. The panel's callback sends the acceptance, and
    // its reply reaches CoAcceptTerms, which starts the same step 1 as the line below. A reply
    // without a Result skips the terms.
    if (result->Result && result->Result->AcceptTerms == 0) {
        ShowWaitMessage(false, false);
        const Shared<Template> terms = ResourceManager::LoadUIPrefabBundle("Panel_Terms");
        Require(terms != nullptr, "The terms panel Panel_Terms is missing");
        _terms = UIRoot::AddChild(terms)->Get<Panel_Terms>();
        _terms->SetCallback(Bind([this] {
            // The store is read when the button is pressed, so the token and the id are those of
            // that moment.
            const DataManager& store = TitleServices::Store();
            C2WPacket::Send_C2W_ACCEPT_TERMS(store.AccessToken, store.WID);
            ShowWaitMessage(true, false);
        }));
        co_return;
    }
    SendChainStep(1, std::nullopt);
}

void Panel_Title::ShowBlocked(uint8_t blockType, uint64_t blockEnd) {
    // A kind of block without a reason of its own still tells the player until when.
    const std::string reason = blockType < blockString.size() ? blockString[blockType] : std::string();
    const std::string message = fmt::format(
        "{}\n{} {} {}", fmt::format(fmt::runtime(Localization::Get(kBlockedLine)), reason),
        Localization::Get(kBlockUntil), Common::ConverTimeString(blockEnd), Localization::Get(kBlockUntilAfter));
    ShowMessage(message, MessageType::OK, Unowned([] { Shell().QuitApp(); }));
}

void Panel_Title::HandlePakcetAcceptTerms(W2C_ACCEPT_TERMS&) {
    StartRoutine(CoAcceptTerms());
}

Routine Panel_Title::CoAcceptTerms() {
    co_await Seconds(kReplyPause);
    // ResetRoad may have removed the terms during the pause, so they are tested again.
    if (_terms) _terms->GetObject()->Destroy();
    _terms = nullptr;
    SendChainStep(1, std::nullopt);
}

template <class Wrapper>
void Panel_Title::HandleChainReply(Wrapper& reply) {
    // The step, the code and the page key are worked out now, while the reply is at hand; the
    // routine gets plain values.
    StartRoutine(CoChainStep(StepOf(Wrapper::kId), reply.result->ErrorCode, NextPage(*reply.result)));
}

// Decides what follows a reply, in this order: a refusal ends the road, a full page asks for the
// next one, a quest kind still waiting repeats its step, and otherwise the next step is sent. An
// inventory of 45 items is answered as 20, 20 and 5, so step 7 is sent three times before step 8.
Routine Panel_Title::CoChainStep(int step, int32_t errorCode, std::optional<uint64_t> nextPageKey) {
    if (step < kFirstUnpausedStep) co_await Seconds(kReplyPause);
    // The master squad's reply goes on whatever it says; any other refusal ends this road.
    if (errorCode != 0 && step != kMasterSquadStep) {
        ReturnToTouch();
        co_return;
    }
    if (nextPageKey) {
        SendChainStep(step, nextPageKey);
        co_return;
    }
    if (step == kTimeQuestStep && !_quResQuestType.empty()) {
        SendChainStep(step, std::nullopt);
        co_return;
    }
    ++_loadCount;
    // Step 26 is the last; SendChainStep would fail on 27.
    if (step == kChainSteps) {
        FinishChain();
        co_return;
    }
    SendChainStep(step + 1, std::nullopt);
}

// The case numbers follow kChain: the request sent for a step must be the one answered by the
// reply in that place, since the reply alone tells CoChainStep where the chain stands.
void Panel_Title::SendChainStep(int step, std::optional<uint64_t> pageKey) {
    const DataManager& store = TitleServices::Store();
    const std::string& token = store.AccessToken;
    const uint64_t wid = store.WID;
    // Without a key the request asks for the first page, with 1 and 0. With the key 7340 it sends
    // 0 and 7340, and the list goes on from that entry.
    const uint8_t isFirst = pageKey ? 0 : 1;
    const uint64_t last = pageKey.value_or(0);
    switch (step) {
        case 1: return C2WPacket::Send_C2W_PC2S_LIST(token, wid, isFirst, last, kPageOf20);
        case 2: return C2WPacket::Send_C2W_CURRENCY_INFO(token, wid);
        case 3: return C2WPacket::Send_C2W_STAGECLEAR_LIST(token, wid, isFirst, last, kPageOf20);
        case 4: return C2WPacket::Send_C2W_SQUAD_LIST(token, wid);
        case 5: return SendMasterSquad();
        case 6: return C2WPacket::Send_C2W_EXPLORATION_INGINFO(token, wid);
        case 7: return C2WPacket::Send_C2W_INVEN_ITEMLIST(token, wid, isFirst, last, kPageOf20);
        case 8: return C2WPacket::Send_C2W_EQUIPMAKING_LIST(token, wid);
        case 9: return C2WPacket::Send_C2W_PCMAKING_LIST(token, wid);
        // The cast back to 32 bits loses nothing, because NextPage made this key from an int32_t.
        case 10: return C2WPacket::Send_C2W_STORY_INGLIST(token, wid, isFirst, static_cast<int32_t>(last), kPageOf20);
        case 11:
            return C2WPacket::Send_C2W_STORY_SUCCESSLIST(token, wid, isFirst, static_cast<int32_t>(last), kPageOf20);
        // Both friend requests carry fixed first-page values, so a page key would have no effect
        // here.
        case 12: return C2WPacket::Send_C2W_FRIEND_LIST(token, wid, uint8_t{1}, uint64_t{0}, kPageOf50);
        case 13: return C2WPacket::Send_C2W_FRIEND_RECVLIST(token, wid, uint8_t{1}, uint64_t{0}, kPageOf50);
        case 14: return C2WPacket::Send_C2W_PCRESTORE_SLOTLIST(token, wid);
        case 15: return SendTimeQuests();
        case 16: return C2WPacket::Send_C2W_ACHIEVEMENT_COMPLETE_LIST(token, wid, isFirst, last, kPageOf50);
        case 17: return C2WPacket::Send_C2W_ACHIEVEMENT_ING_LIST(token, wid);
        case 18: return C2WPacket::Send_C2W_RESEARCHQUEST_LIST(token, wid);
        case 19: return C2WPacket::Send_C2W_COLLECTION_LIST(token, wid, isFirst, last, kPageOf50);
        case 20: return C2WPacket::Send_C2W_COLLECTION_REWARD_SQLIST(token, wid);
        case 21: return C2WPacket::Send_C2W_RESEARCH_LIST(token, wid);
        case 22: return C2WPacket::Send_C2W_SHOP_DATA(token, wid, TitleServices::DeviceId());
        case 23: return C2WPacket::Send_C2W_EXSHOP_DATA(token, wid);
        case 24: return C2WPacket::Send_C2W_MAIL_INFO(token, wid);
        case 25: return C2WPacket::Send_C2W_EXSHOP_BUY_INFO(token, wid);
        case 26: return C2WPacket::Send_C2W_SHOP_BUY_INFO(token, wid);
        default: Fail("The login chain has no step {}", step);
    }
}

// Needs the squads of step 4 in the store, so it cannot move ahead of that step.
void Panel_Title::SendMasterSquad() {
    const DataManager& store = TitleServices::Store();
    const int32_t master = store.GetUserInfo() ? store.GetUserInfo()->MasterSquadIndex : 0;
    const Records<SquadInfo>& squads = store.GetAllSquadInfo();
    // A master squad that names no squad of the list has no power to report.
    const bool known = master >= 1 && static_cast<size_t>(master) <= squads.size();
    const uint32_t power = known ? static_cast<uint32_t>(Common::GetSquadPower(*squads[master - 1])) : 0;
    C2WPacket::Send_C2W_SET_MASTER_SQUAD(store.AccessToken, store.WID, static_cast<uint32_t>(master), power);
}

// Asks for one kind of quest per call. The first call sends 0 and leaves the queue alone; the next
// two take kQuestWeek and kQuestMonth from it. CoChainStep repeats step 15 while the queue holds
// something, so the step is sent three times in all.
void Panel_Title::SendTimeQuests() {
    const DataManager& store = TitleServices::Store();
    uint8_t kind = 0;
    if (_timeQuestStarted && !_quResQuestType.empty()) {
        kind = _quResQuestType.front();
        _quResQuestType.pop_front();
    }
    _timeQuestStarted = true;
    C2WPacket::Send_C2W_TIMEQUEST_LIST(store.AccessToken, kind, store.WID);
}

void Panel_Title::FinishChain() {
    DataManager& store = TitleServices::Store();
    // The address changes once the last reply is in, and before CheckStartScene, so that later
    // requests go to the chosen server. With none chosen the address stays as it was.
    if (store.SelectServerInfo) {
        WebManager::Instance()->SetURL(store.SelectServerInfo->GateServerIP, store.SelectServerInfo->GateServerPort);
    }
    CheckStartScene();
}

// The common way back after a refusal: the road is cleared first, then the title is shown without
// the sign-in choice, ready for a new touch.
void Panel_Title::ReturnToTouch() {
    ResetRoad();
    _goTitle->SetActive(true);
    _goLogin->SetActive(false);
    ShowTouch();
}

// Brings the road's state back to its start, wherever it broke off. The panels are tested because
// a road may end before they are made, and their references are cleared so that a second call
// finds nothing to destroy.
void Panel_Title::ResetRoad() {
    Shell().HideWaitOverlay();
    ShowWaitMessage(false, false);
    if (_terms) _terms->GetObject()->Destroy();
    _terms = nullptr;
    WebManager::Instance()->SetSequenceStart(false);
    _loadCount = 0;
    _loginRunning = false;
    // The flag and the queue go back together. A road broken off during step 15 leaves the flag
    // set and the queue part empty; with the flag still set, the next road would skip kind 0.
    _timeQuestStarted = false;
    _quResQuestType = {kQuestWeek, kQuestMonth};
    if (_panelLogin) _panelLogin->GetObject()->Destroy();
    _panelLogin = nullptr;
    // The next road asks the gate again, and its list may differ.
    if (panelServerList) panelServerList->GetObject()->Destroy();
    panelServerList = nullptr;
    // The next login action begins at the gate again, as it did when the scene started.
    SetLoginCallback(Unowned([] { Scene_Title::RequestServerList(); }));
}

}  // namespace corvane
