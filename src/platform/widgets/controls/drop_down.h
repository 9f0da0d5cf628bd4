// A button that opens a list of choices below it and shows the one picked.
//
//     <DropDown items="@option.low|@option.mid|@option.high" value="@option.mid" label="#2" change="#0:...OnQuality"/>
#pragma once

#include <any>
#include <string>
#include <vector>

#include "platform/engine/core/component.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/input/pointer_handler.h"

namespace corvane {

class DropDown : public Component, public PointerHandler {
public:
    static void Describe(Binder<DropDown>& b);

    // Captions; "@key" ones are localised.
    std::vector<std::string> Items;
    // Shows the current choice.
    Ref<Label> Shown;
    // The list's frame and the look of the choice under the pointer; plain colours without them.
    Shared<Sprite> Background;
    Shared<Sprite> Highlight;
    Color BackgroundColor{0.09f, 0.12f, 0.16f, 0.97f};
    Color HighlightColor{0.2f, 0.75f, 0.9f, 0.35f};
    Color TextColor{0.9f, 0.95f, 1, 1};
    float FontSize = 28;
    float ItemHeight = 56;
    // Opens above the control rather than below.
    bool OpensUpwards = false;
    Action Change;

    // The current choice as written in Items, and its place there; -1 when it is none of them.
    const std::string& Value() const { return _value; }
    int Index() const;
    void SetValue(std::string_view item, bool notify = true);
    void SetIndex(int index, bool notify = true);
    // Adds a choice that carries a value of the screen's own, which the current choice gives back.
    void AddItem(std::string item, std::any data = {});
    void ClearItems();
    // None when the current choice carries nothing.
    const std::any& CurrentData() const;
    bool IsOpen() const { return static_cast<bool>(_list); }
    void Open();
    void Close();

    bool TakesTouches() const override { return IsRunning(); }
    void OnClick() override;
    void Start() override;
    void OnDisable() override;

private:
    void SetValueProperty(std::string item) { SetValue(item, false); }
    void ShowValue();

    std::string _value;
    std::vector<std::any> _data;  // by item, as far as any was given
    Ref<Object> _list;
};

}  // namespace corvane
