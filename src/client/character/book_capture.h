// A picture of the book page as it stands, saved in the game's album of the device's photos.
#pragma once

#include "platform/base/files.h"

namespace corvane {

inline constexpr char kBookAlbum[] = "CORVANE";
inline constexpr char kBookPictureName[] = "Corvane {}";

// Draws the screen with the model over the interface and saves it as "Corvane N.png" at the lowest free N; tells
// where, or nothing when the device keeps no pictures.
Path SaveBookPicture();

}  // namespace corvane
