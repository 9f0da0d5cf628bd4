/*
 * Fills one reward cell, which draws its picture through one of two widgets: a sprite for
 * resources and items, a texture for characters. Each setter turns its own widget on and the other
 * off before it writes the count, so a cell can be filled again with another kind of reward.
 */
#include "client/world/ui_daily_battle_reward.h"

#include "client/resources/resource_manager.h"
#include "client/tables/model/item_rows.h"
#include "client/tables/model/rows.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIDailyBattleReward);

void UIDailyBattleReward::Describe(Binder<UIDailyBattleReward>& b) {
    b.FIELD(_sprIcon).FIELD(_texIcon).FIELD(_lblCount);
}

void UIDailyBattleReward::SetDailyBattleRewardResource(std::string_view sprite, int count) {
    ShowSprite(sprite);
    SetCount(count);
}

void UIDailyBattleReward::SetDailyBattleRewardItem(const ItemRow& item, int count) {
    ShowSprite(item.ImgName);
    SetCount(count);
}

void UIDailyBattleReward::SetDailyBattleRewardPc(const Table_PC& pc, int count) {
    _sprIcon->GetObject()->SetActive(false);
    _texIcon->GetObject()->SetActive(true);
    _texIcon->Art = ResourceManager::LoadOptionalTexture(BundleNames::PcInvenIcon, pc.PCInvenIconID);
    SetCount(count);
}

void UIDailyBattleReward::ShowSprite(std::string_view sprite) {
    _texIcon->GetObject()->SetActive(false);
    _sprIcon->GetObject()->SetActive(true);
    // An empty name skips the lookup and clears the art, so a refilled cell does not keep its
    // former picture.
    _sprIcon->Art = sprite.empty() ? nullptr : Assets::Find<Sprite>(sprite);
}

void UIDailyBattleReward::SetCount(int count) {
    // A count of 0 hides the label, although its text is still set to "x 0".
    _lblCount->GetObject()->SetActive(count != 0);
    _lblCount->SetText("x " + std::to_string(count));
}

}  // namespace corvane
