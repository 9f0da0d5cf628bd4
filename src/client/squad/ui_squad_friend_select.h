// The friend support squads. UISquadFriendSelect is the friend cell of the sortie row: the chosen friend's master
// icon, squad number and power, opening the friend support setting through its select callback and clearing the
// friend through its remove callback. UISupportSquad is one row of the support-squad chooser of the profile: an own
// squad, or a friend's with his level, nickname and the time left on its use lock.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "client/squad/squad_cell_view.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Image;
class Label;
struct FriendInfo;
struct SquadInfo;

class UISquadFriendSelect : public SquadCellView {
public:
    void Start() override;
    void OnBtnLock() override;
};

class UISupportSquad : public Component {
public:
    static void Describe(Binder<UISupportSquad>& b);

    Ref<Label> _lblPower;
    Ref<Label> _lblSquadOrder;
    std::vector<Ref<Image>> _listTexIcon;
    std::vector<Ref<Label>> _listLblLevel;
    std::vector<Ref<Image>> _listRankIcon;
    Ref<Object> _goLblSelected;
    Ref<Object> _goSelect;
    Ref<Label> _lblUseTime;

    void OnCreate() override;
    void Start() override;

    void SetSupportSquadInfo(Shared<SquadInfo> squad, int32_t number, Callback<> callback);
    void SetSupprotSquadInfoFriend(Shared<FriendInfo> friendInfo, int32_t number, Callback<> callback);
    void SetLock(bool lock) { _lock = lock; }
    const Shared<SquadInfo>& GetSquadInfo() const { return _squadInfo; }
    const Shared<FriendInfo>& GetFriendInfo() const { return _friendInfo; }
    void OnBtnSelect();
    void SetSupportSelect(bool select);

private:
    void ShowOwnSquad();
    void ShowFriendSquad();
    Routine CoUseTime();

    int32_t _squadIndex = -1;
    Shared<SquadInfo> _squadInfo;
    bool _lock = false;
    Shared<FriendInfo> _friendInfo;
    Callback<> callbackSelect;
};

}  // namespace corvane
