/*
 * Runs one tween at a time: Play records the start values, Advance moves the clock, and Apply
 * turns the clock into an eased scale and colour. States are looked up by name on each use, so a
 * state replaced while it plays takes effect at the next step, though the start values stay as
 * Play recorded them.
 */
#include "engine/Animator.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"

namespace engine {

namespace {
float Eased(Animator::Ease e, float t) {
    t = Mathf::Clamp01(t);
    switch (e) {
        case Animator::Ease::Linear:
            return t;
        case Animator::Ease::EaseOut:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Animator::Ease::EaseInOut:
            return t * t * (3.0f - 2.0f * t);
        case Animator::Ease::Back: {
            // Overshoots a little and settles: a lively pop.
            const float c1 = 1.70158f, c3 = c1 + 1.0f;
            // u runs from -1 to 0, which gives 0 at the start and 1 at the end, with a peak of
            // about 1.1 near t = 0.58.
            float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
    }
    return t;
}
}  // namespace

// The returned reference points into a vector, so adding another state may invalidate it.
Animator::State& Animator::AddState(State state) {
    for (State& s : states_)
        if (s.name == state.name) {
            s = std::move(state);
            return s;
        }
    states_.push_back(std::move(state));
    return states_.back();
}

const Animator::State* Animator::FindState(const std::string& name) const {
    for (const State& s : states_)
        if (s.name == name)
            return &s;
    return nullptr;
}

void Animator::Play(const std::string& stateName) {
    const State* s = FindState(stateName);
    if (!s) {
        Debug::LogError("Animator on '" + (gameObject() ? gameObject()->path() : std::string("?")) +
                        "' has no state '" + stateName + "'");
        return;
    }
    current_ = stateName;
    elapsed_ = 0.0f;
    playing_ = true;
    // The start values must be read before Apply writes to the object, or the tween would start
    // from its own output.
    if (Transform* t = transform())
        startScale_ = s->fromScale.value_or(t->localScale);
    if (Graphic* g = GetComponent<Graphic>())
        startColor_ = s->fromColor.value_or(g->color);
    Apply(0.0f);
    // A zero, negative or NaN duration jumps straight to the end, even for a looping state, and
    // avoids a division by it.
    if (!(s->duration > 0.0f)) {
        Apply(1.0f);
        playing_ = false;
    }
}

float Animator::normalizedTime() const {
    const State* s = FindState(current_);
    if (!s)
        return 0.0f;
    if (!(s->duration > 0.0f))
        return 1.0f;
    float n = elapsed_ / s->duration;
    return s->loop ? n : std::min(n, 1.0f);
}

void Animator::Apply(float n) {
    const State* s = FindState(current_);
    if (!s)
        return;
    float t = n;
    if (s->loop) {
        // Folds the growing time into a back-and-forth: n = 1.25 gives 0.75 on the way back, and n
        // = 2.5 gives 0.5 on the way out again.
        float phase = std::fmod(n, 2.0f);
        t = phase <= 1.0f ? phase : 2.0f - phase;
    }
    float k = Eased(s->ease, t);
    if (s->scale)
        if (Transform* tr = transform())
            tr->localScale = Vector3::Lerp(startScale_, *s->scale, k);
    if (s->color)
        if (Graphic* g = GetComponent<Graphic>())
            g->color = Color::Lerp(startColor_, *s->color, k);
}

void Animator::Advance(float dt) {
    if (!playing_)
        return;
    const State* s = FindState(current_);
    if (!s) {
        playing_ = false;
        return;
    }
    // A negative step is ignored, so time does not run backwards.
    elapsed_ += std::max(0.0f, dt);
    float n = s->duration > 0.0f ? elapsed_ / s->duration : 1.0f;
    if (!s->loop && n >= 1.0f) {
        // A frame may step past the end, so the last values are applied exactly before the object
        // is released.
        Apply(1.0f);
        playing_ = false;
        return;
    }
    Apply(n);
}

void Animator::OnEnable() {
    if (!defaultState.empty() && HasState(defaultState))
        Play(defaultState);
}

void Animator::Update() {
    Advance(Time::deltaTime());
}

void Animator::Report(nlohmann::json& entry) const {
    entry["state"] = current_;
    entry["normalizedTime"] = normalizedTime();
}

}  // namespace engine
