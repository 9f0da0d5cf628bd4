// Saves the player's pictures where the device keeps its photos.
#pragma once

#include <string>
#include <string_view>

#include "platform/base/files.h"
#include "platform/engine/graphics/bitmap.h"

namespace corvane {

class Gallery {
public:
    virtual ~Gallery() = default;

    // Saves as PNG under a name made from `title`, and tells where. A failure is a checked error.
    virtual Path Save(const Bitmap& picture, std::string_view title) = 0;
    // Saves as PNG in the album, named by `pattern` with the lowest number from 1 that no picture there has yet
    // ("Shot {}" gives "Shot 1.png", then "Shot 2.png"), and tells where.
    virtual Path SaveNumbered(const Bitmap& picture, std::string_view album, std::string_view pattern) = 0;
};

// The Latin letters, digits, spaces, '-', '_' and '.' of `title`, each other character made '_', with no leading dot,
// at most 80 bytes; "picture" when nothing is left. Such a name cannot leave its folder.
std::string SafeFileName(std::string_view title);

// The user's pictures folder, in a folder of the game's; a name already taken gets " (2)", " (3)" and so on.
class DesktopGallery final : public Gallery {
public:
    explicit DesktopGallery(Path folder) : _folder(std::move(folder)) {}

    Path Save(const Bitmap& picture, std::string_view title) override;
    // The album is a folder of the game's folder.
    Path SaveNumbered(const Bitmap& picture, std::string_view album, std::string_view pattern) override;
    const Path& Folder() const { return _folder; }

private:
    Path _folder;
};

}  // namespace corvane
