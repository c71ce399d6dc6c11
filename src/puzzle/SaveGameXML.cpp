#include "puzzle/SaveGameXML.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/Texture2D.h"
#include "puzzle/BoardMarksFile.h"

namespace puzzle {

namespace {

std::string Describe(const std::exception& e) {
    return std::string("exception: ") + e.what();
}

std::string Size(int w, int h) {
    return std::to_string(w) + "x" + std::to_string(h);
}

// A progress file that cannot be used is kept for the player (and for us) beside the folder's files
// before anything can be written in its place: "GAME_3.png" becomes "GAME_3.png.damaged". The log line
// says what was wrong and where the file went.
void MoveAside(const std::string& path, const std::string& what) {
    const std::string aside = path + ".damaged";
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec)
        engine::Debug::LogError("LoadLvl - " + path + " " + what + "; it could not be moved aside (" +
                                ec.message() + ") and is treated as no progress");
    else
        engine::Debug::LogError("LoadLvl - " + path + " " + what + "; moved aside as " + aside +
                                ", the level starts empty");
}

}  // namespace

std::string SaveGameXML::GetFileName(int lvl) {
    return engine::Application::persistentDataPath() + "/GAME_" + std::to_string(lvl) + ".png";
}

void SaveGameXML::SaveLvl(const engine::Texture2D& tex_paint, int lvl) {
    try {
        if (engine::Application::persistentDataPath().empty()) {
            engine::Debug::LogError("SaveLvl - no persistent data folder is set; level " +
                                    std::to_string(lvl) + " not saved");
            return;
        }
        const std::string path = GetFileName(lvl);
        const std::vector<std::uint8_t> png = tex_paint.EncodeToPNG();
        if (png.empty()) {
            engine::Debug::LogError("SaveLvl - cannot encode the paint texture of level " +
                                    std::to_string(lvl) + " as PNG; " + path + " left as it was");
            return;
        }
        std::string error;
        if (!engine::AtomicFile::Write(path, png, &error))
            engine::Debug::LogError("SaveLvl - " + error + "; " + path + " left as it was");
    } catch (const std::exception& e) {
        engine::Debug::LogError("SaveLvl - " + Describe(e));
    }
}

bool SaveGameXML::LoadLvl(engine::Texture2D& tex_paint, int lvl) {
    try {
        const std::string path = GetFileName(lvl);
        engine::Debug::Log(path);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
            if (ec && ec != std::errc::no_such_file_or_directory)
                engine::Debug::LogError("LoadLvl - cannot look for " + path + ": " + ec.message());
            return false;
        }
        // Only a regular file no larger than a picture of this level can be: a FIFO, a device or a huge
        // file is refused unread.
        std::string error;
        auto bytes = engine::AtomicFile::Read(
            path, &error, engine::Texture2D::MaxPngBytes(tex_paint.width(), tex_paint.height()));
        if (!bytes) {
            // A regular file that cannot be this level's picture (too big, unreadable) is kept aside;
            // anything else (a folder, a FIFO, a link) is left where it is.
            if (std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec)))
                MoveAside(path, "cannot be read (" + error + ")");
            else
                engine::Debug::LogError("LoadLvl - " + error + "; treated as no progress");
            return false;
        }
        // The header's size is checked before anything is decoded, so a forged one costs nothing.
        int w = 0, h = 0;
        engine::Texture2D decoded(1, 1);
        if (engine::Texture2D::PngSize(*bytes, &w, &h) &&
            (w != tex_paint.width() || h != tex_paint.height())) {
            MoveAside(path, "holds a " + Size(w, h) + " picture but the level is " +
                                Size(tex_paint.width(), tex_paint.height()));
            return false;
        }
        if (!decoded.LoadImage(*bytes, tex_paint.width(), tex_paint.height())) {
            MoveAside(path, "is not a PNG image of this level");
            return true;
        }
        tex_paint.SetPixels32(decoded.pixels32());
        tex_paint.Apply();
        return true;
    } catch (const std::exception& e) {
        engine::Debug::LogError("LoadLvl - " + Describe(e));
        return false;
    }
}

void SaveGameXML::DeleteAll(int lvl) {
    try {
        const std::string path = GetFileName(lvl);
        std::error_code ec;
        // The marks file beside the picture belongs to it and goes with it.
        const std::string marks = BoardMarksFile::GetFileName(lvl);
        if (std::filesystem::is_regular_file(std::filesystem::symlink_status(marks, ec)) &&
            !std::filesystem::remove(marks, ec))
            engine::Debug::LogError("DeleteAll - cannot delete " + marks + ": " + ec.message());
        ec.clear();
        if (!std::filesystem::exists(path, ec)) {
            if (ec)
                engine::Debug::LogError("DeleteAll - cannot look for " + path + ": " + ec.message());
            return;
        }
        if (!std::filesystem::remove(path, ec) && ec)
            engine::Debug::LogError("DeleteAll - cannot delete " + path + ": " + ec.message());
        // A save that died half-way may have left its temporary file behind.
        engine::AtomicFile::RemoveTemporariesFor(path);
    } catch (const std::exception& e) {
        engine::Debug::LogError("DeleteAll - " + Describe(e));
    }
}

}  // namespace puzzle
