// What a lodging character shows of the world server's answers: the favour touch, the gift and the skin change.
#include <numeric>

#include "client/app/game_sound_manager.h"
#include "client/datastore/client_records.h"
#include "client/datastore/data_manager.h"
#include "client/lodging/lodging_character.h"
#include "client/lodging/lodging_character_pick.h"
#include "client/lodging/lodging_markers.h"
#include "client/lodging/lodging_ui.h"
#include "client/resources/object_pools.h"
#include "client/resources/resource_manager.h"
#include "client/rules/common.h"
#include "client/ui/panel_base.h"
#include "client/webapi/c2w_packet.h"
#include "client/webapi/replies.h"
#include "platform/engine/core/template.h"
#include "platform/engine/physics/collider.h"

namespace corvane {
namespace {

constexpr std::string_view kHearts = "FavorpointHearts";
constexpr std::string_view kFavourSound = "Likeability_up-1";
// Favour travels in hundredths of the points that the player sees.
constexpr uint32_t kFavourHundredths = 100;

}  // namespace

// The gain rises over the balloon point, hearts burst from the chest and the favour chime sounds.
void LodgingCharacter::ShowFavourGain(uint32_t gain) {
    if (const Ref<UILogdingAddFovor> label = lodging::OpenScript<UILogdingAddFovor>()) {
        label->SetLodgingCharacter(Ref<LodgingCharacter>(this), gain);
    }
    const Ref<Object> breast = GetSpecialTransform(eCreatureSpecialPositionType::_Breast);
    ObjectPools::Instance()->SpawnEffect(kHearts, breast, breast->Position(), GetObject()->EulerAngles(), true, 1, true,
                                         true);
    if (Assets::FindBundle(BundleNames::Sfx)) {
        GameSoundManager::Instance()->PlaySFXUI(ResourceManager::LoadAudioClip(BundleNames::Sfx, kFavourSound));
    }
}

// A touch is answered once: a reply that comes again (the request was sent again while the first answer was on its
// way) finds nothing left to show.
void LodgingCharacter::HandlePakcetGiveFavorpoint(W2C_GIVE_FAVORPOINT& reply) {
    const GiveFavorPointResult& result = *reply.result;
    // A refused touch may be tried again.
    if (result.ErrorCode != 0) {
        _favourTouchPending = false;
        return;
    }
    if (!_clientPcInfo || result.TargetPCID != _clientPcInfo->PCId || !_favourTouchPending) return;
    _favourTouchPending = false;
    // A touch is worth one point, whatever the server counted.
    ShowFavourGain(1);
    lodging::DestroyObjectOf(_favorSelect);
}

void LodgingCharacter::HandlePakcetGift(W2C_GIFT& reply) {
    const GiftResult& result = *reply.result;
    if (result.ErrorCode != 0 || !_clientPcInfo || result.TargetPCID != _clientPcInfo->PCId) return;
    const WebGiveRewardInfo& reward = *result.RewardInfo;
    if (!reward.FavorRewardList.empty()) {
        const uint32_t hundredths =
            std::accumulate(reward.FavorRewardList.begin(), reward.FavorRewardList.end(), uint32_t{0},
                            [&](uint32_t sum, const Shared<GiveFavorPointRewardInfo>& favour) {
                                return favour->PCID == _clientPcInfo->PCId ? sum + favour->GiveFavorPoint : sum;
                            });
        ShowFavourGain(hundredths / kFavourHundredths);
    }
    if (!reward.PCSkinKeyList.empty()) {
        const DataManager& store = Common::Store();
        C2WPacket::Send_C2W_SET_SKIN(store.AccessToken, store.WID, result.TargetPCID, reward.PCSkinKeyList.front());
    }
}

void LodgingCharacter::HandlePakcetSetSkin(W2C_SET_SKIN& reply) {
    const SetSkinResult& result = *reply.result;
    if (result.ErrorCode != 0 || !_clientPcInfo || result.ApplyPCID != _clientPcInfo->PCId) return;
    if (_setSkinKey == result.ApplySkinKeyString) return;
    _setSkinKey = result.ApplySkinKeyString;
    StopRoutine("coAction");
    StopRoutine("RefreshSkin");
    StartRoutine(RefreshSkin(), "RefreshSkin");
}

Routine LodgingCharacter::RefreshSkin() {
    if (_characterPick) _characterPick->GetObject()->Destroy();
    _characterPick = nullptr;
    lodging::DestroyObjectOf(_favorSelect);
    for (const Ref<Object>& child : GetObject()->Children()) child->Destroy();
    _model = nullptr;
    Routine model = CoLoadModel();
    co_await model;
    if (!_model) co_return;
    FitModel();
    if (_collier2D) {
        _collier2D->Offset = {0, 0};
        _collier2D->Size = {bound.Size().x, kFootBarHeight};
    }
    MakeFloatingText();
    ShowFavorSelect();
    CreateAction();
}

}  // namespace corvane
