#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Text.h"

namespace puzzle {

// The header row over a level pack in the level menu: its title and how many of its levels are solved
// ("12 / 66").
class PackHeader : public engine::Behaviour {
    ENGINE_COMPONENT(PackHeader)

public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> count;
    int solved = 0;
    int total = 0;

    void Show(const std::string& packTitle, int solvedLevels, int totalLevels);
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;
};

}  // namespace puzzle
