/*
 * Shows the squad's portraits after a lost stage and offers the way out. SetStageFailData fills
 * the icon slots from the packet's character list, Start opens the screen, and the escape button
 * logs out directly, without asking for the server's time first. LeaveBattle then relies on the
 * key listener's back action instead of naming a scene.
 */
#include "client/battle/hud/panel_mission_fail.h"

#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/net/model/battle_packets.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/layout/table.h"

namespace corvane {

REGISTER_COMPONENT(Panel_MissionFail);

void Panel_MissionFail::Describe(Binder<Panel_MissionFail>& b) {
    b.OPTIONAL(_table).FIELD(_animator).FIELD(_btnEscape).FIELD(_listIcon).METHOD(OnBtnEscape);
}

// Entry i of the list belongs to icon slot i. A skipped entry leaves its slot as it was, with no
// shift of the later ones: if entry 1 is unknown, entries 0 and 2 still land in slots 0 and 2.
void Panel_MissionFail::SetStageFailData(const S2C_STAGE_CLEAR& failData) {
    const Records<GiveRewardPCInfo>& listed = failData.StageClearRewardInfo->PCRewardList;
    // The shorter of the two lists sets the limit, so surplus characters are not shown.
    for (size_t i = 0; i < listed.size() && i < _listIcon.size(); ++i) {
        const std::string& key = listed[i]->PCKeyString;
        if (key.empty()) {
            ShowMessage("The stage result names a character without a key.", MessageType::OK);
            continue;
        }
        const Shared<Table_PC> pc = Common::Tables().GetTablePC(key);
        if (!pc) {
            ShowMessage("The stage result names an unknown character: " + key, MessageType::OK);
            continue;
        }
        _listIcon[i]->Art = ResourceManager::LoadOptionalTexture(BundleNames::TurnBarIcon, pc->PCTbarIconID);
        _listIcon[i]->GetObject()->SetActive(true);
    }
}

void Panel_MissionFail::Start() {
    OpenAfterTheAnimation();
}

void Panel_MissionFail::ShowBtnEscape() {
    _btnEscape->SetInteractable(true);
}

void Panel_MissionFail::OnBtnEscape() {
    // Disabled before the logout is sent, so that a second press cannot send another.
    _btnEscape->SetInteractable(false);
    ShowWaitMessage(true, false);
    SendLogout();
}

void Panel_MissionFail::LeaveBattle() {
    // The order matters: the listener is emptied and the open windows are removed before the back
    // action is called, so that action runs with this battle's screens already taken down.
    KeyListener::Instance()->Clear();
    GameManager::Instance()->RemoveAllOpenUI();
    KeyListener::Instance()->Call_BackAction();
}

}  // namespace corvane
