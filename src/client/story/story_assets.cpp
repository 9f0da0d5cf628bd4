/*
 * Finds each asset in two steps, the bundle and then the name inside it, and gives null when
 * either step finds nothing or the name is empty.
 */
#include "client/story/story_assets.h"

#include "client/resources/resource_manager.h"
#include "client/story/actor.h"
#include "platform/base/text.h"
#include "platform/engine/assets/assets.h"
#include "platform/engine/core/template.h"
#include "platform/engine/graphics/sprite.h"
#include "platform/engine/graphics/texture.h"

namespace corvane::StoryAssets {

Shared<Template> LoadNovelActor(std::string_view name) {
    if (name.empty()) return nullptr;
    // A template "Hero_A" sits in the bundle "hero_a" but keeps its own spelling inside it, so
    // only the bundle's name is lowered.
    const Shared<Bundle> bundle = Assets::FindBundle(ToLower(name));
    return bundle ? bundle->Load<Template>(name) : nullptr;
}

std::string LoadNovelActorName(std::string_view templateName) {
    const Shared<Template> found = LoadNovelActor(templateName);
    if (!found) return {};
    // An empty result stands for a missing template, a template without a marker and a marker
    // without a name alike.
    const Ref<Actor> marker = found->Inspect()->GetInChildren<Actor>(Search::All);
    return marker ? marker->actor_name : std::string();
}

Shared<Sprite> LoadNovelFaceSprite(std::string_view name) {
    const Shared<Bundle> bundle = Assets::FindBundle(BundleNames::NovelFace);
    return bundle && !name.empty() ? bundle->Load<Sprite>(name) : nullptr;
}

Shared<Template> LoadNovelAddEffect(std::string_view name) {
    const Shared<Bundle> bundle = Assets::FindBundle(BundleNames::NovelEffect);
    return bundle && !name.empty() ? bundle->Load<Template>(name) : nullptr;
}

Shared<Sprite> LoadPicture(std::string_view bundleName, std::string_view name) {
    const Shared<Bundle> bundle = Assets::FindBundle(bundleName);
    Shared<Texture> texture = bundle && !name.empty() ? bundle->Load<Texture>(name) : nullptr;
    // Pictures are stored as plain textures, unlike the faces, which load as sprites, so they are
    // wrapped here.
    return texture ? Sprite::FromTexture(std::move(texture)) : nullptr;
}

}  // namespace corvane::StoryAssets
