// The friend support setting: the friends who lend a support squad, one row each, the details of the row tapped,
// and the hand-over of the chosen friend to the sortie screen.
#pragma once

#include <vector>

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Image;
class Label;
class Picture;
class ScrollView;
class Table;
class UISquadSelectSlot;
struct FriendInfo;

class Panel_SupportSquadSetting : public Panel_Base {
public:
    static void Describe(Binder<Panel_SupportSquadSetting>& b);
    static constexpr std::string_view kTemplate = "Panel_SupportSquadSetting";

    Ref<ScrollView> _scrollview;
    Ref<Table> _table;
    Ref<Object> _golblNoFriend;
    Ref<Object> _goSelect;
    // Stands where the chosen squad shows until a row is tapped.
    Ref<Object> _goSelectHint;
    Ref<Label> _lblSelectName;
    Ref<Label> _lblBattlePower;
    std::vector<Ref<Object>> _goSlot;
    std::vector<Ref<Image>> _texSlotIcon;
    Ref<Image> _sprMasterPC;
    Ref<Label> _lblFriendName;
    Ref<UISquadSelectSlot> _selectSupport;
    Records<FriendInfo> _listFriend;
    bool _friedSquad = false;
    Callback<void(Shared<FriendInfo>)> callbackSelect;

    void SetFriend(Callback<void(Shared<FriendInfo>)> callback);
    void Start() override;
    void OnDestroy() override;
    void OnBtnOK();
    void PacketHandleFriendList(W2C_FRIEND_LIST& reply);

private:
    bool OnRowSelect(const Ref<UISquadSelectSlot>& row);
};

}  // namespace corvane
