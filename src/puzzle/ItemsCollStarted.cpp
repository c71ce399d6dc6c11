#include "puzzle/ItemsCollStarted.h"

#include "engine/CloneMap.h"
#include "engine/Debug.h"
#include "puzzle/GameSett.h"
#include "puzzle/ItemImg.h"

namespace puzzle {

void ItemsCollStarted::Start() {
    GameSett* sett = GameSett::getInstance();
    int shown = 0;
    if (!sett || !Pref_ItemImg) {
        engine::Debug::LogError(
            "ItemsCollStarted - no level settings or no tile template; the list stays empty");
    } else {
        for (const std::int32_t k : sett->StartedItemsImg) {
            if (k < 0 || k >= static_cast<int>(sett->ItemsImg.size()))
                continue;
            const ItemsStarted& item = *sett->ItemsImg[static_cast<std::size_t>(k)];
            // The settings keep a level in this list when it is finished, or all its marks are taken
            // away, while the game runs; such a level is no longer in progress.
            if (item.IsNew || item.IsEnd)
                continue;
            if (ItemImg::Create(*Pref_ItemImg, gameObject()->transform(), k, item.sp_mainMenu))
                ++shown;
        }
    }
    if (engine::GameObject* note = emptyNote.get())
        note->SetActive(shown == 0);
}

void ItemsCollStarted::OnCloned(const engine::CloneMap& map) {
    map.Remap(emptyNote);
}

}  // namespace puzzle
