#pragma once

#include <vector>

#include "engine/Vector2.h"

namespace scenes {

// "menu", the main menu: a turned piece on a stand slowly turning in a warm studio light under the
// game's title, the big Play button, and round buttons for the settings (sound, music, vibration and
// the haptics switch), rating the game and the privacy note. Layouts: assets/ui/menu.json, and the
// two panels over it, menu-settings.json and menu-privacy.json.
class MenuScene {
public:
    static constexpr const char* kName = "menu";
    static constexpr const char* kLayout = "menu";
    static constexpr const char* kSettingsLayout = "menu-settings";
    static constexpr const char* kPrivacyLayout = "menu-privacy";

    static void Register();
    static void Build();

    // The piece on the stand: a profile left to right with both ends on the axis (y = minus the
    // radius), standing upright on the menu.
    static std::vector<engine::Vector2> PieceProfile();
};

}  // namespace scenes
