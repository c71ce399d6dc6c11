#pragma once

namespace scenes {

// "showCase" until the showcase screen is built: the finished piece the carving screen carried over,
// turning under a warm light, with a way back to the menu and a way to carve again. Layout:
// assets/ui/finished.json.
class FinishedPieceScene {
public:
    static constexpr const char* kName = "showCase";
    static constexpr const char* kLayout = "finished";

    static void Register();
    static void Build();
};

}  // namespace scenes
