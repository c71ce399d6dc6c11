#pragma once

#include <memory>

#include "engine/Material.h"
#include "lathe/ChiselList.h"

namespace engine {
class GameObject;
}
namespace lathe {
class Wood;
}
namespace screens {
class MyGameManager;
class myLoad;
}  // namespace screens

namespace scenes {

// "Game", the carving screen: a warm workshop view of the lathe (headstock, tailstock and bed), the
// spinning blank between the centres, the chisel control below it with the first chisel installed, the
// carving-screen state, the chisel sounds with their clips, and the shavings and burst effects. The
// camera keeps the whole blank and the chisel in view on tall phones and wide desktop windows alike.
class GameScene {
public:
    static constexpr const char* kName = "Game";
    // The controls' layout, assets/ui/carving.json.
    static constexpr const char* kLayout = "carving";

    // Registers the builder with the scene manager under kName; it reads the chisel list each time.
    static void Register();
    // Builds the carving screen from `content` into the active scene.
    static void Build(const lathe::ChiselList& content);

    // The template of one chisel: a Cutter with the tip, body size and blade material, and its handle.
    static std::shared_ptr<engine::GameObject> ChiselTemplate(const lathe::ChiselList::Chisel& chisel,
                                                              std::shared_ptr<engine::Material> blade);
    // The shavings thrown on every step that removes wood (coloured per chisel by the control).
    static std::shared_ptr<engine::GameObject> ShavingsTemplate();
    // The burst of chips where a piece breaks off.
    static std::shared_ptr<engine::GameObject> BurstTemplate();

    // The controls from the layout, wired: Home, Restart, Undo, Next, the first carving's hint, and one
    // chisel button per chisel.
    static void BuildControls(const lathe::ChiselList& content, screens::MyGameManager& manager,
                              screens::myLoad& load, lathe::Wood& wood);

    // Where the camera stands and what it keeps in view (the plane z = 0).
    static constexpr float kCameraY = -0.5f;
    static constexpr float kCameraZ = -11.0f;
    static constexpr float kViewHalfWidth = 3.5f;
    static constexpr float kViewHalfHeight = 4.9f;
};

}  // namespace scenes
