#include "engine/BackKey.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/Input.h"
#include "engine/Time.h"

namespace engine {

namespace {

std::vector<BackKey*>& Live() {
    static std::vector<BackKey*> keys;
    return keys;
}

}  // namespace

bool BackKey::PressedThisFrame() {
    return Input::GetKeyDown("escape") || Input::GetKeyDown("ac back");
}

bool BackKey::Unclaimed() {
    return PressedThisFrame() && !Top() && answeredFrame_ != Time::frameCount();
}

BackKey* BackKey::Top() {
    BackKey* top = nullptr;
    for (BackKey* k : Live())
        if (!top || k->order > top->order)
            top = k;  // on a tie the one opened first stays on top of the list
    return top;
}

void BackKey::ForgetAll() {
    Live().clear();
    answeredFrame_ = -1;
}

BackKey::~BackKey() {
    std::erase(Live(), this);
}

void BackKey::OnEnable() {
    if (std::find(Live().begin(), Live().end(), this) == Live().end())
        Live().push_back(this);
}

void BackKey::OnDisable() {
    std::erase(Live(), this);
}

void BackKey::Update() {
    // Every live BackKey looks, in whatever order they run; the first to look while nothing has
    // answered yet sees the stack as it was when the key went down, so only the topmost one acts.
    if (!PressedThisFrame() || answeredFrame_ == Time::frameCount())
        return;
    if (Top() != this)
        return;
    answeredFrame_ = Time::frameCount();
    if (ready && !ready())
        return;
    if (onBack)
        onBack();
}

void BackKey::Report(nlohmann::json& entry) const {
    entry["order"] = order;
}

}  // namespace engine
