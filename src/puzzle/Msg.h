#pragma once

#include <string>

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace puzzle {

// A line of text on a small panel that hides itself after `tmax_db` seconds of game time. A second
// message replaces the first and restarts the time.
class Msg : public engine::Behaviour {
    ENGINE_COMPONENT(Msg)

public:
    static inline engine::Ref<Msg> instance;
    static Msg* getInstance() { return instance.get(); }

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> text;
    float t_db = 0.0f;
    float tmax_db = 4.5f;

    void StartShow(const std::string& msg);
    void Hide();
    bool shown() const;

    // Registered at creation, so the screens can use it before its first frame.
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Report(nlohmann::json& entry) const override;
};

}  // namespace puzzle
