// The friend support squads. UISquadFriendSelect is the friend cell of the sortie row: the chosen friend's master
// icon, squad number and power, opening the friend support setting through its select callback and clearing the
// friend through its remove callback. UISupportSquad is one row of the support-squad chooser of the profile: an own
// squad, or a friend's with his level, nickname and the time left on its use lock.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Image;
class Label;
class UISquadSelect;
struct FriendInfo;
struct SquadInfo;

class UISquadFriendSelect : public Component {
public:
    static void Describe(Binder<UISquadFriendSelect>& b);

    using SquadDelegate = std::function<bool()>;

    Ref<Image> _texPCIcon;
    Ref<Label> _lblSelectSquadNumber;
    Ref<Label> _lblAttack;
    Ref<Label> _lblSquadNumber;
    Ref<Object> _goEmpty;
    Ref<Object> _goSelect;
    Ref<Object> _goLock;
    Ref<Object> _goExplo;
    Ref<Object> _goNeedRecovery;
    Ref<Object> _goRecoveryIng;
    Ref<Object> _goWrapper;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    void SetFriendSquadInfo(Shared<FriendInfo> friendInfo);
    void SetSquadInfo(const Ref<UISquadSelect>& cell, Shared<SquadInfo> squad, int32_t order);
    void SetSquadIndex(int32_t number);
    void CallBackSelect(SquadDelegate callback) { _calbackSelect = std::move(callback); }
    void CallBackRemove(std::function<void()> callback) { _callbackRemove = std::move(callback); }

    const Shared<FriendInfo>& GetFriendInfo() const { return _friendInfo; }
    const Shared<SquadInfo>& GetSquadInfo() const { return _squadInfo; }
    uint8_t GetSquadIndex() const;
    int32_t GetUse() const { return _squadNumber; }
    bool IsSelect() const;
    void SetUnLock();

    void OnSelectPC();
    void OnRemoveSelectPC();
    void OnBtnLock();
    void OnHave() {}

    void HandlePakcetUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply);
    void HandlePakcetUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply);

private:
    void RefreshRepairMarks();

    SquadDelegate _calbackSelect;
    std::function<void()> _callbackRemove;
    Shared<SquadInfo> _squadInfo;
    int32_t _squadNumber = 0;
    int32_t _squadOrder = 0;
    bool _IsRecoveryIng = false;
    Ref<UISquadSelect> _SquadSelect;
    Shared<FriendInfo> _friendInfo;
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
