/*
 * Forwards both save calls to the current implementation and hands back its permission result
 * unchanged.
 */
#include "engine/services/GallerySaver.h"

namespace engine::services {

GalleryPermission GallerySaver::SaveImageToGallery(const Texture2D& image, const std::string& album,
                                                   const std::string& fileName) {
    return Current().DoSave(image, album, fileName);
}

GalleryPermission GallerySaver::SaveFileToGallery(const std::vector<std::uint8_t>& bytes,
                                                  const std::string& album, const std::string& fileName,
                                                  std::string* storedName) {
    return Current().DoSaveFile(bytes, album, fileName, storedName);
}

void GallerySaver::Install(std::shared_ptr<GallerySaver> impl) {
    current_ = std::move(impl);
}

GallerySaver& GallerySaver::Current() {
    if (!current_)
        current_ = std::make_shared<GallerySaver>();
    return *current_;
}

}  // namespace engine::services
