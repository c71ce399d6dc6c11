/*
 * Gives puzzle tests an engine session rooted in a temporary folder, plus white textures and
 * whole-file byte access for planting and comparing files.
 */
#include "PuzzleTestSupport.h"

#include <fstream>
#include <iterator>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"

namespace puzzle_test {

std::shared_ptr<engine::Texture2D> White(int w, int h) {
    auto tex = std::make_shared<engine::Texture2D>(w, h);
    tex->SetPixels32(std::vector<engine::Color32>(static_cast<std::size_t>(w) * h, {255, 255, 255, 255}));
    tex->Apply();
    return tex;
}

void WriteBytes(const std::filesystem::path& p, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<std::uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

PuzzleEnv::PuzzleEnv() {
    // Members are constructed before this body runs, so the temporary folder already exists when
    // the paths are pointed at it.
    engine::Application::SetPersistentDataPath(dir.str());
    engine::PlayerPrefs::Open(dir.str());
    engine::Resources::SetRoot(dir.path() / "assets");
}

PuzzleEnv::~PuzzleEnv() {
    // Hooks are process-wide, so one left set by a test that stopped early would reach the next
    // test. This body runs before the members are destroyed, so preferences leave the folder while
    // it still exists.
    engine::AtomicFile::SetFaultHook(nullptr);
    engine::Application::SetUrlOpener(nullptr);
    engine::PlayerPrefs::Open("");
    engine::Application::SetPersistentDataPath("");
}

}  // namespace puzzle_test
