/*
 * Shows the two popups around an exploration's end and passes the player's choice back to the
 * opener. Each popup holds a pair of callbacks, and its buttons and OnDestroy all go through
 * RunOnce, which empties the pair, so the closing that follows a button press finds nothing left
 * to run. SetExplorationResult fills the result popup and looks up the squad leader; it has to
 * come before Start, which loads the leader's figure only if one is set. A camera draws that
 * figure into a render texture, which the popup's picture shows.
 */
#include "client/world/exploration_popups.h"

#include <algorithm>

#include "client/app/key_listener.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/tables/model/character_rows.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/reward_rows.h"
#include "client/tables/model/stage_rows.h"
#include "client/webapi/model/item_records.h"
#include "client/webapi/model/reward_records.h"
#include "client/webapi/model/stage_records.h"
#include "client/world/world_ui.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/camera.h"
#include "platform/engine/graphics/render_texture.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(Panel_ExplorationCancel);
REGISTER_COMPONENT(Panel_ExplorationResult);

namespace {

constexpr int kModelTextureSize = 1920;
constexpr Vec3 kModelPlace{0, -3.6f, 10};

// Runs the action once: both are dropped before it runs, so that a second press or the closing runs nothing.
void RunOnce(Callback<>& chosen, Callback<>& other) {
    // The action is held in a local variable, so it stays alive even if running it destroys the
    // popup it came from.
    Callback<> action = std::move(chosen);
    chosen = nullptr;
    other = nullptr;
    // An empty action is allowed and still uses up the pair: Panel_Chapter passes none for
    // stopping.
    if (action) action();
}

}  // namespace

void Panel_ExplorationCancel::Describe(Binder<Panel_ExplorationCancel>& b) {
    b.METHOD(Click_OK).METHOD(Click_Cancel);
}

void Panel_ExplorationCancel::SetMessage(MessageDialogCallBack ok, MessageDialogCallBack cancel) {
    eventOKYesCallback = std::move(ok);
    eventNoCancelCallback = std::move(cancel);
}

void Panel_ExplorationCancel::Start() {
    Show(true, false, true);
    KeyListener::Instance()->AddPopupObj(GetObject());
}

void Panel_ExplorationCancel::OnDestroy() {
    Panel_Base::OnDestroy();
    // After a button press both callbacks are empty and this does nothing. Only a popup closed
    // without a choice gets here with its OK action still waiting.
    RunOnce(eventOKYesCallback, eventNoCancelCallback);
}

void Panel_ExplorationCancel::Click_OK() {
    // DeletePopupObj is not told which popup to drop, so it is called before the action, which may
    // open a popup that registers itself.
    KeyListener::Instance()->DeletePopupObj();
    RunOnce(eventOKYesCallback, eventNoCancelCallback);
}

void Panel_ExplorationCancel::Click_Cancel() {
    KeyListener::Instance()->DeletePopupObj();
    RunOnce(eventNoCancelCallback, eventOKYesCallback);
}

void Panel_ExplorationResult::Describe(Binder<Panel_ExplorationResult>& b) {
    b.FIELD(_lblMetal).FIELD(_lblNutrient).FIELD(_lblPower).FIELD(_goReward).FIELD(_sprReward);
    b.FIELD(_lblRewardAmount).FIELD(_lblSquad).FIELD(_texImg).FIELD(_cameraModel);
    b.METHOD(OnBtnExplorationContinue).METHOD(OnBtnExplorationStop);
}

// The result must carry a RewardInfo, which is read here without a test. The callbacks may be
// empty.
void Panel_ExplorationResult::SetExplorationResult(const ExplorationRewardResult& result, Callback<> onContinue,
                                                   Callback<> onStop) {
    const WebGiveRewardInfo& reward = *result.RewardInfo;
    _lblMetal->SetText(Common::ConvertCommaNumber(reward.AddMetal));
    _lblNutrient->SetText(Common::ConvertCommaNumber(reward.AddNutrient));
    _lblPower->SetText(Common::ConvertCommaNumber(reward.AddPower));
    _lblSquad->SetText(std::to_string(result.SquadIndex));
    callbackContinue = std::move(onContinue);
    callbackStop = std::move(onStop);
    ShowTickets(result);
    _leader = WorldUi::Store().GetSquadLeader(static_cast<uint8_t>(result.SquadIndex));
}

