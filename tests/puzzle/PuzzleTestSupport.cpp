#include "PuzzleTestSupport.h"

#include <fstream>
#include <iterator>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"

namespace puzzle_test {

std::shared_ptr<engine::Texture2D> Picture(const std::vector<std::string>& rows) {
    const int h = static_cast<int>(rows.size());
    const int w = h ? static_cast<int>(rows[0].size()) : 1;
    auto tex = std::make_shared<engine::Texture2D>(w, h);
    for (int r = 0; r < h; ++r)
        for (int x = 0; x < w; ++x) {
            engine::Color32 c{255, 255, 255, 255};
            switch (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(x)]) {
                case '#':
                    c = {0, 0, 0, 255};
                    break;
                case 'n':
                    c = {1, 1, 1, 255};
                    break;
                case 't':
                    c = {0, 0, 0, 254};
                    break;
                case 'g':
                    c = {128, 128, 128, 255};
                    break;
                default:
                    break;
            }
            tex->SetPixel32(x, h - 1 - r, c);
        }
    tex->Apply();
    return tex;
}

std::vector<std::string> Marks(const engine::Texture2D& tex) {
    std::vector<std::string> out;
    for (int y = tex.height() - 1; y >= 0; --y) {
        std::string row;
        for (int x = 0; x < tex.width(); ++x)
            row += tex.GetPixel(x, y) == engine::Color::black() ? '#' : '.';
        out.push_back(row);
    }
    return out;
}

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
    engine::Application::SetPersistentDataPath(dir.str());
    engine::PlayerPrefs::Open(dir.str());
    engine::Resources::SetRoot(dir.path() / "assets");
}

PuzzleEnv::~PuzzleEnv() {
    engine::AtomicFile::SetFaultHook(nullptr);
    engine::Application::SetUrlOpener(nullptr);
    engine::PlayerPrefs::Open("");
    engine::Application::SetPersistentDataPath("");
}

}  // namespace puzzle_test
