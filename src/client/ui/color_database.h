// Named colours: the colour table that the display rules load as "ColorDatabase" (a list of colour and name), and the
// pair of colours, enabled and disabled, that a screen holds for one text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/shared.h"
#include "platform/engine/core/math.h"

namespace corvane {

struct ItemColor {
    Color color = Color::White();
    std::string colorName;
};

class MakeColor {
public:
    static constexpr std::string_view kResource = "ColorDatabase";
    // Reads [{"colorName": "COLOR_RED", "color": "#rrggbbaa"}, ...]; an entry that cannot be read is left out.
    static MakeColor Parse(std::string_view json);
    // The table in the loaded bundles; empty when there is none.
    static MakeColor Load();

    std::vector<ItemColor> items;
    // The first entry of that name; white for none.
    Color GetColor(std::string_view name) const;
};

struct ColorChangeSupport {
    Color _enableColor = Color::White();
    Color _disableColor{0.5f, 0.5f, 0.5f, 1};

    Color Choose(bool enabled) const { return enabled ? _enableColor : _disableColor; }
};

}  // namespace corvane
