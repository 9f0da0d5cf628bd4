// Where the story scenes find what they show: actor and still-image templates in bundles named after them, faces,
// backgrounds and effect templates in the story's fixed bundles.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/shared.h"
#include "platform/engine/core/object.h"

namespace corvane {

class Sprite;
class Template;

namespace StoryAssets {

// A template of the bundle named after it in lower case; none when either is missing.
Shared<Template> LoadNovelActor(std::string_view name);
// The display name that the template's actor marker carries; empty without one.
std::string LoadNovelActorName(std::string_view templateName);
Shared<Sprite> LoadNovelFaceSprite(std::string_view name);
Shared<Template> LoadNovelAddEffect(std::string_view name);
// A picture of a bundle as a sprite, for a widget; none when either is missing.
Shared<Sprite> LoadPicture(std::string_view bundleName, std::string_view name);

}  // namespace StoryAssets
}  // namespace corvane
