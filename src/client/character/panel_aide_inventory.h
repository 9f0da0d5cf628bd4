// The lobby-character picker: the crew who may stand in the lobby (one of each kind, the best, leaving out the one
// standing there now), with the shared filters and eleven sort keys. A tap opens the confirm screen, whose OK makes
// that crew member the lobby character; the list closes once the server has agreed.
#pragma once

#include "client/ui/panel_base.h"
#include "client/webapi/replies_fwd.h"

namespace corvane {

class Label;
class UIReuseGrid;
struct ClientPcInfo;

class Panel_AideInventory : public Panel_Base {
public:
    static void Describe(Binder<Panel_AideInventory>& b);
    static constexpr std::string_view kTemplate = "Panel_AideInventory";

    Ref<UIReuseGrid> _reUseGrid;
    Ref<Object> _goSortPanel;
    Ref<Label> _lblSort;
    Ref<Object> _goOrderChange;

    Panel_AideInventory();

    void OnSortLevel(const Ref<Object>& label) { Sort(0, label); }
    void OnSortGrade(const Ref<Object>& label) { Sort(1, label); }
    void OnSortFavor(const Ref<Object>& label) { Sort(2, label); }
    void OnSortHp(const Ref<Object>& label) { Sort(3, label); }
    void OnSortAtt(const Ref<Object>& label) { Sort(4, label); }
    void OnSortDef(const Ref<Object>& label) { Sort(5, label); }
    void OnSortApply(const Ref<Object>& label) { Sort(6, label); }
    void OnSortEvade(const Ref<Object>& label) { Sort(7, label); }
    void OnSortCri(const Ref<Object>& label) { Sort(8, label); }
    void OnSortActivePoint(const Ref<Object>& label) { Sort(9, label); }
    void OnSortGetTime(const Ref<Object>& label) { Sort(10, label); }
    void OnBtnSortOpen();
    void OnBtnSortClose();
    void OnBtnSortOrder();

    void Start() override;
    void OnDestroy() override;
    void OnEscBack(Callback<> closed) override;
    void OnBack() override;
    void ToogleChange() override;

    void PacketHandlerSetMasterPc(W2C_SET_MASTER_PC& reply);

    const Records<ClientPcInfo>& Listed() const { return _listPc; }

private:
    void ApplySort(int index);
    void Sort(int index, const Ref<Object>& label);
    void OnSelect(const Shared<ClientPcInfo>& pc);
    void SaveToggle();

    Records<ClientPcInfo> _listPc;
};

}  // namespace corvane
