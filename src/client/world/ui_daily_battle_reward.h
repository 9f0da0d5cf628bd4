// One reward cell of a daily stage: a resource, a character or an item, with its count. Items and characters carry
// a press-and-hold description.
#pragma once

#include <string_view>

#include "platform/base/shared.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Image;
class Label;
class Picture;
struct ItemRow;
struct Table_PC;

class UIDailyBattleReward : public Component {
public:
    static void Describe(Binder<UIDailyBattleReward>& b);
    static constexpr std::string_view kTemplate = "UIDailyBattleReward";

    Ref<Image> _sprIcon;
    Ref<Picture> _texIcon;
    Ref<Label> _lblCount;

    void SetDailyBattleRewardResource(std::string_view sprite, int count);
    void SetDailyBattleRewardItem(const ItemRow& item, int count);
    void SetDailyBattleRewardPc(const Table_PC& pc, int count);

private:
    void SetCount(int count);
    void ShowSprite(std::string_view sprite);
};

}  // namespace corvane
