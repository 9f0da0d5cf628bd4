/*
 * Saves a screen capture with a transparent backdrop to the gallery; without the permission it
 * captures nothing and returns an empty path.
 */
#include "client/character/book_capture.h"

#include "platform/engine/graphics/capture.h"
#include "platform/services/services.h"

namespace corvane {

Path SaveBookPicture() {
    if (!Services::GetPermissions().IsGranted(Permission::SavePictures)) return {};
    const Bitmap picture = CaptureScreen(Backdrop::Transparent);
    return Services::GetGallery().SaveNumbered(picture, kBookAlbum, kBookPictureName);
}

}  // namespace corvane
