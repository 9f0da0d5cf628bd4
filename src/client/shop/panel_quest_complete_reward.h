// What a reward granted: the three resources, and a line of icons for the account experience, cash, characters,
// items and inventory extensions, repeats of one icon counted together. The quest screen and the character book open
// it after a reward reply.
#pragma once

#include <vector>

#include "client/inventory/item_view_info.h"
#include "client/ui/panel_base.h"

namespace corvane {

class Image;
class Label;
class Grid;
struct WebGiveRewardInfo;

// One icon of a reward with its count.
class UIQuestReward : public Component {
public:
    static void Describe(Binder<UIQuestReward>& b);
    static constexpr std::string_view kTemplate = "UIQuestCompleteReward";

    Ref<Image> _sprIcon;
    Ref<Label> _lblCount;
    Ref<Object> _goCharacter;

    void SetQuestRewardInfo(const std::string& sprite, int count, bool isPC);
};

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
