/*
 * Rains paper ribbons over a rectangle for a set time. Play clears the last rain and creates the
 * ribbons, Launch gives each its random start and motion, and Update moves them every frame. A
 * ribbon that falls out below starts again at the top until the time is up, then it is hidden;
 * when none is left, Update does nothing until the next Play.
 */
#include "screens/ConfettiRain.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace screens {

float ConfettiRain::Random(float lo, float hi) {
    // The unsigned state wraps at 32 bits; its upper 24 bits over 16777216 give a fraction from 0
    // to just under 1, so 8388608 with the range 10 to 16 gives 13.
    state_ = state_ * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state_ >> 8) / 16777216.0f;
}

void ConfettiRain::Launch(Ribbon& r, float w, float h, bool first) {
    // For a height of 1000 the first launch starts between 1000 and 1900, so the ribbons arrive
    // spread out; later ones start between 1020 and 1080.
    r.at = {Random(0.0f, w), first ? h + Random(0.0f, h * 0.9f) : h + Random(20.0f, 80.0f)};
    r.velocity = {Random(-30.0f, 30.0f), -Random(150.0f, 300.0f)};
    r.width = Random(10.0f, 16.0f);
    r.height = Random(24.0f, 38.0f);
    r.phase = Random(0.0f, 6.283f);
    r.flutter = Random(4.0f, 9.0f);
    r.spin = Random(-160.0f, 160.0f);
    r.angle = Random(0.0f, 360.0f);
    r.sway = Random(15.0f, 45.0f);
}

void ConfettiRain::Play() {
    engine::GameObject* parent = area.get();
    if (!parent || colours.empty())
        return;
    // The same seed repeats the same draws; the lowest bit is forced on, so 20240610 and 20240611
    // act alike.
    state_ = seed | 1u;
    for (Ribbon& r : ribbons_)
        if (r.go)
            engine::Destroy(r.go.get());
    ribbons_.assign(static_cast<std::size_t>(std::max(0, count)), Ribbon{});
    const engine::Rect box = engine::RectTransform::Of(parent)->rect();
    for (std::size_t i = 0; i < ribbons_.size(); ++i) {
        Ribbon& r = ribbons_[i];
        engine::GameObject* go =
            engine::GameObject::Create("Ribbon" + std::to_string(i), parent->transform());
        engine::RectTransform* rt = engine::RectTransform::Of(go);
        rt->anchorMin = rt->anchorMax = {0.0f, 0.0f};
        rt->pivot = {0.5f, 0.5f};
        auto* img = go->AddComponent<engine::Image>();
        img->raycastTarget = false;
        img->cornerRadius = 2.0f;
        img->color = colours[i % colours.size()];
        r.go = go;
        Launch(r, box.width, box.height, true);
    }
    elapsed_ = 0.0f;
    playing_ = true;
}

int ConfettiRain::live() const {
    int n = 0;
    for (const Ribbon& r : ribbons_)
        n += r.go && !r.done ? 1 : 0;
    return n;
}

void ConfettiRain::Update() {
    engine::GameObject* parent = area.get();
    if (!playing_ || !parent)
        return;
    const float dt = engine::Time::deltaTime();
    elapsed_ += dt;
    const engine::Rect box = engine::RectTransform::Of(parent)->rect();
    bool any = false;
    for (Ribbon& r : ribbons_) {
        if (r.done || !r.go)
            continue;
        r.phase += r.flutter * dt;
        r.angle += r.spin * dt;
        r.at = r.at + r.velocity * dt;
        // The position is the ribbon's middle, and half the largest ribbon's diagonal is about 21,
        // so at -40 it is wholly below the area.
        if (r.at.y < -40.0f) {
            if (elapsed_ < seconds) {
                Launch(r, box.width, box.height, false);
            } else {
                r.done = true;
                r.go->SetActive(false);
                continue;
            }
        }
        any = true;
        auto* rt = engine::RectTransform::Of(r.go.get());
        // Tumbling: the ribbon shows its face, then its edge, as it turns over.
        const float face = std::max(0.15f, std::fabs(std::cos(r.phase)));
        rt->sizeDelta = {r.width * face, r.height};
        // The sway is added only for display, so r.at itself keeps falling in a straight line.
        rt->set_anchoredPosition({r.at.x + r.sway * std::sin(r.phase * 0.5f), r.at.y});
        r.go->transform()->set_localEulerAngles({0.0f, 0.0f, r.angle});
    }
    if (!any)
        playing_ = false;
}

void ConfettiRain::OnCloned(const engine::CloneMap& map) {
    map.Remap(area);
    for (Ribbon& r : ribbons_)
        map.Remap(r.go);
}

void ConfettiRain::Report(nlohmann::json& entry) const {
    entry["playing"] = playing_;
    entry["live"] = live();
}

}  // namespace screens
