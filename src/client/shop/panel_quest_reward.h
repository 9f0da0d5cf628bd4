// One reward icon with its count, as a quest's row lists what it pays and as the reward popup lists what was gained.
#pragma once

#include <string>

#include "client/tables/model/enums.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Image;
class Label;
struct Table_ItemConsumable;
struct Table_ItemEquip;

class UIQuestReward : public Component {
public:
    static void Describe(Binder<UIQuestReward>& b);
    // The small icon of a quest's row, and the larger one of the reward popup.
    static constexpr std::string_view kTemplate = "UIQuestReward";
    static constexpr std::string_view kCompleteTemplate = "UIQuestCompleteReward";

    Ref<Image> _sprRewardIcon;
    Ref<Label> _lblRewardCount;
    Ref<Object> _goCharacter;  // the crew mark, where the template has one

    void SetQuestRewardInfo(CURRENCY_TYPE type, uint32_t count);
    void SetQuestRewardInfoExp(uint32_t count);
    void SetQuestRewardInfo(const Shared<Table_ItemConsumable>& row, int32_t count);
    void SetQuestRewardInfo(const Shared<Table_ItemEquip>& row, int32_t count);
    void SetQuestRewardInfo(const std::string& sprite, int count, bool isPC);

    void SetCallbackDragStart(Callback<> callback) { _callbackDragStart = std::move(callback); }
    void SetCallbackDragEnd(Callback<> callback) { _callbackDragEnd = std::move(callback); }
    void DragStartAction();
    void DragEndAction();

private:
    void ShowCount(const std::string& count);

    Callback<> _callbackDragStart;
    Callback<> _callbackDragEnd;
};

}  // namespace corvane
