/*
 * Switches a button between two stored sizes and plays a sound on entering and clicking. Start
 * measures the button before it registers the handlers, which then assign one size or the other.
 */
#include "screens/hover_controller.h"

#include "audio/SoundManagerv2.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/ui/EventTrigger.h"

namespace screens {

namespace {

void Play(const char* name) {
    if (audio::SoundManagerv2* sounds = audio::SoundManagerv2::Instance.get())
        sounds->playClip(name);
    else
        engine::Debug::Log(std::string("hover_controller: no sound registry; \"") + name + "\" not played");
}

}  // namespace

engine::Vector3 hover_controller::Enlarged(engine::Vector3 s) {
    // A scale of 2 becomes 2.1, and a mirrored -1 becomes -1.05, so a flipped button grows as
    // well.
    return {s.x + s.x * 5.0f / 100.0f, s.y + s.y * 5.0f / 100.0f, s.z + s.z * 5.0f / 100.0f};
}

void hover_controller::hover() {
    Play("hover");
    transform()->localScale = hover_scale;
}

void hover_controller::end_hover() {
    transform()->localScale = firstScale;
}

void hover_controller::click() {
    Play("click");
    // The pointer is usually still over the button here; it stays at its own size until the next
    // enter event.
    end_hover();
}

void hover_controller::Start() {
    firstScale = transform()->localScale;
    hover_scale = Enlarged(firstScale);
    // Without this flag, hiding the button before Start would overwrite its scale with the default
    // firstScale of 1.
    started_ = true;

    auto* trigger = gameObject()->AddComponent<engine::EventTrigger>();
    engine::Ref<hover_controller> self(this);
    trigger->AddEntry(engine::EventTriggerType::PointerEnter, [self](engine::PointerEventData&) {
        if (self)
            self->hover();
    });
    trigger->AddEntry(engine::EventTriggerType::PointerExit, [self](engine::PointerEventData&) {
        if (self)
            self->end_hover();
    });
    trigger->AddEntry(engine::EventTriggerType::PointerClick, [self](engine::PointerEventData&) {
        if (self)
            self->click();
    });
}

void hover_controller::OnDisable() {
    // Hidden while the pointer was over it: no exit will come, so it would stay enlarged for good.
    if (started_)
        end_hover();
}

}  // namespace screens
