#pragma once

#include <filesystem>
#include <string>

#include "engine/services/GallerySaver.h"

namespace platform::services {

// The gallery of a desktop build: the user's pictures folder. A picture goes into
// <pictures>/<album>/<file name>, where <pictures> is the override (--pictures-dir), else
// XDG_PICTURES_DIR (from the environment, or from the user-dirs.dirs file the desktop keeps), else
// ~/Pictures. An existing file is never replaced: the name gets " (2)", " (3)" ... before its
// extension. Granted when the file was written; Denied, with one log line, when the album or file name
// is not a plain name (a path separator, "..", a control character, empty), the extension is not
// ".png" (".stl", ".obj" or ".mtl" for the other files), or the folder cannot be made or written.
// Every file is written to a hidden temporary of its own, flushed, and only then given its name, so a
// crash or a full disk never leaves a partial picture or model under a final name.
class LocalGallerySaver : public engine::services::GallerySaver {
public:
    explicit LocalGallerySaver(std::filesystem::path picturesOverride = {});

    // The pictures folder in use now (may not exist yet); empty when none can be found.
    std::filesystem::path PicturesFolder() const;
    // Where the last granted save went.
    const std::filesystem::path& lastSaved() const { return lastSaved_; }

    // Whether a name is a plain file or folder name the saver accepts.
    static bool IsPlainName(const std::string& name);

protected:
    engine::services::GalleryPermission DoSave(const engine::Texture2D& image, const std::string& album,
                                               const std::string& fileName) override;
    engine::services::GalleryPermission DoSaveFiles(const std::string& album, const std::string& stem,
                                                    const std::vector<std::string>& extensions,
                                                    const MakeFiles& make, std::string* storedStem) override;

private:
    // Writes the set through engine::AtomicFile (temporaries, flushed, then named without replacing).
    engine::services::GalleryPermission Store(const std::string& album, const std::string& stem,
                                              const std::vector<std::string>& extensions,
                                              const MakeFiles& make, std::string* storedStem);
    std::filesystem::path override_;
    std::filesystem::path lastSaved_;
};

}  // namespace platform::services
