#pragma once

// The carving screen run for real, as the end-to-end tests drive it: its layout read from a first
// dump, the game started with a script in a temporary folder, dumps read back.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace carving_run {

using nlohmann::json;
using test_support::ProgramRun;
using test_support::TempDir;

inline constexpr int kWidth = 540;
inline constexpr int kHeight = 960;

// The carving screen as the first dump shows it: the view, the blank and the chisel's reach.
struct Layout {
    float camX = 0, camY = 0, camZ = 0, fov = 60;
    float woodX = 0, woodY = 0, halfLength = 0, radius = 0;
    float maxY = 0;
    std::vector<std::vector<float>> blank;

    // Window pixels (top-left origin, as scripts give them) of the world point (x, y, 0).
    std::pair<int, int> Pixel(float x, float y) const {
        const float halfH = -camZ * std::tan(fov * 0.5f * 3.14159265f / 180.0f);
        const float halfW = halfH * static_cast<float>(kWidth) / static_cast<float>(kHeight);
        const float px = (0.5f + 0.5f * (x - camX) / halfW) * kWidth;
        const float py = (0.5f - 0.5f * (y - camY) / halfH) * kHeight;
        return {static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))};
    }
    // The pointer position that puts the chisel's tip at height `tipY` (the control stands 0.9 below
    // the chisel, whose tip is its reach + 0.02 above it).
    std::pair<int, int> Tip(float x, float tipY) const { return Pixel(x, tipY - 0.9f - (maxY + 0.02f)); }
};

inline const json* Component(const json& dump, const std::string& path, const std::string& type) {
    for (const json& scene : dump["scenes"])
        for (const json& o : scene["objects"])
            if (o["path"] == path)
                for (const json& c : o["components"])
                    if (c["type"] == type)
                        return &c;
    return nullptr;
}
inline int CountNamed(const json& dump, const std::string& path) {
    int n = 0;
    for (const json& scene : dump["scenes"])
        for (const json& o : scene["objects"])
            n += o["path"] == path ? 1 : 0;
    return n;
}

class CarvingRun : public ::testing::Test {
protected:
    // The game started on its carving screen ("Game"; it opens on the menu otherwise).
    int Start(const std::string& args, const std::string& env = "") {
        ProgramRun::Options options;
        options.env = env + " MESA_SHADER_CACHE_DIR='" + (tmp_ / "mesa") + "' XDG_CACHE_HOME='" +
                      (tmp_ / "cache") + "'";
        options.workDir = tmp_.path();
        const ProgramRun r =
            ProgramRun::Run(TURNERY_EXE, "--scene Game " + args + " --data-dir '" + (tmp_ / "data") + "'",
                            tmp_.path(), options);
        err_ = r.err;
        return r.status;
    }
    json Dump(const std::string& name) { return json::parse(TempDir::ReadText(tmp_ / name), nullptr, false); }

    // Reads the screen's layout from a dump of its first frames.
    Layout ReadLayout() {
        EXPECT_EQ(Start("--headless --frames 3 --dump first.json"), 0) << err_;
        const json d = Dump("first.json");
        Layout l;
        EXPECT_EQ(d["activeScene"], "Game");
        const json* cam = Component(d, "Main Camera", "Camera");
        const json* camT = Component(d, "Main Camera", "Transform");
        const json* woodT = Component(d, "Wood", "Transform");
        const json* wood = Component(d, "Wood", "Wood");
        const json* control = Component(d, "Chisel Control", "MoveCutter");
        if (!cam || !camT || !woodT || !wood || !control) {
            ADD_FAILURE() << "the carving screen lacks its camera, workpiece or chisel control";
            return l;
        }
        l.fov = (*cam)["fieldOfView"];
        l.camX = (*camT)["localPosition"][0];
        l.camY = (*camT)["localPosition"][1];
        l.camZ = (*camT)["localPosition"][2];
        l.woodX = (*woodT)["localPosition"][0];
        l.woodY = (*woodT)["localPosition"][1];
        l.blank = (*wood)["contour"].get<std::vector<std::vector<float>>>();
        l.halfLength = l.blank.back()[0];
        l.radius = -l.blank[1][1];
        l.maxY = (*control)["MaxY"];
        EXPECT_TRUE((*control)["hasCutter"].get<bool>()) << "the first chisel is installed at the start";
        return l;
    }

    TempDir tmp_{"carving-run"};
    std::string err_;
};

}  // namespace carving_run
