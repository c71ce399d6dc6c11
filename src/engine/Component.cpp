/*
 * Supplies component defaults: a null transform without an owner, and empty report and clone
 * hooks.
 */
#include "engine/Component.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"

namespace engine {

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

void Component::Report(nlohmann::json&) const {}

void Component::OnCloned(const CloneMap&) {}

}  // namespace engine
