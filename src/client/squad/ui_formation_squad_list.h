// One row of the squad list in the squad editor: a squad number with its members (packed, empty cells leaving no
// gap), power and required resources, or the lock of a number the account does not own; while the squad is out
// exploring, a strip with the stage, a countdown and the button that collects the haul.
#pragma once

#include <cstdint>
#include <vector>

#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class CharTypeGo;
class Image;
class InvenCoreView;
class Label;
struct ExplorationInfo;
struct SquadInfo;

class UIFormationSquadList : public Component {
public:
    static void Describe(Binder<UIFormationSquadList>& b);

    Ref<Label> _lblSquadNum, _lblSquadPower, _lblSquadResourceMetal, _lblSquadResourceNut, _lblSquadResourcePower;
    Ref<Object> _goLock, _goSqaudSlot, _goSelect;
    std::vector<Ref<Object>> _listGoPc;
    std::vector<Ref<Label>> _listLblLv;
    std::vector<Ref<Image>> _listSprPCIcon;
    std::vector<Ref<Image>> _listSprGrade;
    // Per member place, its class marks.
    std::vector<Ref<CharTypeGo>> _listGoType;
    std::vector<Ref<InvenCoreView>> _listInvenCoreView;
    // The exploration strip: its root, stage number, time left and the two looks of the collect button.
    Ref<Object> _goExplorationRoot;
    Ref<Label> _lblStageNumber, _lblRemainTime;
    Ref<Object> _goCollectEnabled, _goCollectDisabled;

    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    void SetSquadInfo(Shared<SquadInfo> squad, int32_t squadIndex);
    void SetCallbackSelect(Callback<> callback) { callbackSelect = std::move(callback); }
    void SetCallbackLock(Callback<> callback) { callbackLock = std::move(callback); }
    const Shared<SquadInfo>& GetSquadInfo() const { return _squadInfo; }
    void SetSelect(bool select);

    void OnBtnSelect();
    void OnBtnLock();
    void OnBtnExplorComplete();
    void OnBtnExplorCancel();

    void HandlePakcetExplorationEnter(const W2C_EXPLORATION_ENTER& reply);
    void HandlePakcetExplorationIngInfo(const W2C_EXPLORATION_INGINFO& reply);
    void HandlePakcetExplorationReward(const W2C_EXPLORATION_REWARD& reply);
    void HandlePakcetExplorationCancel(const W2C_EXPLORATION_CANCEL& reply);

private:
    void RefreshSqaudInfo();
    void RefreshExplorationInfo();
    Routine CoExplorTime();

    Shared<ExplorationInfo> _explorInfo;
    RoutineHandle _coExplorTime;
    int32_t _squadIndex = -1;
    bool _selected = false;
    Shared<SquadInfo> _squadInfo;
    Callback<> callbackSelect;
    Callback<> callbackLock;
};

}  // namespace corvane
