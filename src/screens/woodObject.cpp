#include "screens/woodObject.h"

#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/GameObject.h"

namespace screens {

void woodObject::Awake() {
    // Next pressed twice (or Next, then Next again on a slow frame) must not leave two pieces
    // travelling: the newer carrier wins.
    if (woodObject* older = Instance.get(); older && older != this)
        engine::Destroy(older->gameObject());
    Instance = this;
}

void woodObject::Start() {
    engine::DontDestroyOnLoad(gameObject());
}

void woodObject::OnCloned(const engine::CloneMap& map) {
    map.Remap(wood);
}

void woodObject::Report(nlohmann::json& entry) const {
    entry["hasWood"] = static_cast<bool>(wood);
}

}  // namespace screens
