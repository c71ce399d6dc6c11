// The demo executable itself, started with a hidden window, saves a screenshot that
// shows the scene: the renderer is wired into the runner and the demo view is registered.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Texture2D.h"

namespace {

namespace fs = std::filesystem;

struct Mean {
    float r = 0, g = 0, b = 0;
    float luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

// Mean colour around a point given from the top-left corner, as one looks at the picture.
Mean At(const engine::Texture2D& t, int x, int yFromTop) {
    Mean m;
    int y = t.height() - 1 - yFromTop, n = 0;
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            engine::Color32 c = t.GetPixel32(x + dx, y + dy);
            m.r += c.r;
            m.g += c.g;
            m.b += c.b;
            ++n;
        }
    m.r /= n;
    m.g /= n;
    m.b /= n;
    return m;
}

TEST(DemoExecutable, ScreenshotShowsTheWholeScene) {
    const fs::path exe = TURNERY_BINARY_DIR "/bin/turnery-demo";
    if (!fs::exists(exe))
        GTEST_SKIP() << "turnery-demo is not built";
    const fs::path dir = fs::temp_directory_path() / ("turnery-demo-shot-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    const fs::path shot = dir / "demo.png";
    std::string env = "MESA_SHADER_CACHE_DIR='" + (dir / "cache").string() + "' XDG_CACHE_HOME='" +
                      (dir / "cache").string() + "' ALSOFT_DRIVERS=null ";
    if (!std::getenv("DISPLAY"))
        env += "SDL_VIDEODRIVER=offscreen ";
    std::string cmd = env + "'" + exe.string() + "' --fixed-step --data-dir '" + (dir / "data").string() +
                      "' --screenshot-at 0.5:'" + shot.string() + "' --seconds 0.6 > '" +
                      (dir / "log.txt").string() + "' 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    auto tex = engine::Texture2D::LoadPNGFile(shot);
    ASSERT_TRUE(tex);
    ASSERT_EQ(tex->width(), 540);
    ASSERT_EQ(tex->height(), 960);

    // Places in the 540 x 960 portrait view of the demo.
    Mean outer = At(*tex, 110, 330);   // the untouched, weathered end of the spindle
    Mean inner = At(*tex, 320, 300);   // the freshly cut cove
    Mean button = At(*tex, 300, 766);  // the button face, left of its icon
    Mean panel = At(*tex, 40, 95);     // the light slider panel
    Mean floor = At(*tex, 30, 930);    // the parquet strip
    EXPECT_GT(inner.luma(), outer.luma() + 25.0f);
    EXPECT_GT(outer.r, outer.b + 10.0f);
    EXPECT_GT(button.r, 200.0f);
    EXPECT_GT(button.r, button.b + 80.0f);
    EXPECT_GT(panel.luma(), 200.0f);
    EXPECT_GT(floor.r, floor.b + 40.0f);
    fs::remove_all(dir);
}

}  // namespace
