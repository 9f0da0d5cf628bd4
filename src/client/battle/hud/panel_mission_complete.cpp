/*
 * Shows what a cleared stage brought and then leads on to the next scene or cutscene. OnCreate
 * hides the stars, mission marks and item icons, and SetStageClearData turns on those that the
 * packet calls for, so the template's own state does not show through. Characters become cells
 * built at run time, while items, missions and stars fill fixed slots from the template. A
 * level-up is parked in _accountLevelUp for the base screen, and LeaveBattle reads the current
 * stage for its closing cutscene.
 */
#include "client/battle/hud/panel_mission_complete.h"

#include <algorithm>

#include "client/app/game_manager.h"
#include "client/app/game_sound_manager.h"
#include "client/battle/hud/hud_pictures.h"
#include "client/net/model/battle_packets.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/game_tables.h"
#include "client/tables/model/rows.h"
#include "platform/engine/animation/animator.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

REGISTER_COMPONENT(Panel_MissionComplete);

namespace {

constexpr std::string_view kWonCharacterTemplate = "UIMissconPcreward";
constexpr std::string_view kWinMusic = "battle_win_music";

void Hide(const std::vector<Ref<Object>>& objects) {
    for (const Ref<Object>& object : objects) object->SetActive(false);
}

}  // namespace

void Panel_MissionComplete::Describe(Binder<Panel_MissionComplete>& b) {
    b.FIELD(_tableIcon).FIELD(_btnEscape).FIELD(_listItemIcon).FIELD(_listStar).FIELD(_listMission);
    b.FIELD(_listlblMission).FIELD(_listGo).FIELD(_animator).FIELD(_goPcNone).METHOD(OnBtnEscape);
}

void Panel_MissionComplete::OnCreate() {
    BattleResultScreen::OnCreate();
    Hide(_listStar);
    Hide(_listMission);
    Hide(_listGo);
    for (const Ref<Image>& icon : _listItemIcon) icon->GetObject()->SetActive(false);
}

// Needs StageClearRewardInfo to be set. Stars and mission marks are switched off first, so that a
// mark stays lit only for a mission met in this packet.
void Panel_MissionComplete::SetStageClearData(const S2C_STAGE_CLEAR& clearData,
                                              Shared<CVEventSystem::Msg::AccountLevelUp> levelUp) {
    Hide(_listStar);
    Hide(_listMission);
    const GiveRewardInfo& reward = *clearData.StageClearRewardInfo;
    for (const Shared<GiveRewardPCInfo>& won : reward.PCRewardList) {
        // Done before the key is checked, so an entry with a bad key still counts as a won
        // character and removes the empty-list sign.
        _goPcNone->SetActive(false);
        _tableIcon->GetObject()->SetActive(true);
        if (won->PCKeyString.empty()) {
            ShowMessage("The stage result names a character without a key.", MessageType::OK);
            // A bad entry is reported and skipped; the characters after it still get their cells.
            continue;
        }
        const Shared<Table_PC> pc = Common::Tables().GetTablePC(won->PCKeyString);
        if (!pc) {
            ShowMessage("The stage result names an unknown character: " + won->PCKeyString, MessageType::OK);
            continue;
        }
        const Ref<Object> cell = AddShellTemplate(kWonCharacterTemplate, _tableIcon->GetObject());
        if (const Ref<Picture> portrait = cell ? cell->GetInChildren<Picture>(Search::All) : nullptr) {
            ShowIcon(*portrait, BundleNames::TurnBarIcon, pc->PCTbarIconID);
        }
    }
    _tableIcon->RepositionNow = true;
    // The last argument takes the count labels, which the endless-war report fills in; this screen
    // has none to pass.
    BattleExit::ShowItemRewards(reward, _listItemIcon, {});
    size_t stars = 0;
    // Bounded by the packet and by _listGo alone, so the template must give _listlblMission and
    // _listMission at least as many entries as _listGo.
    for (size_t i = 0; i < clearData.MissionInfoList.size() && i < _listGo.size(); ++i) {
        const MissionInfo& mission = *clearData.MissionInfoList[i];
        if (const Shared<Table_MissionObject> row = Common::Tables().GetTableMission(mission.MissionKeyString)) {
            _listlblMission[i]->SetText(row->Mission_ObjectString);
        }
        // With missions 1 and 3 met out of three, marks 1 and 3 light up but stars 1 and 2 do.
        if (mission.SuccessYN == 1) {
            _listMission[i]->SetActive(true);
            // Stars are lit in order, one for each mission met, whichever mission it was.
            if (stars < _listStar.size()) _listStar[stars++]->SetActive(true);
        }
        _listGo[i]->SetActive(true);
    }
    // A star to earn for each of the stage's missions, no more, and the row of them centred.
    const size_t earnable = std::min(clearData.MissionInfoList.size(), _listStar.size());
    // The star's parent is its empty slot, so switching the parent shows a place to earn a star
    // without lighting the star itself.
    for (size_t i = 0; i < _listStar.size(); ++i) {
        if (const Ref<Object> slot = _listStar[i]->Parent()) slot->SetActive(i < earnable);
    }
    if (earnable >= 2) {
        const Ref<Object> first = _listStar.front()->Parent();
        const Ref<Object> last = _listStar[earnable - 1]->Parent();
        const Ref<Object> row = first ? first->Parent() : nullptr;
        if (row && last) {
            const Vec3 at = row->LocalPosition();
            // Moves the row by minus the midpoint of its outer visible slots. With slots at x 0,
            // 80 and 160 and two earnable, the row goes to x -40, which puts the two slots evenly
            // at -40 and 40.
            row->SetLocalPosition({-(first->LocalPosition().x + last->LocalPosition().x) / 2, at.y, at.z});
        }
    }
    // A null level-up leaves any value already stored untouched.
    if (levelUp) _accountLevelUp = std::move(levelUp);
}

void Panel_MissionComplete::Start() {
    OpenAfterTheAnimation();
    GameSoundManager::Instance()->PlaySFXUI(GameSoundManager::Instance()->LoadAudioSFX(std::string(kWinMusic)));
}

void Panel_MissionComplete::LeaveBattle() {
    const Ref<GameManager> game = GameManager::Instance();
    // The stage-clear screen keeps a return to the lodging, where the other result screens go to the lobby.
    const std::string scene = BattleExit::TakeReturnScene(false);
    // Without a current stage the cutscene index is empty.
    BattleExit::GoTo(scene, game->MapStage ? game->MapStage->EndCutsceneIndex : std::string());
}

}  // namespace corvane
