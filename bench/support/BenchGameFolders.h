#pragma once

// The folders a game run needs, for a frame benchmark: a fresh data folder for preferences and
// progress, the level pictures from `resources`, the content from the build and the source tree, and
// the interface fonts; the screen at w x h. Everything is put back and the data folder removed at the end.

#include <filesystem>
#include <string>

#include "engine/Application.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "engine/Screen.h"
#include "engine/ui/FontRasterizer.h"
#include "platform/ttf/TtfFontRasterizer.h"

namespace bench_support {

class BenchGameFolders {
public:
    BenchGameFolders(const std::filesystem::path& data, const std::filesystem::path& resources, int w, int h)
        : data_(data) {
        engine::Screen::Set(w, h);
        engine::Application::SetPersistentDataPath(data.string());
        engine::PlayerPrefs::Open(data.string());
        engine::Resources::SetRoot(resources);
        engine::Application::SetContentRoots(
            {std::string(TURNERY_BINARY_DIR) + "/assets", std::string(TURNERY_SOURCE_DIR) + "/assets"});
        if (!engine::FontRasterizer::Current())
            platform::TtfFontRasterizer::InstallDefault();
    }
    ~BenchGameFolders() {
        engine::PlayerPrefs::Open("");
        engine::Application::SetPersistentDataPath("");
        std::filesystem::remove_all(data_);
    }
    BenchGameFolders(const BenchGameFolders&) = delete;
    BenchGameFolders& operator=(const BenchGameFolders&) = delete;

private:
    std::filesystem::path data_;
};

}  // namespace bench_support
