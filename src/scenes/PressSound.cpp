/*
 * On pointer down, asks the shared sound manager for the named clip, unless the object's control
 * is disabled.
 */
#include "scenes/PressSound.h"

#include "audio/SoundManagerv2.h"
#include "engine/ui/Selectable.h"

namespace scenes {

void PressSound::OnPointerDown(engine::PointerEventData&) {
    // An object without a Selectable still sounds.
    if (auto* s = GetComponent<engine::Selectable>(); s && !s->interactable())
        return;
    if (audio::SoundManagerv2* sounds = audio::SoundManagerv2::Instance.get())
        sounds->playClip(soundName);
}

}  // namespace scenes
