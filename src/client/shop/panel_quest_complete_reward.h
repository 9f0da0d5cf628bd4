// What a reward granted: the three resources, and a line of icons for the account experience, cash, characters,
// items and inventory extensions, repeats of one icon counted together. The quest screen and the character book open
// it after a reward reply.
#pragma once

#include <vector>

#include "client/inventory/item_view_info.h"
#include "client/shop/panel_quest_reward.h"
#include "client/ui/panel_base.h"

namespace corvane {

class Label;
class Grid;
struct ItemInfo;
struct WebGiveRewardInfo;

// The line of a reward list for an item that a reward message brought: its row's icon and the amount.
ItemViewInfo RewardLineOf(const ItemInfo& item, int amount);

class Panel_QuestCompleteReward : public Panel_Base {
public:
    static void Describe(Binder<Panel_QuestCompleteReward>& b);
    static constexpr std::string_view kTemplate = "Panel_QuestCompleteReward";

    Ref<Label> _lblMetal;
    Ref<Label> _lblNutrient;
    Ref<Label> _lblPower;
    Ref<Grid> _tableEtc;
    Ref<Object> _goNoEtc;

    const std::vector<ItemViewInfo>& Lines() const { return _itemList; }

    void Start() override;
    // Lines the opener collected: one of the same icon grows by the count.
    void AddItem(const ItemViewInfo& line);
    // A line of the reward: one of the same icon grows by one, a new one takes the count (at least one).
    void AddList(const std::string& name, int count, bool isPC);
    void SetReward(const WebGiveRewardInfo& reward);
    void ViewList();

private:
    std::vector<ItemViewInfo> _itemList;
};

}  // namespace corvane
