/*
 * Swaps the art of the picture on the same object for the list entry at the enum's numeric value.
 */
#include "client/ui/raw_texture_loader.h"

#include "platform/base/log.h"
#include "platform/widgets/controls/image.h"

namespace corvane {

REGISTER_COMPONENT(UIRawTextureLoader);

void UIRawTextureLoader::Describe(Binder<UIRawTextureLoader>& b) {
    b.OPTIONAL(listTexture).OPTIONAL(textureName).METHOD(TextureChange);
}

void UIRawTextureLoader::TextureChange(eTextureName name) {
    const auto index = static_cast<size_t>(name);
    const Ref<Picture> picture = GetObject()->Get<Picture>();
    // The list must follow the enum's order: AltMain_Bg is 3 and needs four entries. Otherwise the
    // old art and texture_name stay.
    if (!picture || index >= listTexture.size()) {
        LogWarning("{} has no background {}", GetObject()->Path(), EnumName(name));
        return;
    }
    picture->Art = listTexture[index];
    picture->MarkChanged();
    texture_name = std::string(EnumName(name));
}

}  // namespace corvane
