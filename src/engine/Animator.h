#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Vector3.h"

namespace engine {

// Plays named states on its object. A state is a short tween, set up by the scene: over `duration`
// seconds of game time the object's local scale and/or the colour of the object's Graphic (if it has
// one) move from where they are when the state starts (or from the given start values) to the state's
// values, with an ease. A looping state goes back and forth until another state is played. Once a
// state has finished, the animator leaves the object alone, so other code may change its scale.
// Enabling the animator plays `defaultState` from its start (if set).
class Animator : public Behaviour {
    ENGINE_COMPONENT(Animator)

public:
    enum class Ease { Linear, EaseOut, EaseInOut, Back };

    struct State {
        std::string name;
        float duration = 0.15f;
        std::optional<Vector3> scale;
        std::optional<Color> color;
        std::optional<Vector3> fromScale;  // unset: the scale when the state starts
        std::optional<Color> fromColor;    // unset: the colour when the state starts
        Ease ease = Ease::EaseOut;
        bool loop = false;  // ping-pong between the start and the state's values
    };

    std::string defaultState;

    // Adds a state or replaces the one of the same name.
    State& AddState(State state);
    const State* FindState(const std::string& name) const;
    bool HasState(const std::string& name) const { return FindState(name) != nullptr; }

    // Starts a state from its beginning (even when it is the current one). An unknown name is logged
    // and changes nothing.
    void Play(const std::string& stateName);
    // The state playing (or last played); empty before any.
    const std::string& currentStateName() const { return current_; }
    bool IsInState(const std::string& name) const { return current_ == name; }
    // Seconds into the current state over its duration: 0 at the start, 1 at the end, growing on for a
    // looping state.
    float normalizedTime() const;
    bool isPlaying() const { return playing_; }

    // Advances the current state by `dt` seconds (Update does it with the frame's game time).
    void Advance(float dt);

    void OnEnable() override;
    void Update() override;
    void Report(nlohmann::json& entry) const override;

private:
    void Apply(float t);

    std::vector<State> states_;
    std::string current_;
    float elapsed_ = 0.0f;
    bool playing_ = false;
    Vector3 startScale_{1, 1, 1};
    Color startColor_ = Color::white();
};

}  // namespace engine
