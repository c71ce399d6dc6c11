/*
 * Fills the menu once, in Start, from the settings' ItemsImg; that list must be built by then, as
 * tiles are not added later.
 */
#include "puzzle/ItemsColl.h"

#include "engine/Debug.h"
#include "puzzle/GameSett.h"
#include "puzzle/ItemImg.h"

namespace puzzle {

void ItemsColl::Start() {
    GameSett* sett = GameSett::getInstance();
    if (!sett || !Pref_ItemImg) {
        engine::Debug::LogError("ItemsColl - no level settings or no tile template; the list stays empty");
        return;
    }
    for (int i = 0; i < static_cast<int>(sett->ItemsImg.size()); ++i) {
        const ItemsStarted& item = *sett->ItemsImg[static_cast<std::size_t>(i)];
        // A new level's paint texture is plain white, so DefSprite stands in for it.
        ItemImg::Create(*Pref_ItemImg, gameObject()->transform(), i,
                        item.IsNew ? sett->DefSprite : item.sp_mainMenu);
    }
}

}  // namespace puzzle
