// A list of option buttons made from one template: each shows a text and answers with its place in the list.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/component.h"

namespace corvane {

class Button;
class Label;
class Template;

class OptionsButtonHandler : public Component {
public:
    static void Describe(Binder<OptionsButtonHandler>& b);

    Ref<Label> _optionText;
    Ref<Button> _button;

    void SetText(const std::string& text);
    void SetValueAndButtonCallBack(int value, Callback<void(int)> callback);
};

class OptionsHandler : public Component {
public:
    static void Describe(Binder<OptionsHandler>& b);

    Shared<Template> _optionPrefab;

    // One button per text, in order, under this object; a press calls `callback` with the button's index.
    void CreateOptions(const std::vector<std::string>& texts, Callback<void(int)> callback);
    void ButtonCallBack(int index);
    // The height of a cell of the grid on this object.
    float CellHeight() const;
    void ClearList();
    size_t Count() const { return _buttonHandlers.size(); }

private:
    std::vector<Ref<OptionsButtonHandler>> _buttonHandlers;
    Callback<void(int)> _callback;
};

}  // namespace corvane
