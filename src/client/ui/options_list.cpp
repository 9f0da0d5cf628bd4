/*
 * Makes one button per text from a template and reports presses by index. A press runs the lambda
 * on the button, which passes its index to ButtonCallBack, which calls the one callback stored by
 * the last CreateOptions. CreateOptions appends, so a list that is to be replaced needs ClearList
 * first.
 */
#include "client/ui/options_list.h"

#include "platform/engine/core/binder.h"
#include "platform/engine/core/component_type.h"
#include "platform/engine/core/template.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/layout/grid.h"

namespace corvane {

REGISTER_COMPONENT(OptionsButtonHandler);
REGISTER_COMPONENT(OptionsHandler);

void OptionsButtonHandler::Describe(Binder<OptionsButtonHandler>& b) {
    b.FIELD(_optionText).FIELD(_button);
}

void OptionsButtonHandler::SetText(const std::string& text) {
    _optionText->SetText(text);
}

void OptionsButtonHandler::SetValueAndButtonCallBack(int value, Callback<void(int)> callback) {
    _button->Click.Add(Unowned([value, callback = std::move(callback)] { callback(value); }));
}

void OptionsHandler::Describe(Binder<OptionsHandler>& b) {
    b.FIELD(_optionPrefab);
}

void OptionsHandler::CreateOptions(const std::vector<std::string>& texts, Callback<void(int)> callback) {
    _callback = std::move(callback);
    for (size_t i = 0; i < texts.size(); ++i) {
        const Ref<Object> made = _optionPrefab->Instantiate(GetObject());
        const Ref<OptionsButtonHandler> option = made->Get<OptionsButtonHandler>();
        // A copy without a handler is skipped but its index is not reused, so later buttons still
        // answer with the place of their own text.
        if (!option) continue;
        option->SetText(texts[i]);
        option->SetValueAndButtonCallBack(static_cast<int>(i), Bind(&OptionsHandler::ButtonCallBack));
        _buttonHandlers.push_back(option);
    }
}

void OptionsHandler::ButtonCallBack(int index) {
    _callback(index);
}

float OptionsHandler::CellHeight() const {
    const Ref<Grid> grid = GetObject()->Get<Grid>();
    return grid ? grid->CellSize.y : 0;
}

void OptionsHandler::ClearList() {
    // The list holds components, so the object that owns each one is destroyed, which removes the
    // whole button.
    for (const Ref<OptionsButtonHandler>& option : _buttonHandlers) Destroy(option ? option->GetObject() : nullptr);
    _buttonHandlers.clear();
}

}  // namespace corvane
