#pragma once

#include <cstdint>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {
class GameObject;
}

namespace screens {

// The finish's confetti: ribbons of paper in the paint colours rain down over the whole screen,
// swaying, turning and fluttering (each ribbon's width swings through its edge as it tumbles), for
// `seconds`, then the last ones fall out of sight. They are interface pictures under `area` (a
// rectangle over the screen that takes no presses), sized in canvas units so they read on a phone.
class ConfettiRain : public engine::Behaviour {
    ENGINE_COMPONENT(ConfettiRain)

public:
    engine::Ref<engine::GameObject> area;
    std::vector<engine::Color> colours;
    int count = 110;
    float seconds = 5.0f;
    std::uint32_t seed = 20240611u;

    // Starts the rain (again).
    void Play();
    // Ribbons still on screen.
    int live() const;

    void Update() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

private:
    struct Ribbon {
        engine::Ref<engine::GameObject> go;
        engine::Vector2 at, velocity;
        float width = 12.0f, height = 30.0f, phase = 0.0f, flutter = 6.0f, spin = 90.0f, angle = 0.0f;
        float sway = 30.0f;
        bool done = false;
    };
    float Random(float lo, float hi);
    void Launch(Ribbon& r, float w, float h, bool first);

    std::vector<Ribbon> ribbons_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
    std::uint32_t state_ = 1;
};

}  // namespace screens
