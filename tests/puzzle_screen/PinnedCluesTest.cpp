// The clues stay readable: at the fitted zoom they sit beside the grid inside the view (never under a
// bar), and zoomed in to the limit and panned to every corner the clue areas that would leave the view
// are pinned to its top and left edges, still over their columns and rows.

#include <nlohmann/json.hpp>

#include "ScreenFixture.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "puzzle/CluePin.h"
#include "scenes/PuzzleScene.h"

namespace puzzle_screen {
namespace {

using engine::Rect;

// A 25x25 level with many clues on each line: a checkerboard of 2 by 2 blocks with a full ring.
std::vector<std::string> Big() {
    std::vector<std::string> rows(25, std::string(25, '.'));
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            if (x == 0 || y == 0 || x == 24 || y == 24 || ((x / 2 + y / 2) % 2 == 0 && x % 2 == 0))
                rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = '#';
    return rows;
}

class Pinned : public ScreenTest, public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void SetUp() override {
        engine::Screen::Set(GetParam().first, GetParam().second);
        Levels({Big()});
        Open();
        Frames(2);
    }
    puzzle::CluePin* pin() const {
        engine::GameObject* g = Find("CluePin");
        return g ? g->GetComponent<puzzle::CluePin>() : nullptr;
    }
    static bool Inside(const Rect& r, const Rect& view) {
        constexpr float e = 0.75f;  // pixels
        return r.width > 0.0f && r.height > 0.0f && r.x >= view.x - e && r.xMax() <= view.xMax() + e &&
               r.y >= view.y - e && r.yMax() <= view.yMax() + e;
    }
    // The column clues span the view's width where the view is narrower than the board: only their
    // top edge and height must be inside; the row clues likewise with their left edge and width.
    void ExpectCluesReadable(const char* where) {
        SCOPED_TRACE(where);

        const Rect view = engine::Camera::main()->pixelRect();
        const Rect cols = pin()->columnClues(), rows = pin()->rowClues();
        EXPECT_LE(cols.yMax(), view.yMax() + 0.75f) << "the column clues never go above the view (the bar)";
        EXPECT_GE(cols.y, view.y - 0.75f);
        EXPECT_LT(cols.x, view.xMax());
        EXPECT_GT(cols.xMax(), view.x);
        EXPECT_GE(rows.x, view.x - 0.75f) << "the row clues never go left of the view";
        EXPECT_LE(rows.xMax(), view.xMax() + 0.75f);
        EXPECT_LT(rows.y, view.yMax());
        EXPECT_GT(rows.yMax(), view.y);
        // A clue number of the top-left column and of the top row, where they are drawn.
        const engine::Vector3 colNum = game()->cols[0].back().text_num->gameObject()->transform()->position();
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint(colNum);
        EXPECT_LE(s.y, view.yMax());
        EXPECT_GE(s.y, cols.y);
    }
};

TEST_P(Pinned, CluesAreInViewAtTheFitAndPinnedWhenZoomedInAnywhere) {
    const Rect view = engine::Camera::main()->pixelRect();
    EXPECT_FALSE(pin()->columnsPinned());
    EXPECT_FALSE(pin()->rowsPinned());
    EXPECT_TRUE(Inside(pin()->columnClues(), view));
    EXPECT_TRUE(Inside(pin()->rowClues(), view));
    ExpectCluesReadable("fitted");

    // The closest zoom: the wheel turned in until it stops. It leaves room for five cells beside the
    // pinned clues each way.
    puzzle::PinchZoom& z = *zoom();
    for (int k = 0; k < 120; ++k)
        Step([] { engine::Input::Wheel(1.0f); });
    Frames(2);
    const float unit = view.height / (2.0f * engine::Camera::main()->orthographicSize);
    EXPECT_GE(view.width / unit, static_cast<float>(game()->max_length_row) + 4.99f);
    EXPECT_GE(view.height / unit, static_cast<float>(game()->max_length_col) + 4.99f);
    EXPECT_GE(unit, 30.0f) << "cells big enough for a finger";
    const struct {
        const char* where;
        float x, y;
    } corners[] = {{"top left", 1e4f, -1e4f},
                   {"top right", -1e4f, -1e4f},
                   {"bottom left", 1e4f, 1e4f},
                   {"bottom right", -1e4f, 1e4f},
                   {"middle", -12.0f, -18.0f}};
    for (const auto& c : corners) {
        z.DeltaPos = {};
        z.Move({c.x, c.y, 0.0f});
        Frames(1);
        ExpectCluesReadable(c.where);
    }
    // Far from the top-left corner both areas are pinned, and the corner where they meet is covered.
    z.DeltaPos = {};
    z.Move({-1e4f, 1e4f, 0.0f});
    Frames(1);
    EXPECT_TRUE(pin()->columnsPinned());
    EXPECT_TRUE(pin()->rowsPinned());
    EXPECT_TRUE(Find("Board/ClueCorner")->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Sizes, Pinned,
                         ::testing::Values(std::pair{540, 960}, std::pair{1920, 1080}, std::pair{390, 844}),
                         [](const auto& info) {
                             return std::to_string(info.param.first) + "x" +
                                    std::to_string(info.param.second);
                         });

}  // namespace
}  // namespace puzzle_screen
