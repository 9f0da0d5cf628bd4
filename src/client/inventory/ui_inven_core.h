// One candidate core in a core-link list: the character's icon, grade, level, name and squad number, how strongly it
// would back the character that takes it (its core value, in percent and coloured by band), whether it already backs
// someone else (with that character's icon) and whether it is chosen.
#pragma once

#include <string>

#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/callback.h"
#include "platform/engine/core/component.h"

namespace corvane {

class Image;
class Label;
class Widget;
struct ClientPcInfo;
struct Table_PC;

class UIInvenCore : public Component {
public:
    static void Describe(Binder<UIInvenCore>& b);

    Ref<Image> _texPCIcon;
    Ref<Label> _lblName, _lblSquadNumber, _lblLevel;
    Ref<Image> _sprGrade;
    Ref<Object> _goSelect;
    Ref<Object> _goUsed;  // the mark of a core already linked to another character
    Ref<Image> _sprUsePcIcon;
    Ref<Label> _lblPersent;

    void OnCreate() override;
    void OnDestroy() override;

    void SetSquadInfo(Shared<ClientPcInfo> targetPcInfo, Shared<ClientPcInfo> pcInfo, Callback<> callbackSelect);
    bool IsOtherLink() const;
    bool GetUse() const { return IsOtherLink(); }
    int32_t GetLevel() const;
    int32_t GetRank() const;
    uint8_t GetSlotNumber() const { return _squadSlotNumber; }
    std::string GetName() const;
    uint64_t GetPCID() const;
    std::string GetTableIndex() const;
    // The last computed core value, as a fraction.
    float CoreValue() const { return _coreValue; }
    // Reads the squad number again after the squads changed, and redraws every widget of the view.
    void Notifiy();
    void OnSelectPC();
    void ToggleSelect();

private:
    void ShowSquadNumber();
    void CollectWidgets();

    Refs<Widget> _uiWidgets;
    bool _widgetsCollected = false;
    Callback<> _calbackSelect;
    Shared<ClientPcInfo> _pcInfo;
    Shared<ClientPcInfo> _targetPcInfo;
    Shared<Table_PC> _tablePC;
    int32_t _squadNumber = -1;
    uint8_t _squadSlotNumber = 0;
    float _coreValue = 0;
};

// The percentage text of a core value (a fraction): red below 41, yellow from 41 up to 81, green from 81.
std::string CorePercentText(float coreValue);

}  // namespace corvane
