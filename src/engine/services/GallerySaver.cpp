/*
 * Routes the static save calls to one shared saver object: the installed one, or a plain
 * GallerySaver made on first need.
 */
#include "engine/services/GallerySaver.h"

namespace engine::services {

GalleryPermission GallerySaver::SaveImageToGallery(const Texture2D& image, const std::string& album,
                                                   const std::string& fileName) {
    return Current().DoSave(image, album, fileName);
}

GalleryPermission GallerySaver::SaveFilesToGallery(const std::string& album, const std::string& stem,
                                                   const std::vector<std::string>& extensions,
                                                   const MakeFiles& make, std::string* storedStem) {
    return Current().DoSaveFiles(album, stem, extensions, make, storedStem);
}

// Installing null makes the next Current() build the default again.
void GallerySaver::Install(std::shared_ptr<GallerySaver> impl) {
    current_ = std::move(impl);
}

GallerySaver& GallerySaver::Current() {
    if (!current_)
        current_ = std::make_shared<GallerySaver>();
    // The reference outlives a later Install only if something else still shares the old object,
    // so fetch it anew for each use.
    return *current_;
}

}  // namespace engine::services
