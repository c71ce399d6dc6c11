// The preferences reader, given any bytes as prefs.json at start: it keeps what it can read, sets
// aside a file it cannot, and never crashes.

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzCheck.h"
#include "ScratchFolder.h"
#include "engine/AtomicFile.h"
#include "engine/Debug.h"
#include "engine/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Debug::SetConsoleLevel(engine::Debug::Level::Warning);
    const std::filesystem::path file =
        fuzz::PutFile("prefs.json", std::string_view(reinterpret_cast<const char*>(data), size));
    engine::PlayerPrefs::Open(fuzz::ScratchFolder().string());
    fuzz::Require(engine::PlayerPrefs::filePath() == file.string(),
                  "the preferences live in the data folder");
    for (const auto& [key, value] : engine::PlayerPrefs::All())
        fuzz::Require(engine::PlayerPrefs::HasKey(key) && engine::PlayerPrefs::GetInt(key) == value,
                      "every key read back");
    std::error_code ec;
    std::filesystem::remove(file, ec);
    return 0;
}
