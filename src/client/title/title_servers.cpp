// The server list: the bundle pass behind the download puzzle first, then the one server, the list to choose from,
// or the waiting queue.
#include <fmt/format.h>

#include "client/app/client_host.h"
#include "client/app/game_manager.h"
#include "client/app/shell_hooks.h"
#include "client/datastore/data_manager.h"
#include "client/net/network_shell.h"
#include "client/net/web_manager.h"
#include "client/resources/bundle_pass.h"
#include "client/resources/prefab_loader.h"
#include "client/rules/common.h"
#include "client/title/panel_puzzle.h"
#include "client/title/panel_title.h"
#include "client/title/title_panels.h"
#include "client/title/title_services.h"
#include "client/ui/panel_message_box.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/widgets/controls/progress_bar.h"
#include "platform/widgets/localization.h"

namespace corvane {
namespace {

constexpr int32_t kGateClosed = 27;
constexpr int32_t kOutOfDate = 23;
constexpr int32_t kWaiting = 29;
constexpr std::string_view kWaitingCall = "InvokeWaitingCheck";

// These numbers are text keys for Localization::Get, unlike the codes above, which are compared
// with a reply's ErrorCode.
constexpr int kCommunityMessage = 19;
constexpr int kCommunityButton = 836;
constexpr int kNewerClient = 810;
constexpr int kDownloadFailed = 11;
constexpr int kQueueMessage = 828;
constexpr int kQueueTitle = 840;
constexpr int kQueueButton = 168;
constexpr int kQueuePeople = 831;

// Looks the store up when the pass calls it, so the tables go into the store that is current at
// that moment.
BundlePass::TablesReading ReadTablesIntoStore() {
    return TitleServices::Store().ReadTable();
}

// Strips every trailing slash, so "host/files//" becomes "host/files". The empty check comes first
// because back() on an empty string is undefined.
std::string BundleServer() {
    std::string address = ClientHost::Settings().Bundles;
    while (!address.empty() && address.back() == '/') address.pop_back();
    return address;
}

}  // namespace

void Panel_Title::HandlePakcetServerList(W2C_GET_SERVER_LIST& reply) {
    // The routine takes the shared result by value and so keeps the list alive across its waits,
    // after the reply itself is gone.
    StartRoutine(CoServerList(reply.result));
}

Routine Panel_Title::CoServerList(Shared<ServerListResult> list) {
    co_await Seconds(kReplyPause);
    Shell().HideWaitOverlay();
    // Made on the first reply and reused when a later one arrives.
    if (!_panel_puzzle) {
        const Ref<Object> puzzle = PrefabLoader::Instantiate(Panel_Puzzle::kTemplate, GetObject());
        Require(static_cast<bool>(puzzle), "The download puzzle {} is missing", Panel_Puzzle::kTemplate);
        _panel_puzzle = puzzle->Get<Panel_Puzzle>();
    }
    co_await CoLoadBundle();

    // Fetched only after the waits, since a reference held across them would dangle if the store
    // were dropped meanwhile.
    DataManager& store = TitleServices::Store();
    // Kept for later readers: the list popup takes its shared list from here, and so does the end
    // of the queue.
    store.ServerList = list;
    switch (list->ErrorCode) {
        case 0: ChooseServer(*list); co_return;
        case kGateClosed:
            ShowMessage(Localization::Get(kCommunityMessage), {}, Localization::Get(kCommunityButton), {}, {},
                        MessageType::OK, Unowned([] { Shell().QuitApp(); }), nullptr, nullptr);
            co_return;
        case kOutOfDate:
            ShowMessage(Localization::Get(kNewerClient), MessageType::OK, Bind([this] {
                            _IsGoMarket = true;
                            // Quitting for a newer client leads to where the player gets it.
                            Common::GoMarket();
                            Shell().QuitApp();
                        }));
            co_return;
        case kWaiting: EnterQueue(list->WaitingPeopleCount, list->WaitingIndex); co_return;
        default:
            // The network's own box has told the player; the title waits for another touch.
            ReturnToTouch();
            co_return;
    }
}

Routine Panel_Title::CoLoadBundle() {
    // Reuses the pass already on this object, if there is one; its settings are written again
    // before each start.
    const Ref<BundlePass> pass = GetObject()->GetOrAdd<BundlePass>();
    pass->serverUrl = BundleServer();
    // The cache is the player's, beside the preferences, so that another player's folder starts without it.
    pass->cacheFolder = ClientHost::Settings().DataFolder() / "bundles";
    pass->loadTables = ReadTablesIntoStore;
    // Captures the puzzle handle itself, not this panel, and checks it when the pass calls.
    pass->beforeAsking = [puzzle = _panel_puzzle] {
        if (puzzle) puzzle->ReadPicturesAhead();
    };
    pass->StartLoadBundles(_panel_puzzle->GetBarPatch(), Bind(&Panel_Title::OnNeedDownload));
    while (!pass->IsAllBundleLoadedComplete()) co_await NextFrame();
    // The puzzle is faded out only if it is showing, as it is after OnNeedDownload has activated
    // it.
    if (_panel_puzzle->GetObject()->IsActive()) _panel_puzzle->FadeOutPuzzle();
}

// Called by the pass when bundles must be fetched. A broken pass leaves only a box whose OK quits;
// otherwise the puzzle opens with the size as text, and the player's start leads to eventLTE_OK.
void Panel_Title::OnNeedDownload(bool broken, int, double totalSize) {
    if (broken) {
        ShowMessage(Localization::Get(kDownloadFailed), MessageType::OK, Unowned([] { Shell().QuitApp(); }));
        return;
    }
    _panel_puzzle->GetObject()->SetActive(true);
    _panel_puzzle->StartPuzzle();
    _panel_puzzle->SetBundleStart(Bind(&Panel_Title::eventLTE_OK), DownloadSizeText(totalSize));
}

void Panel_Title::eventLTE_OK() {
    // Sets the flag that tells the pass the player agreed. Get rather than GetOrAdd, so a missing
    // pass is not created here.
    if (const Ref<BundlePass> pass = GetObject()->Get<BundlePass>()) pass->isConfirmDownload = true;
    _panel_puzzle->SetBundleDownloadStart();
    _panel_puzzle->GetBarPatch()->GetObject()->SetActive(true);
}

void Panel_Title::ChooseServer(const ServerListResult& list) {
    // A single server is taken without asking, in the same order as a row's choice: store,
    // overlay, then connect. Any other count, zero included, opens the popup.
    if (list.Result.size() == 1) {
        TitleServices::Store().SelectServerInfo = list.Result.front();
        ShowWaitMessage(true, false);
        return OnBtnServerSelect(list.Result.front()->LoginServerIP, list.Result.front()->LoginServerPort);
    }
    // An earlier popup goes first, so a repeated list does not stack a second one on it.
    if (panelServerList) panelServerList->GetObject()->Destroy();
    const Ref<Object> popup = PrefabLoader::Instantiate(Panel_ServerList::kTemplate, FirstUIRootObject());
    Require(static_cast<bool>(popup), "The server list {} is missing", Panel_ServerList::kTemplate);
    panelServerList = popup->Get<Panel_ServerList>();
    // Passes the store's shared pointer because the popup must co-own the list; both callers of
    // this method pass that same list by reference.
    panelServerList->SetServerList(TitleServices::Store().ServerList, Ref<Panel_Title>(this));
}

void Panel_Title::OnBtnServerSelect(const std::string& host, const std::string& port) {
    // Both the single server and the popup's rows come through here, and the flag lets one login
    // run at a time. The URL is set before the version check is sent.
    if (_loginRunning) return;
    _loginRunning = true;
    WebManager::Instance()->SetURL(host, port);
    DataManager& store = TitleServices::Store();
    C2WPacket::Send_C2W_CHECK_VERSION(kPacketVersion, kDataVersion, TitleServices::DeviceId(), store.FrontAccessToken);
}

void Panel_Title::EnterQueue(int32_t peopleAhead, uint64_t ticket) {
    // Each reply that still says waiting enters here again, so the old box is replaced by one with
    // the new count.
    CloseQueuePopup();
    _panelMsgWaiting =
        Hooks().ShowMessageBox({.message = Localization::Get(kQueueMessage),
                                .title = Localization::Get(kQueueTitle),
                                .yes = Localization::Get(kQueueButton),
                                .type = MessageType::OK,
                                .onYesOrOk = Unowned([] { Shell().QuitApp(); }),
                                .subMsg = fmt::format(fmt::runtime(Localization::Get(kQueuePeople)), peopleAhead)});
    _waitingIndex = ticket;
    // Schedules one check, not a repeating timer: its reply calls EnterQueue, which schedules the
    // next. The delay is worked out from the number of people ahead.
    CallAfter(kWaitingCall, WaitingPollSeconds(peopleAhead), [this] { InvokeWaitingCheck(); });
}

void Panel_Title::CloseQueuePopup() {
    // With no box up this does nothing, as on the first entry to the queue; clearing the handle
    // below makes a second call equally harmless.
    if (!_panelMsgWaiting) return;
    if (const Ref<Panel_MessageBox> box = _panelMsgWaiting->Get<Panel_MessageBox>()) box->InitCallback();
    _panelMsgWaiting->Destroy();
    _panelMsgWaiting = nullptr;
}

void Panel_Title::InvokeWaitingCheck() {
    // Reads the ticket and token when the check fires, so it sends the ticket from the latest
    // reply.
    C2WPacket::Send_C2W_CHECK_WAITING(TitleServices::DeviceId(), _waitingIndex,
                                      TitleServices::Store().FrontAccessToken);
}

void Panel_Title::HandlePakcetCheckWaiting(W2C_CHECK_WAITING& reply) {
    const CheckWaitingResult& result = *reply.result;
    // Code 29 with 120 people ahead rebuilds the box with 120, stores the new ticket and schedules
    // another check. Any other nonzero code closes the box and returns to the touch screen.
    if (result.ErrorCode == kWaiting) return EnterQueue(result.WaitingPeopleCount, result.WaitingIndex);
    if (result.ErrorCode != 0) {
        CloseQueuePopup();
        return ReturnToTouch();
    }
    CloseQueuePopup();
    // Code 0 ends the wait. This reply is not read for servers: the choice uses the list that
    // CoServerList stored before queueing, and without one nothing more happens here.
    const Shared<ServerListResult> list = TitleServices::Store().ServerList;
    if (list) ChooseServer(*list);
}

}  // namespace corvane
