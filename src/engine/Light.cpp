/*
 * Finds the key light by a fresh search on each call, and connects a light to the render world and
 * the report.
 */
#include "engine/Light.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"
#include "engine/render/RenderWorld.h"

namespace engine {

Light* Light::key() {
    Runtime* rt = Runtime::Current();
    if (!rt)
        return nullptr;
    for (Scene* s : rt->scenes()) {
        if (!s)
            continue;
        // Order decides between several lights: scenes first, then objects, then components. An
        // unlit candidate, inactive or disabled, is passed over.
        for (GameObject* g : s->AllObjects())
            if (g->isLive())
                for (Light* l : g->GetComponents<Light>())
                    if (l->enabled())
                        return l;
    }
    return nullptr;
}

void Light::Report(nlohmann::json& entry) const {
    entry["intensity"] = intensity;
    entry["enabled"] = enabled();
}

void Light::JoinWorld(RenderWorld& world) {
    world.AddLight(this);
}

}  // namespace engine
