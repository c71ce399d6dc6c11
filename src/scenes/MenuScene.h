#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/Vector2.h"

namespace engine {
class UiLayout;
}
namespace screens {
class myLoad;
}

namespace scenes {

// "menu", the main menu: a turned piece on a stand slowly turning in a warm studio light under the
// game's title, the big Play button, and round buttons for the settings (sound, music, vibration and
// the haptics switch), rating the game and the privacy note, and the Orders list. Layouts:
// assets/ui/menu.json, and the panels over it, menu-settings.json, menu-privacy.json and menu-orders.json.
class MenuScene {
public:
    static constexpr const char* kName = "menu";
    static constexpr const char* kLayout = "menu";
    static constexpr const char* kSettingsLayout = "menu-settings";
    static constexpr const char* kPrivacyLayout = "menu-privacy";
    // The orders list over the menu: one row per order with its stars, locked ones closed.
    static constexpr const char* kOrdersLayout = "menu-orders";

    static void Register();
    static void Build();

    // The piece on the stand: a profile left to right with both ends on the axis (y = minus the
    // radius), standing upright on the menu.
    static std::vector<engine::Vector2> PieceProfile();

private:
    // The Orders button and its panel, wired: a row opens its order on the carving screen.
    static void BuildOrders(const engine::UiLayout& menu, engine::Ref<screens::myLoad> nav);
};

}  // namespace scenes
