/*
 * Builds the colour table from the JSON text of a bundled asset and answers lookups by a linear
 * search for the name.
 */
#include "client/ui/color_database.h"

#include <algorithm>

#include "platform/base/json_value.h"
#include "platform/base/log.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/field_traits.h"

namespace corvane {

MakeColor MakeColor::Parse(std::string_view json) {
    // Made outside the try, so a text that does not parse gives an empty table and a warning.
    MakeColor table;
    try {
        const JsonValue parsed = ParseJson(json);
        for (const JsonValue& item : parsed.Items()) {
            const JsonValue* name = item.Find("colorName");
            const JsonValue* color = item.Find("color");
            if (!name || !color) continue;
            table.items.push_back({ParseColor(color->AsText()), name->AsText()});
        }
    } catch (const std::exception& fault) {
        LogWarning("The colour table cannot be read: {}", fault.what());
    }
    return table;
}

MakeColor MakeColor::Load() {
    const Shared<TextAsset> text = Assets::Find<TextAsset>(std::string(kResource) + ".json");
    return text ? Parse(text->Text) : MakeColor();
}

Color MakeColor::GetColor(std::string_view name) const {
    const auto found = std::ranges::find(items, name, &ItemColor::colorName);
    // Names must match exactly, case included. A caller cannot tell a missing name from an entry
    // that is white.
    return found == items.end() ? Color::White() : found->color;
}

}  // namespace corvane
