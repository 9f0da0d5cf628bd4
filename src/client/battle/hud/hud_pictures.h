// How the battle's screens put a picture that may be missing on a widget: icons are sprites of a bundle's atlas (or
// whole textures), and a name without a picture leaves the place empty, never the widget's bare white rectangle.
#pragma once

#include <string_view>

#include "platform/base/shared.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/widgets/controls/image.h"

namespace corvane {

inline void ShowTexture(Picture& widget, Shared<Texture> art) {
    widget.Art = std::move(art);
    widget.Uv = {{0, 0}, {1, 1}};
    widget.SetAlpha(widget.Art ? 1.0f : 0.0f);
    widget.MarkChanged();
}

// The icon of that name in the bundle: a sprite of its atlas, else a texture of its own.
inline void ShowIcon(Picture& widget, std::string_view bundleName, std::string_view name) {
    const Shared<Bundle> bundle = name.empty() ? nullptr : Assets::FindBundle(bundleName);
    if (const Shared<Sprite> sprite = bundle ? bundle->Load<Sprite>(name) : nullptr; sprite && sprite->Page) {
        ShowTexture(widget, sprite->Page);
        widget.Uv = sprite->Uv();
        return;
    }
    ShowTexture(widget, bundle ? bundle->Load<Texture>(name) : nullptr);
}

}  // namespace corvane
