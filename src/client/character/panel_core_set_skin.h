// The core skin picker: the skins that a permanent core may be shown in (the holder's default looks and the skins it
// owns, in its list's order), with the core's present look marked. It answers its opener with the marked skin and
// sends nothing itself; closing it by the back key gives no answer.
#pragma once

#include <vector>

#include "client/ui/panel_base.h"

namespace corvane {

class Image;
class ScrollView;
class Table;
struct ClientPcInfo;
struct PCEquipSlotInfo;
struct Table_CharSkin;

class UICoreSetSkin : public Component {
public:
    static void Describe(Binder<UICoreSetSkin>& b);

    Ref<Image> _sprSkinIcon;
    Ref<Object> _goSelect;

    void SetTableSkin(const Shared<Table_CharSkin>& skin, Callback<void(const Shared<Table_CharSkin>&)> select);
    void OnBtnSelect();
    void SetSelect(bool selected);
    const Shared<Table_CharSkin>& TableSkin() const { return _tableSkin; }

private:
    Callback<void(const Shared<Table_CharSkin>&)> _callbackSelect;
    Shared<Table_CharSkin> _tableSkin;
};

class Panel_CoreSetSkin : public Panel_Base {
public:
    static void Describe(Binder<Panel_CoreSetSkin>& b);
    static constexpr std::string_view kTemplate = "Panel_CoreSetSkin";

    Ref<ScrollView> _scrollView;
    Ref<Table> _table;

    void Start() override;
    void OnDestroy() override;
    void SetCoreSkinList(const Shared<ClientPcInfo>& target, const Shared<PCEquipSlotInfo>& core,
                         Callback<void(const Shared<Table_CharSkin>&)> answer);
    void SetSelectSkin(const Shared<Table_CharSkin>& skin);
    void OnBtnSelectSkin();
    const Shared<Table_CharSkin>& SelectedSkin() const { return _SelectSkin; }

private:
    Callback<void(const Shared<Table_CharSkin>&)> _callbackSelect;
    Shared<ClientPcInfo> _SelectPCInfo;
    std::vector<Ref<UICoreSetSkin>> coreSetSkinList;
    Shared<Table_CharSkin> _SelectSkin;
};

}  // namespace corvane
