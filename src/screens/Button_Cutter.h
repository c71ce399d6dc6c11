#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class GameObject;
class Graphic;
class Image;
}  // namespace engine

namespace screens {

// One chisel-choice button of the carving screen. A free chisel installs itself into the chisel control
// when pressed; a locked one asks for a rewarded advertisement instead, and stays locked until one has
// been watched to the end (the unlock is stored under "knife" + its number and holds from then on).
class Button_Cutter : public engine::Behaviour {
    ENGINE_COMPONENT(Button_Cutter)

public:
    // The chisel template this button installs (it carries a Cutter).
    std::shared_ptr<engine::GameObject> prefab;
    // Marked on the button whose chisel the screen starts with; set whenever this button installs.
    bool isSelect = false;
    // The button control on the same object.
    engine::Ref<engine::Button> button;
    int knifeId = 0;
    bool locked = false;
    // The lock over the icon (an image or an icon glyph).
    engine::Ref<engine::Graphic> lockedImage;
    engine::Ref<engine::Image> knifeImage;
    // The icon's colour while free, and the same with alpha 0.6 while locked.
    engine::Color activeColor = engine::Color::white();
    engine::Color lockedColor{1.0f, 1.0f, 1.0f, 0.6f};

    // The press: a locked chisel asks for a rewarded advertisement, a free one is installed.
    void selectCutter();
    // Makes the button pressable again.
    void ResetButton();

    // Installs this chisel into the chisel control and makes one cut at once; the button can no longer
    // be pressed (its chisel is the one in use).
    void Install();
    // Shows or hides the lock over the icon.
    void ShowLock(bool shown);
    // True while the chisel needs a rewarded advertisement, the stored unlock taken into account (also
    // before this button's own first frame).
    bool IsLockedNow() const;

    void Awake() override;
    void Start() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

private:
    bool StoredUnlock() const;
};

}  // namespace screens
