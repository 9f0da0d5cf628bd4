// The repair dialogs: the repair of a damaged or wrecked character in a free slot, the same finished at once with a
// fast-repair item, and finishing a repair under way. Each shows the server's figures as the tables give them, checks
// that the player can pay, sends one request and closes on the reply.
#pragma once

#include <array>

#include "client/app/event_bus.h"
#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"
#include "platform/base/shared.h"

namespace corvane {

class Label;
struct ClientPcInfo;
struct PCRestoreSlotInfo;

// What the three dialogs share: the character, its slot, the owned amounts and the resource refresh.
class RepairDialog : public Panel_Base, public CVEventSystem::Listener {
public:
    Ref<Label> _lblMessage;
    Ref<Label> _lblMetal, _lblNutrient, _lblPower;
    Shared<ClientPcInfo> _pc;
    Shared<PCRestoreSlotInfo> _pcRestore;

    void Start() override;
    void OnDestroy() override;
    void OnEvent(CVEventSystem::Msg::Base& msg) override;
    virtual void Refresh() = 0;

protected:
    // Each need in white, or red when it is 0 or more and above what the player holds; the owned amounts after "/ ".
    void ShowNeeds(const std::array<Ref<Label>, 3>& labels, const std::array<int32_t, 3>& needs);
    void ShowOwned();
    bool Covers(const std::array<int32_t, 3>& needs) const;
    // The shortage box, on this dialog or, when it closes first, on the screen below.
    void ShowShortage(const std::array<int32_t, 3>& needs, bool onScreenBelow);
    void ShowFastItem(const Ref<Label>& item, const Ref<Label>& amount);
};

class Panel_MessageBox_Recovery : public RepairDialog {
public:
    static void Describe(Binder<Panel_MessageBox_Recovery>& b);
    static constexpr std::string_view kTemplate = "Panel_MessageBox_Recovery";

    Ref<Label> _lblRequireMetal, _lblRequireNutrient, _lblRequirePower;
    Ref<Label> _lblTime;
    int32_t metalNeed = 0, powerNeed = 0, nutrientNeed = 0;

    void SetRecoveryData(Shared<ClientPcInfo> pc);
    void Refresh() override;
    void Start() override;
    void OnBtnRecoveryOk();
    void OnBtnRecoveryNonStop();
    void HandlePakcetUnitRestoreAdd(W2C_PCRESTORE_ADD& reply);
    void HandlePakcetUnitRestoreUseItem(W2C_PCRESTORE_USEITEM& reply);

private:
    void CloseWithNoSlot();
};

class Panel_MessageBox_RecoveryNonStop : public RepairDialog {
public:
    static void Describe(Binder<Panel_MessageBox_RecoveryNonStop>& b);
    static constexpr std::string_view kTemplate = "Panel_MessageBox_RecoveryNonStop";

    Ref<Label> _lblRecoveryMetal, _lblRecoveryNut, _lblRecoveryPower;
    Ref<Label> _lblFastMetal, _lblFastNut, _lblFastPower;
    Ref<Label> _lblFastItem, _lblFastItemAmount;
    std::array<int32_t, 3> _total{};

    void SetRecoveryData(Shared<PCRestoreSlotInfo> slot, Shared<ClientPcInfo> pc);
    void Refresh() override;
    void Start() override;
    void OnDestroy() override;
    void OnBtnRecoveryOk();
    void HandlePakcetUnitRestoreAdd(W2C_PCRESTORE_ADD& reply);
    void HandlePakcetUnitRestoreUseItem(W2C_PCRESTORE_USEITEM& reply);
    // Whether the kept slot must first take the character: not once it holds it (a fast repair refused before).
    bool NeedsSlot() const;

private:
    void SendUseItem();
};

class Panel_MessageBox_RecoverySpeed : public RepairDialog {
public:
    static void Describe(Binder<Panel_MessageBox_RecoverySpeed>& b);
    static constexpr std::string_view kTemplate = "Panel_MessageBox_RecoverySpeed";

    Ref<Label> _lblRequireMetal, _lblRequireNutrient, _lblRequirePower;
    Ref<Label> _lblTime;
    Ref<Label> _lblFastItem, _lblFastItemAmount;
    Ref<Label> _lblConfirm;
    std::array<int32_t, 3> _need{};

    void SetRecoveryData(Shared<PCRestoreSlotInfo> slot, Shared<ClientPcInfo> pc);
    void Refresh() override;
    void Start() override;
    void InvokeRecoveryLeftTime();
    void OnBtnRecoveryOk();
    void HandlePakcetUnitRestoreCheckSuccess(W2C_PCRESTORE_CHECKSUCCESS& reply);
    void HandlePakcetUnitRestoreUseItem(W2C_PCRESTORE_USEITEM& reply);
};

}  // namespace corvane
