/*
 * Lets squad code reach the running scene and the character picker without holding either. The
 * wait and message helpers do nothing when no scene exists. The picker is told what it replaces
 * through two GameManager fields, which stay set after the call.
 */
#include "client/squad/squad_scene.h"

#include "client/app/game_manager.h"
#include "client/app/key_listener.h"
#include "client/app/scene_base.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/squad/squad_rules.h"
#include "client/ui/panel_base.h"
#include "client/webapi/model/records.h"
#include "platform/engine/core/template.h"

namespace corvane {

void ShowSceneWait(bool show) {
    if (const Ref<SceneBase> scene = SceneBase::GetInstance()) scene->ShowWaitMessage(show);
}

void OpenSquadPicker(uint64_t replaced, uint8_t cell) {
    // Both fields are written before the prefab is instantiated, so they already hold this pick
    // when the picker comes up.
    GameManager::Instance()->SelectPCID = replaced;
    GameManager::Instance()->SelectPCSlot = cell;
    const Ref<Object> picker =
        ResourceManager::LoadUIPrefab("Panel_AndroidInventory")->Instantiate(FirstUIRootObject());
    KeyListener::GetClass()->AddPopupObj(picker);
}

void OpenSquadPickerInPlaceOf(uint64_t pcId) {
    const Shared<SquadInfo> squad = CurrentSquad();
    // Without a current squad, -1 becomes 255 in the cast, the value PickTargetSlot takes for no
    // chosen cell.
    OpenSquadPicker(pcId, static_cast<uint8_t>(squad ? Common::GetSquadSlotNumber(*squad, pcId) : -1));
}

void ShowSceneOk(const std::string& text, const std::string& title) {
    const Ref<SceneBase> scene = SceneBase::GetInstance();
    if (!scene) return;
    if (title.empty()) {
        scene->ShowMessage(text, {}, MessageType::OK);
    } else {
        scene->ShowMessageBox(text, title, MessageType::OK);
    }
}

}  // namespace corvane
