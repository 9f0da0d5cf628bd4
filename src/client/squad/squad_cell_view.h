// The look that the cells of the sortie row share, a chosen squad's or the friend's: the leader's or master's icon,
// the order and squad numbers, the power, and the empty, chosen, locked, exploring and repair marks. A cell answers
// its screen through its select and remove callbacks and follows the repair replies to keep its marks current.
#pragma once

#include <cstdint>
#include <functional>

#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Image;
class Label;
struct FriendInfo;
struct SquadInfo;

class SquadCellView : public Component {
public:
    static void Describe(Binder<SquadCellView>& b);

    // True when the owner took the squad; the cell then shows (or, as an entry, flips) its selection mark.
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
    void OnDestroy() override;

    void SetFriendSquadInfo(Shared<FriendInfo> friendInfo);
    void SetSquadIndex(int32_t number);
    void CallBackSelect(SquadDelegate callback) { _calbackSelect = std::move(callback); }
    void CallBackRemove(std::function<void()> callback) { _callbackRemove = std::move(callback); }

    const Shared<SquadInfo>& GetSquadInfo() const { return _squadInfo; }
    uint8_t GetSquadIndex() const;
    const Shared<FriendInfo>& GetFriendInfo() const { return _friendInfo; }
    int32_t GetUse() const { return _squadNumber; }
    bool IsSelect() const;
    void SetUnLock();

    virtual void OnSelectPC();
    void OnRemoveSelectPC();
    virtual void OnBtnLock() = 0;
    void OnHave() {}

    void HandlePakcetUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply);
    void HandlePakcetUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply);

protected:
    // Registers the repair replies; each cell does it when it starts.
    void FollowRepairs();
    void RefreshRepairMarks();

    SquadDelegate _calbackSelect;
    std::function<void()> _callbackRemove;
    Shared<SquadInfo> _squadInfo;
    Shared<FriendInfo> _friendInfo;
    int32_t _squadNumber = 0;
    int32_t _squadOrder = 0;
    bool _IsRecoveryIng = false;
};

}  // namespace corvane
