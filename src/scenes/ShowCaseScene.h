#pragma once

#include <memory>

namespace engine {
class GameObject;
}

namespace scenes {

// "showCase": the finished piece on its stand in a small studio, with the paint, finish, picture,
// export and finish controls (layouts: assets/ui/showcase.json, and showcase_capture.json for the
// shutter overlay and glow, which stay on screen while the interface is hidden for a picture).
class ShowCaseScene {
public:
    static constexpr const char* kName = "showCase";
    static constexpr const char* kLayout = "showcase";
    static constexpr const char* kCaptureLayout = "showcase_capture";
    // The finish over the screen: the confetti, the cheer and the card with the score and Rate us.
    static constexpr const char* kFinishLayout = "showcase_finish";

    static void Register();
    static void Build();

    // The paint burst: a short spray of drops in the paint's colour.
    static std::shared_ptr<engine::GameObject> PaintBurstTemplate();
    // Confetti for the finished piece: drops of every paint colour falling from above the piece.
    static void MakeConfetti(engine::GameObject* parent);
};

}  // namespace scenes
