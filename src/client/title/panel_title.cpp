/*
 * Puts the title screen into its first state, subscribes the handlers that carry the login road
 * from reply to reply, and turns the road's progress and waits into text and seconds. Start hides
 * the touch and login parts and registers the reply handlers, and OnDestroy ends the listening.
 * Between them, Update copies _loadCount to the login overlay as a percentage. The static helpers
 * depend only on their arguments.
 */
#include "client/title/panel_title.h"

#include <cmath>

#include <fmt/format.h>

#include "client/app/event_manager.h"
#include "client/app/service_managers.h"
#include "client/datastore/data_manager.h"
#include "client/net/model/battle_session_messages.h"
#include "client/net/network.h"
#include "client/net/network_shell.h"
#include "client/title/title_panels.h"
#include "client/title/title_services.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/controls/text_input.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

REGISTER_COMPONENT(Panel_Title);

namespace {

constexpr std::string_view kAppVersion = "1.0.0";

}  // namespace

void Panel_Title::Describe(Binder<Panel_Title>& b) {
    b.FIELD(_inputAccount).FIELD(_goTitle).FIELD(_lblTouch).FIELD(_goTouch).FIELD(_btnAccountChange);
    b.FIELD(_lblVersion).FIELD(_goLogin).FIELD(_goSignInChoices).FIELD(_goGoogle);
    b.METHOD(OnFinish).METHOD(OnBtnTouch).METHOD(OnBtnGuestBind).METHOD(OnBtnGoogleBind).METHOD(OnBtnLogin);
    b.METHOD(OnBtnAccountChange).METHOD(eventMaintenanceOK);
}

void Panel_Title::Start() {
    _quResQuestType = {kQuestWeek, kQuestMonth};
    _lblTouch->SetActive(false);
    _goTouch->SetActive(false);
    _goLogin->SetActive(false);
    // Where the account service cannot sign anyone in (a desktop without a test identity) only the guest is offered.
    _goGoogle->SetActive(GPGManager::IsOffered());
    // Runs after the Google choice is shown or hidden, so that the grid lays out the choices as
    // they now stand.
    if (const Ref<Grid> choices = _goSignInChoices->Get<Grid>()) choices->Reposition();
    _btnAccountChange->SetActive(false);
    Network::Instance()->InitConnect();

    EventManager::StartListening(this, &Panel_Title::HandlePakcetServerList);
    EventManager::StartListening(this, &Panel_Title::HandlePakcetCheckWaiting);
    EventManager::StartListening(this, &Panel_Title::HandlePakcetVersionCheck);
    EventManager::StartListening(this, &Panel_Title::HandlePakcetLogin);
    TitleChain::Listen(*this);
    EventManager::StartListening(this, &Panel_Title::HandlePakcetAcceptTerms);
    EventManager::BattleStartListening(this, &Panel_Title::HandlePakcetLoginSuccess);

    _lblVersion->SetText(fmt::format("version : {}", kAppVersion));
    _inputAccount->SetValue(TitleServices::Store().auth_id);
}

void Panel_Title::OnDestroy() {
    Panel_Base::OnDestroy();
    EventManager::StopListening(this);
}

void Panel_Title::Update() {
    // Until the first step is counted the overlay keeps its own text, so 0% is not written here.
    if (_panelLogin && _loadCount >= 1) _panelLogin->SetPersent(fmt::format("{}%", Percent(_loadCount)));
}

int Panel_Title::Percent(int loadCount) {
    // The cast drops the fraction: 1 step of 28 gives 3, 14 give 50 and 28 give 100.
    return static_cast<int>(static_cast<float>(loadCount) / static_cast<float>(kLoadSteps) * 100.0f);
}

std::string Panel_Title::DownloadSizeText(double bytes) {
    const double kilobytes = bytes / 1024;
    // Sizes round up, so 1536 bytes show as 2 KB. Exactly 1024 KB is still shown in kilobytes; one
    // byte more becomes 2 MB.
    if (kilobytes > 1024) return fmt::format("{} MB", static_cast<int64_t>(std::ceil(kilobytes / 1024)));
    return fmt::format("{} KB", static_cast<int64_t>(std::ceil(kilobytes)));
}

float Panel_Title::WaitingPollSeconds(int32_t peopleAhead) {
    // The division is between integers, so the wait grows in steps of 5 seconds: 499 people give
    // 5, 500 give 10 and 1250 give 15. A negative count is treated as 0.
    return 5.0f * static_cast<float>(std::max(peopleAhead, 0) / 500) + 5.0f;
}

void Panel_Title::eventMaintenanceOK() {
    Shell().QuitApp();
}

}  // namespace corvane
