#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
}

namespace test_support {

// The checks every shipped screen passes, on the rectangles the scene dump reports
// (RectTransform::WindowRect, window pixels from the top-left corner), at the window size set now:
//  - every shown element lies on screen (elements inside a clipping scroll area are left out);
//  - no two shown controls (buttons, toggles, sliders) overlap, a control inside another aside;
//  - every shown text fits its box at the size it is drawn at (best fit included) and loses no line;
//  - every shown control is at least 48 x 48 pixels at 540 x 960, and as much more as the canvas
//    scales up on a bigger window.
// Each problem is one line: the element's path and what is wrong.
class LayoutCheck {
public:
    // The window sizes screens are checked at: phone portrait at three densities, the narrow phones
    // browsers report (390 x 844, 360 x 800) upright and on their side, and desktop landscape.
    static constexpr std::array<std::pair<int, int>, 9> kSizes{{{540, 960},
                                                                {1080, 1920},
                                                                {720, 1280},
                                                                {390, 844},
                                                                {360, 800},
                                                                {844, 390},
                                                                {800, 360},
                                                                {1280, 720},
                                                                {1920, 1080}}};

    // The problems of the canvas tree under `root` as it is laid out now (the caller sets the screen).
    static std::vector<std::string> Problems(engine::GameObject* root);
    // The same for the tree as it is, and again with each hidden element shown on its own (the states
    // a screen can be in: an ad's close or skip button, a progress bar...).
    static std::vector<std::string> ProblemsInEveryState(engine::GameObject* root);
    // ProblemsInEveryState (or, with `everyState` false, Problems of the tree as it is) at each of
    // kSizes, every line starting with the size.
    static std::vector<std::string> ProblemsAtEverySize(engine::GameObject* root, bool everyState = true);
};

}  // namespace test_support
