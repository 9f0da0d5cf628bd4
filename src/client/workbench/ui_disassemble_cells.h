// The disassembly tab's two cells: a unit (`UIDisassemblePC`) and a piece of equipment (`UIDisassembleItem`). The tab
// shows each in its empty form, the "add" cell at the end of its list that opens the picker; filled, a cell shows
// its unit or piece and runs its action when tapped.
#pragma once

#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Image;
class Label;
struct ClientPcInfo;
struct ItemInfo;
struct Table_PC;

class UIDisassemblePC : public Component {
public:
    static void Describe(Binder<UIDisassemblePC>& b);

    Ref<Label> _lblSquadNumber, _lblPCName, _lblLevel;
    Ref<Image> _sprGrade, _texPCIcon;
    Ref<Object> _goPCInfo;
    Callback<void(bool)> callbackClick;

    void OnDestroy() override { callbackClick = nullptr; }
    // The add cell: the action runs with false when tapped.
    UIDisassemblePC* SetEmpty(Callback<void(bool)> action);
    void SetUnitEnchantInfo(Shared<ClientPcInfo> pc, Callback<void(bool)> action);
    const Shared<ClientPcInfo>& GetPcInfo() const { return _pcInfo; }
    void OnBtnDisassembleClick();

private:
    Shared<ClientPcInfo> _pcInfo;
    Shared<Table_PC> _tablePc;
};

class UIDisassembleItem : public Component {
public:
    static void Describe(Binder<UIDisassembleItem>& b);

    Ref<Image> _sprIcon;
    Ref<Object> _goItem, _goEmtpy;
    Ref<Label> _lblName;
    Callback<> callbackSelect;

    void OnDestroy() override { callbackSelect = nullptr; }
    void SetEmpty(Callback<> action);
    void SetMatrial(Shared<ItemInfo> item, Callback<> action);
    void OnBtnMaterialSelect();
    int32_t Grade() const { return _grade; }
    const Shared<ItemInfo>& GetItemInfo() const { return _itemInfo; }

private:
    int32_t _grade = 0;
    Shared<ItemInfo> _itemInfo;
};

}  // namespace corvane
