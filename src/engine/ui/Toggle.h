#pragma once

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Image;

// A button that is on or off (sound, music, vibration). A click flips it and then fires onClick like a
// button; onValueChanged tells the new state. While on, `onObject` is shown and `offObject` hidden
// (e.g. the "volume_up" and "volume_off" icons), and the fill image takes `onColor` or `offColor`.
class Toggle : public Button {
    ENGINE_COMPONENT(Toggle)

public:
    UIEvent<bool> onValueChanged;
    Ref<GameObject> onObject;
    Ref<GameObject> offObject;
    Ref<Image> fill;
    Color onColor = Color::white();
    Color offColor = Color::white();

    bool isOn() const { return on_; }
    void set_isOn(bool on);
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData&) override;
    void OnCloned(const CloneMap& map) override;
    void Report(nlohmann::json& entry) const override;

private:
    void Show();
    bool on_ = true;
};

}  // namespace engine
