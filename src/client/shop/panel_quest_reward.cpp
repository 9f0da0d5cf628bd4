/*
 * Draws one reward as an icon and a count. The setters differ in where the icon comes from, a
 * currency, the account experience, a table row or a sprite name, and share ShowCount for the
 * text. The drag actions forward to whatever callbacks the owner has set.
 */
#include "client/shop/panel_quest_reward.h"

#include "client/rules/common.h"
#include "client/tables/model/const.h"
#include "client/tables/model/item_rows.h"
#include "platform/engine/core/binder.h"
#include "platform/widgets/controls/image.h"
#include "platform/widgets/controls/label.h"

namespace corvane {

REGISTER_COMPONENT(UIQuestReward);

void UIQuestReward::Describe(Binder<UIQuestReward>& b) {
    b.FIELD(_sprRewardIcon).FIELD(_lblRewardCount).OPTIONAL(_goCharacter);
    b.METHOD(DragStartAction).METHOD(DragEndAction);
}

// Also hides the crew mark, so a view filled again does not keep it from an earlier character.
void UIQuestReward::ShowCount(const std::string& count) {
    _lblRewardCount->SetPlainText("x " + count);
    if (_goCharacter) _goCharacter->SetActive(false);
}

void UIQuestReward::SetQuestRewardInfo(CURRENCY_TYPE type, uint32_t count) {
    // A currency without a case keeps the icon already shown, while its count is still written.
    switch (type) {
        case CURRENCY_TYPE::METAL: Common::ShowSprite(*_sprRewardIcon, Const::METAL_RESOURCE_NAME); break;
        case CURRENCY_TYPE::NUTRIENT: Common::ShowSprite(*_sprRewardIcon, Const::NUTRIENT_RESOURCE_NAME); break;
        case CURRENCY_TYPE::POWER: Common::ShowSprite(*_sprRewardIcon, Const::POWER_RESOURCE_NAME); break;
        case CURRENCY_TYPE::CASH: Common::ShowSprite(*_sprRewardIcon, Const::CASH_REWARD_ICON_NAME); break;
        default: break;
    }
    ShowCount(std::to_string(count));
}

void UIQuestReward::SetQuestRewardInfoExp(uint32_t count) {
    Common::ShowSprite(*_sprRewardIcon, Const::ACCOUNT_EXP_IMG_NAME);
    ShowCount(std::to_string(count));
}

void UIQuestReward::SetQuestRewardInfo(const Shared<Table_ItemConsumable>& row, int32_t count) {
    // Without a row nothing changes: the former icon, count and tooltip stay.
    if (!row) return;
    Common::ShowSprite(*_sprRewardIcon, row->ImgName);
    // The two table row setters format the count with ConvertCommaNumber; the others write plain
    // digits.
    ShowCount(Common::ConvertCommaNumber(count));
    Common::AddTooltip(*_sprRewardIcon->GetObject(), row);
}

void UIQuestReward::SetQuestRewardInfo(const Shared<Table_ItemEquip>& row, int32_t count) {
    if (!row) return;
    Common::ShowSprite(*_sprRewardIcon, row->ImgName);
    ShowCount(Common::ConvertCommaNumber(count));
    Common::AddTooltip(*_sprRewardIcon->GetObject(), row);
}

void UIQuestReward::SetQuestRewardInfo(const std::string& sprite, int count, bool isPC) {
    Common::ShowSprite(*_sprRewardIcon, sprite);
    ShowCount(std::to_string(count));
    // This has to follow ShowCount, which has just switched the mark off; in the other order a
    // character would lose it.
    if (_goCharacter) _goCharacter->SetActive(isPC);
}

void UIQuestReward::DragStartAction() {
    // The callback is optional, so a drag on a view without one does nothing.
    if (_callbackDragStart) _callbackDragStart();
}

void UIQuestReward::DragEndAction() {
    if (_callbackDragEnd) _callbackDragEnd();
}

}  // namespace corvane