// The counts are those of the stage's ticket row; items that the row does not name are not shown.
void Panel_ExplorationResult::ShowTickets(const ExplorationRewardResult& result) {
    // Slots are filled from the front, so those left over after the loop stay hidden.
    for (const Ref<Object>& slot : _goReward) slot->SetActive(false);
    const Records<UpdateItemInfo>& items = result.RewardInfo->ItemRewardList;
    if (items.empty()) return;
    const DataManager& store = WorldUi::Store();
    const Shared<Table_MapStage> stage = store.GetTableChapterStage(result.StageKeyString);
    const Shared<Table_Reward> tickets = stage ? store.GetTableReward(stage->TicketReward1) : nullptr;
    if (!tickets) return;
    size_t slot = 0;
    for (const Shared<UpdateItemInfo>& item : items) {
        // Items beyond the last slot are dropped. The two other slot lists must be at least as
        // long as _sprReward, since `at` throws past their end.
        if (slot >= _sprReward.size()) break;
        const Shared<Table_ItemConsumable> row = store.GetTableItemConsumable(item->Info->ItemKeyString);
        if (!row) continue;
        const auto place = std::ranges::find(tickets->ItemIndexString, row->Key);
        if (place == tickets->ItemIndexString.end()) continue;
        // The item's place in the ticket row also finds its count. If the row names items A, B, C
        // with counts 1, 5, 3, an item C has k = 2 and shows "x 3". A count list that is too short
        // gives "x 0".
        const auto k = static_cast<size_t>(place - tickets->ItemIndexString.begin());
        _goReward.at(slot)->SetActive(true);
        WorldUi::SetSprite(_sprReward.at(slot), row->ImgName);
        const int count = k < tickets->ItemCount.size() ? tickets->ItemCount[k] : 0;
        _lblRewardAmount.at(slot)->SetText("x " + std::to_string(count));
        // Only a shown item moves on to the next slot, so skipped items leave no gap.
        ++slot;
    }
}

void Panel_ExplorationResult::Start() {
    Show(true, false, false);
    KeyListener::Instance()->AddPopupObj(GetObject());
    _renderTexture = std::make_shared<RenderTexture>(kModelTextureSize, kModelTextureSize, "Exploration leader");
    _cameraModel->TargetTexture = _renderTexture;
    _texImg->Art = _renderTexture;
    if (_leader) coModeLoad(_leader);
}

void Panel_ExplorationResult::OnDestroy() {
    Panel_Base::OnDestroy();
    RunOnce(callbackStop, callbackContinue);
    // The camera lets go of the texture before the popup drops its own reference to it.
    if (_cameraModel) _cameraModel->TargetTexture = nullptr;
    _renderTexture = nullptr;
}

void Panel_ExplorationResult::OnBtnExplorationContinue() {
    KeyListener::Instance()->DeletePopupObj();
    RunOnce(callbackContinue, callbackStop);
}

void Panel_ExplorationResult::OnBtnExplorationStop() {
    KeyListener::Instance()->DeletePopupObj();
    RunOnce(callbackStop, callbackContinue);
}

// The leader's figure comes from its own bundle, which the title has loaded with the others.
void Panel_ExplorationResult::coModeLoad(Shared<ClientPcInfo> leader) {
    // The former figure goes at once, so that two never stand before the camera together.
    if (_model) _model->DestroyNow();
    _model = nullptr;
    const Shared<Table_CharSkin>& skin = leader->CurrentSkin();
    // Without a skin or a model name both the icon and the figure are left out.
    if (!skin || skin->PC2DModelID.empty()) return;
    // The leader's icon stands in the frame behind the figure's picture.
    if (const Ref<Object> icon = GetObject()->FindDescendant("leaderIcon")) {
        WorldUi::SetSprite(icon->Get<Image>(), skin->PCInvenIconID);
    }
    // If the figure is not found, the icon set above is all that the frame shows.
    if (const Shared<Template> figure = Assets::Find<Template>(skin->PC2DModelID)) {
        ShowLeader(ResourceManager::LoadObject(figure, _cameraModel->GetObject(), true));
    }
}

void Panel_ExplorationResult::ShowLeader(const Ref<Object>& model) {
    if (!model) return;
    // In front of the camera, feet at the foot of its view.
    model->SetLocalPosition(kModelPlace);
    ResourceManager::SetLayer(model, _cameraModel->GetObject()->Layer());
    _model = model;
}

}  // namespace corvane
