// Switches a picture between the fixed backgrounds its template lists, by their names in eTextureName.
#pragma once

#include <string>

#include "platform/base/named_enum.h"
#include "platform/engine/core/binder.h"
#include "platform/engine/core/component.h"
#include "platform/engine/graphics/texture.h"

namespace corvane {

NAMED_ENUM(eTextureName, uint8_t, Main_Bg, BattleMode_Bg_01, BattleMode_Bg_02, AltMain_Bg, Max);

class UIRawTextureLoader : public Component {
public:
    static void Describe(Binder<UIRawTextureLoader>& b);

    std::vector<Shared<Texture>> listTexture;
    eTextureName textureName = eTextureName::AltMain_Bg;
    std::string texture_name;

    void TextureChange(eTextureName name);
    void Start() override { TextureChange(textureName); }
};

}  // namespace corvane
