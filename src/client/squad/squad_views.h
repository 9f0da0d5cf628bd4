// The pictures that the squad screens put into their images: a character's inventory icon, a skill's icon and the
// grade tag, each found in the bundle or atlas that holds it; a name that nothing holds leaves the image as it was.
#pragma once

#include <string_view>

namespace corvane {

class Image;

void SetInvenIcon(Image& image, std::string_view iconName);
// A skill without a drawn icon of its own shows the theme's glyph of its kind.
void SetSkillIcon(Image& image, std::string_view iconName, bool passive = false);
// The theme's tag of grades 2 to 5 (B, A, S, SS).
void SetGradeTag(Image& image, int grade);

}  // namespace corvane
