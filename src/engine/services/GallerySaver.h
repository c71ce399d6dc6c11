#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/GalleryPermission.h"

namespace engine {
class Texture2D;
}

namespace engine::services {

// The gallery-saving plugin: stores a picture in a named album of the device's gallery and reports the
// permission result. The file name's extension decides the encoding (".png" here). The platform
// installs the implementation at start-up; until then (and in tests that install none) a stand-in is
// used that stores nothing and reports Denied.
class GallerySaver {
public:
    virtual ~GallerySaver() = default;

    // ---- what game code calls ----
    static GalleryPermission SaveImageToGallery(const Texture2D& image, const std::string& album,
                                                const std::string& fileName);
    // Other kinds of file for the same album (a 3D model of the piece: ".stl", ".obj", ".mtl"), under
    // the same folder rules, stored as one: "<stem><extension>" for each extension, all under one free
    // stem ("<stem> (2)" when a file of the set is taken), all or none. `make` gives the files' bytes in
    // the order of `extensions` for the stem they will be stored under (one file may name another);
    // `storedStem` (optional) receives that stem.
    using MakeFiles = std::function<std::vector<std::vector<std::uint8_t>>(const std::string& storedStem)>;
    static GalleryPermission SaveFilesToGallery(const std::string& album, const std::string& stem,
                                                const std::vector<std::string>& extensions,
                                                const MakeFiles& make, std::string* storedStem = nullptr);

    // ---- what the platform provides ----
    static void Install(std::shared_ptr<GallerySaver> impl);
    static GallerySaver& Current();

protected:
    virtual GalleryPermission DoSave(const Texture2D&, const std::string&, const std::string&) {
        return GalleryPermission::Denied;
    }
    virtual GalleryPermission DoSaveFiles(const std::string&, const std::string&,
                                          const std::vector<std::string>&, const MakeFiles&, std::string*) {
        return GalleryPermission::Denied;
    }

private:
    static inline std::shared_ptr<GallerySaver> current_;
};

}  // namespace engine::services
