// The squad widgets of the screens that send squads out. UISquadSelect is a chosen-squad cell of the sortie row
// (the look of every sortie cell, with the leader's icon and the squad's power), or in its second placement a
// selectable squad entry; UISquadSelectSlot is a squad row of the sortie, exploration and friend-support lists (up to
// five members with their damage marks, power, number, exploring stage, and a friend's nickname with the 24-hour use
// lock). Neither sends a request: they follow the repair replies to keep their marks current and answer their
// screens through callbacks.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "client/rules/model/friend_squad_lock.h"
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

class UISquadSelectSlot;

class UISquadSelect : public SquadCellView {
public:
    enum class SQUADPOS : int32_t { SQUADIN = 0, SQUADOUT = 1 };

    void Start() override;

    void SetSquadUIPos(SQUADPOS pos) { _eSquadPos = pos; }
    void SetSquadInfo(const Ref<UISquadSelect>& source, Shared<SquadInfo> squad, int32_t order);
    void SetSquadInfoSlot(const Ref<UISquadSelectSlot>& source, Shared<SquadInfo> squad, int32_t order);

    void OnSelectPC() override;
    void OnBtnLock() override;

private:
    void Fill(Shared<SquadInfo> squad, int32_t order);

    SQUADPOS _eSquadPos = SQUADPOS::SQUADIN;
    Ref<UISquadSelect> _SquadSelect;
    Ref<UISquadSelectSlot> _SquadSelectSlot;
};

class UISquadSelectSlot : public Component {
public:
    static void Describe(Binder<UISquadSelectSlot>& b);

    using SquadDelegate = std::function<bool()>;

    Ref<Label> _lblSquadNumber;
    Ref<Label> _lblSquadPower;
    Ref<Object> _goSelect;
    std::vector<Ref<Object>> _goSquadSlot;
    std::vector<Ref<Object>> _goSquadSlotNeedRecovery;
    std::vector<Ref<Object>> _goSquadSlotRecoverying;
    std::vector<Ref<Object>> _goSquadSlotDestroyed;
    Ref<Object> _goExplo;
    Ref<Label> _lblExplorStage;
    Ref<Object> _goLock;
    Ref<Object> _goSquadTab;
    std::vector<Ref<Image>> _sprPcIcon;
    std::vector<Ref<Label>> _lblLevel;
    std::vector<Ref<Image>> _sprGrade;
    Ref<Object> _goEditSquad;
    Ref<Object> _goFriendLock;
    Ref<Label> _lblFriendSquadName;
    Ref<Label> _lblFriendUseTime;

    void OnCreate() override;
    void Start() override;
    void OnDestroy() override;

    void SetSquadInfo(Shared<SquadInfo> squad);
    void SetSquadInfoFriend(Shared<FriendInfo> friendInfo);
    void SetSquadIndex(int32_t number);
    void CallBackSelect(SquadDelegate callback) { _calbackSelect = std::move(callback); }
    void CallBackRemove(std::function<void()> callback) { _callbackRemove = std::move(callback); }
    void SetcallbackEdit(std::function<void()> callback) { _callbackEdit = std::move(callback); }
    void SetcallbackLock(std::function<void()> callback) { _callbackLock = std::move(callback); }

    const Shared<SquadInfo>& GetSquadInfo() const { return _squadInfo; }
    const Shared<FriendInfo>& GetFriendInfo() const { return _friendSquadInfo; }
    bool IsFinding() const;
    void ShowFinding();
    const Ref<Object>& GoSelect() const { return _goSelect; }

    void OnSelectPC();
    void OnRemoveSelectPC();
    void OnBtnEdit();
    void OnBtnLock();
    // The friend's use lock: 24 hours from its last use, with a countdown once a second.
    void SetFriendUseTime();

    void HandlePakcetUnitRestoreCheckSuccess(const W2C_PCRESTORE_CHECKSUCCESS& reply);
    void HandlePakcetUnitRestoreUseItem(const W2C_PCRESTORE_USEITEM& reply);
    void HandlePakcetUnitRestoreAdd(const W2C_PCRESTORE_ADD& reply);
    void RemoveRecoverySpr(uint64_t pcId);
    void AddRecoveryingSpr(uint64_t pcId);

private:
    Routine CoFriendUseTime();
    void HideMembers();
    // The member cell of the character: its place among the filled cells.
    int MemberEntry(uint64_t pcId) const;
    void ShowRepairMark(int entry, bool repairing);

    Shared<SquadInfo> _squadInfo;
    Shared<FriendInfo> _friendSquadInfo;
    SquadDelegate _calbackSelect;
    std::function<void()> _callbackRemove, _callbackEdit, _callbackLock;
    int32_t _squadNumber = 0, _squadOrder = 0;
    bool _IsRecoveryIng = false;
    bool _IsNeedRecovery = false;
};

}  // namespace corvane
