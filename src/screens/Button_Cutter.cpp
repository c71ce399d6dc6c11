/*
 * Runs one chisel button from its stored unlock to the chisel in use. Start settles whether it is
 * locked and makes selectCutter its click action. A press on a locked button goes to the manager
 * as a reward request; a press on a free one tells the manager the number, then Install hands the
 * template to the chisel control. The unlock is only read here, not written.
 */
#include "screens/Button_Cutter.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "lathe/MoveCutter.h"
#include "screens/MyGameManager.h"

namespace screens {

void Button_Cutter::Awake() {
    button = GetComponent<engine::Button>();
}

bool Button_Cutter::StoredUnlock() const {
    // Chisel 3 is looked up as "knife3", and only the value 1 counts as unlocked.
    return engine::PlayerPrefs::GetInt("knife" + std::to_string(knifeId)) == 1;
}

bool Button_Cutter::IsLockedNow() const {
    return locked && !StoredUnlock();
}

void Button_Cutter::ShowLock(bool shown) {
    if (engine::Graphic* lock = lockedImage.get())
        lock->gameObject()->SetActive(shown);
}

void Button_Cutter::Start() {
    if (engine::Button* b = button.get()) {
        // Clearing first leaves selectCutter as the one action added in code, so a press cannot
        // install twice.
        b->onClick.RemoveAllListeners();
        engine::Ref<Button_Cutter> self(this);
        b->onClick.AddListener([self] {
            if (self)
                self->selectCutter();
        });
    }
    if (engine::Image* icon = knifeImage.get()) {
        // The icon's own colour has to be read before the tint is applied below, or the faded
        // colour would be kept as the free one.
        activeColor = icon->color;
        lockedColor = {activeColor.r, activeColor.g, activeColor.b, 0.6f};
    }
    if (StoredUnlock())
        locked = false;
    ShowLock(locked);
    if (engine::Image* icon = knifeImage.get())
        icon->color = locked ? lockedColor : activeColor;

    // With a manager on the screen, it installs the starting chisel (so its number is the one in use);
    // a screen without one installs a free chisel marked to start selected here.
    if (isSelect && !locked && !MyGameManager::Instance)
        Install();
}

void Button_Cutter::Install() {
    lathe::MoveCutter* control = lathe::MoveCutter::moveCutter.get();
    // Even when nothing can be installed, the button is still disabled and marked as selected
    // below.
    if (!control || !prefab) {
        engine::Debug::Log("Button_Cutter: no chisel control or no chisel for button " +
                           std::to_string(knifeId) + "; nothing installed");
    } else {
        control->UpdateCutter(*prefab);
        control->Cut();
    }
    if (engine::Button* b = button.get())
        b->set_interactable(false);
    isSelect = true;
}

void Button_Cutter::selectCutter() {
    MyGameManager* manager = MyGameManager::Instance.get();
    if (locked) {
        if (manager)
            manager->rewardKnifeSelect(knifeId);
        else
            engine::Debug::Log("Button_Cutter: no carving-screen manager; the locked chisel stays locked");
        return;
    }
    if (engine::Button* b = button.get())
        b->set_interactable(false);
    if (engine::Image* icon = knifeImage.get())
        icon->color = activeColor;
    // The manager hears of the choice before the chisel changes. Install disables the button once
    // more, so it ends up unpressable even if this call makes buttons pressable again.
    if (manager)
        manager->selectedKnife(knifeId);
    Install();
}

void Button_Cutter::ResetButton() {
    if (engine::Button* b = button.get())
        b->set_interactable(true);
}

void Button_Cutter::OnCloned(const engine::CloneMap& map) {
    map.Remap(button);
    map.Remap(lockedImage);
    map.Remap(knifeImage);
}

void Button_Cutter::Report(nlohmann::json& entry) const {
    entry["knifeId"] = knifeId;
    entry["locked"] = locked;
    entry["isSelect"] = isSelect;
}

}  // namespace screens
