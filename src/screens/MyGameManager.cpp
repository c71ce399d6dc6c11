#include "screens/MyGameManager.h"

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"

namespace screens {

void MyGameManager::Awake() {
    Instance = this;
}

void MyGameManager::Report(nlohmann::json& entry) const {
    entry["selectKnife"] = selectKnife;
    entry["particleColors"] = static_cast<int>(particleColorList.size());
}

}  // namespace screens
