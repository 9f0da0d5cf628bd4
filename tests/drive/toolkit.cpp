#include "drive/toolkit.h"

#include <ranges>

#include "platform/base/utf.h"
#include "platform/widgets/controls/label.h"
#include "platform/widgets/core/widget.h"
#include "platform/widgets/input/pointer_handler.h"
#include "platform/widgets/input/ui_camera.h"
#include "platform/widgets/text/markup.h"

namespace corvane::drive {
namespace {

std::optional<Rect> WidgetRect(const Object& object) {
    const Ref<Widget> widget = object.Get<Widget>();
    if (!widget || !widget->IsRunning()) return std::nullopt;
    const Rect rect = widget->ScreenRect();
    return rect.IsEmpty() ? std::nullopt : std::optional(rect);
}

// As the toolkit's own hit test decides who hears a press.
bool Listens(const Object& object) {
    return std::ranges::any_of(object.OwnedComponents(), [](const std::unique_ptr<Component>& component) {
        const auto* handler = dynamic_cast<const PointerHandler*>(component.get());
        return handler && component->IsRunning() && handler->TakesTouches();
    });
}

// What a player can read: of a label that is being written out, only the part written so far.
std::string LabelText(const Object& object) {
    const Ref<Label> label = object.Get<Label>();
    if (!label || !label->IsRunning()) return {};
    if (label->VisibleCharacters < 0) return label->Markup ? StripMarkup(label->Text()) : label->Text();
    std::string shown;
    for (const PlacedCharacter& placed : label->Layout().characters | std::views::take(label->VisibleCharacters))
        AppendUtf8(shown, placed.code);
    return shown;
}

}  // namespace

void AddToolkit(Surface& surface) {
    surface.AddInterface(&UICamera::ObjectAt, &WidgetRect, &Listens);
    surface.AddCaptionReader(&LabelText);
}

}  // namespace corvane::drive
