// A squad row for an exploration screen: the leader's icon, the squad's number and average level, and the marks of
// what keeps it home (locked, out already, too low, too few, under repair, wrecked). The dispatch screen builds its
// rows from the sortie's squad row instead; this one is there for a screen that wants the marks.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/base/shared.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Button;
class Image;
class Label;
struct SquadInfo;

class UIResourceResearch : public Component {
public:
    static void Describe(Binder<UIResourceResearch>& b);
    static constexpr std::string_view kTemplate = "UIResourceResearch";

    using SquadDelegate = std::function<bool()>;

    Ref<Image> _texPCIcon;
    Ref<Label> _lblSelectSquadNumber;
    Ref<Label> _lblAttack;
    Ref<Label> _lblSquadNumber;
    Ref<Object> _goEmpty, _goSelect, _goLock, _goSelected, _goFinding, _goLevelLack, _goPersonLack, _goRestoreing,
        _goDie;
    Ref<Button> _boxCollider;
    SquadDelegate _calbackSelect;
    std::function<void()> _callbackRemove;
    Shared<SquadInfo> _squadInfo;
    int32_t _squadNumber = 0;
    int32_t _squadOrder = 0;
    int32_t _averageLevel = 0;

    void OnDestroy() override;

    void SetSquadIndex(int32_t number);
    void SetSquadInfo(Shared<SquadInfo> squad, int32_t selectSquadNumber);
    int32_t GetAverageLevel() const { return _averageLevel; }
    int32_t GetPersonCount() const;
    uint8_t GetSquadIndex() const;
    const Shared<SquadInfo>& GetSquadInfo() const { return _squadInfo; }
    int32_t GetUse() const { return _squadNumber; }
    void CallBackSelect(SquadDelegate callback) { _calbackSelect = std::move(callback); }
    void CallBackRemove(std::function<void()> callback) { _callbackRemove = std::move(callback); }

    void OnSelectPC();
    void OnRemoveSelectPC();
    void SetSelected(bool selected);
    bool IsSelect() const;
    void LockActive(bool locked);
    // The marks of what keeps the squad home; the screen that fills the row shows those that apply.
    void ShowLevelLack() { _goLevelLack->SetActive(true); }
    void ShowFinding() { _goFinding->SetActive(true); }
    void ShowPersonLack() { _goPersonLack->SetActive(true); }
    void ShowRestoreing() { _goRestoreing->SetActive(true); }
    void ShowDie() { _goDie->SetActive(true); }
    void HideConllider();
    void OnBtnLock();
    void OnBtnDie();
    void OnBtnRestoreing();
    void OnHave() {}
};

}  // namespace corvane
