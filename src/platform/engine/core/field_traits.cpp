/*
 * Turns the texts of a template into field values and actions. Number parsing goes through
 * TryParse, which accepts a text only as a whole, and malformed text ends in a failed Require
 * instead of a default value. ParseAction splits its text into calls, and ParseCall ties each to a
 * component and method at once, so that a wrong name shows when the template is read and not when
 * the action runs.
 */
#include "platform/engine/core/field_traits.h"

#include <charconv>

#include "platform/base/text.h"
#include "platform/engine/core/component_type.h"

namespace corvane {
namespace {

template <class Number, class... Base>
std::optional<Number> TryParse(std::string_view text, Base... base) {
    Number value{};
    // from_chars stops at the first character that does not fit, so `end` must be checked as well:
    // "3px" would otherwise pass as 3. Leading blanks, a plus sign and values out of range are
    // refused too.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base...);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The items are views into `text` and live no longer than it does. Empty items are kept: "a||b"
// gives three, "a|" two.
std::vector<std::string_view> SplitViews(std::string_view text, char separator) {
    std::vector<std::string_view> items;
    if (text.empty()) return items;
    for (size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        items.push_back(Trim(text.substr(0, end)));
    }
    items.push_back(Trim(text));
    return items;
}

// "#0:Panel_Example.OnBtnConfirm(3)"
Callback<> ParseCall(std::string_view text, const BindContext& context) {
    const size_t colon = text.find(':');
    const size_t dot = text.find('.');
    const size_t bracket = std::min(text.find('('), text.size());
    // A missing colon or dot is npos, the largest value, and so fails this comparison too. A
    // missing bracket counts as the end of the text, which makes the argument optional.
    Require(colon < dot && dot < bracket, "'{}' is not a method call", text);
    const Ref<Object> receiver = context.Resolve(text.substr(0, colon));
    const ComponentType* type = ComponentType::Find(text.substr(colon + 1, dot - colon - 1));

    MethodCall call{.name = std::string(text.substr(dot + 1, bracket - dot - 1)), .object = context.owner};
    const MethodInfo* method = type ? type->FindMethod(call.name) : nullptr;
    Require(method, "'{}' names no method", text);
    // The 2 stands for both brackets. In the example above the bracket is at 29 of 32 characters,
    // which leaves one: "3".
    if (bracket < text.size()) call.text = text.substr(bracket + 1, text.size() - bracket - 2);
    if (call.text.starts_with('#')) call.object = context.Resolve(call.text);
    // The argument is offered in every form at once: "2.7" gives 2.7 and 2, "true" gives 1 and 1,
    // and other words give 0 and 0.
    call.real = TryParse<float>(call.text).value_or(call.text == "true" ? 1 : 0);
    call.integer = TryParse<int>(call.text).value_or(static_cast<int>(call.real));

    // Comes after the method check, so a misspelt name fails even where no receiver is set.
    if (!receiver) return nullptr;
    for (const auto& component : receiver->OwnedComponents()) {
        const ComponentType* own = ComponentType::Of(*component);
        // Comparing the method found, not the class, lets a derived component match, unless a
        // nearer class registers its own method of that name.
        if (!own || own->FindMethod(call.name) != method) continue;
        // The component may be gone by the time of the call, so the callback keeps a Ref and looks
        // again.
        return Unowned([target = Ref<Component>(component.get()), method, call] {
            if (Component* alive = target.Get()) Guarded(alive, [&] { method->Call(*alive, call); });
        });
    }
    Fail("{} has no {}", receiver->Name(), type->Name);
}

}  // namespace

Ref<Object> BindContext::Resolve(std::string_view reference) const {
    if (reference.empty()) return nullptr;
    const auto index = reference.starts_with('#') ? TryParse<size_t>(reference.substr(1)) : std::nullopt;
    Require(index && *index < objects.size(), "'{}' names no object", reference);
    return objects[*index];
}

bool ParseBool(std::string_view text) {
    Require(text == "true" || text == "false", "'{}' is neither true nor false", text);
    return text == "true";
}

int64_t ParseInteger(std::string_view text) {
    const auto value = TryParse<int64_t>(text);
    Require(value, "'{}' is not a whole number", text);
    return *value;
}

float ParseReal(std::string_view text) {
    const auto value = TryParse<float>(text);
    Require(value, "'{}' is not a number", text);
    return *value;
}

Vec4 ParseVector(std::string_view text, Vec4 rest) {
    for (int axis = 0; !(text = Trim(text)).empty(); ++axis) {
        Require(axis < 4, "a vector has at most four numbers");
        // `text` was just trimmed and is not empty, so the number has at least one character and
        // each turn makes progress.
        const std::string_view number = text.substr(0, text.find_first_of(kBlanks));
        rest[axis] = ParseReal(number);
        text.remove_prefix(number.size());
    }
    return rest;
}

Vec3 ParseScale(std::string_view text) {
    // Needed because ParseVector would read "2" as (2, 1, 1). An empty text falls through and
    // gives (1, 1, 1).
    if (const auto uniform = TryParse<float>(Trim(text))) return Vec3(*uniform);
    return ParseVector(text, Vec4(1));
}

Color ParseColor(std::string_view text) {
    const bool wellFormed = text.starts_with('#') && (text.size() == 7 || text.size() == 9);
    const auto digits = wellFormed ? TryParse<uint32_t>(text.substr(1), 16) : std::nullopt;
    Require(digits, "'{}' is not a colour", text);
    // Six digits get a full alpha: "#ff8000" becomes 0xff8000ff, that is 255, 128, 0, 255.
    const uint32_t rgba = text.size() == 7 ? *digits << 8 | 0xff : *digits;
    return Color::FromBytes(rgba >> 24, rgba >> 16 & 0xff, rgba >> 8 & 0xff, rgba & 0xff);
}

Action ParseAction(std::string_view text, const BindContext& context) {
    Action action;
    // The split comes first, so an argument cannot contain ';'.
    for (const std::string_view call : SplitViews(text, ';')) action.Add(ParseCall(call, context));
    return action;
}

std::vector<std::string_view> SplitList(std::string_view text) {
    return SplitViews(text, '|');
}

}  // namespace corvane
