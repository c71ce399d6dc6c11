/*
 * Fills the level menu once, at Start: the optional endless row, then a tile for each level that
 * is not hidden, with a header before each pack's first level. Rows land in the order they are
 * instantiated, so the order of these steps is the order on screen.
 */
#include "puzzle/ItemsColl.h"

#include "engine/Debug.h"
#include "puzzle/GameSett.h"
#include "puzzle/ItemImg.h"
#include "puzzle/PackHeader.h"

namespace puzzle {

void ItemsColl::Start() {
    GameSett* sett = GameSett::getInstance();
    if (!sett || !Pref_ItemImg) {
        engine::Debug::LogError("ItemsColl - no level settings or no tile template; the list stays empty");
        return;
    }
    engine::Transform* list = gameObject()->transform();
    if (Pref_Endless)
        engine::Instantiate(*Pref_Endless, list);
    std::size_t pack = 0;
    for (int i = 0; i < static_cast<int>(sett->ItemsImg.size()); ++i) {
        // One cursor walks the packs along with the levels, so packs must be sorted by first, with
        // no two sharing a value.
        if (Pref_Header && pack < sett->packs.size() && sett->packs[pack].first == i) {
            const LevelPacks::Pack& p = sett->packs[pack++];
            int solved = 0, total = 0;
            for (int k = p.first; k < p.first + p.count && k < static_cast<int>(sett->ItemsImg.size()); ++k) {
                const ItemsStarted& level = *sett->ItemsImg[static_cast<std::size_t>(k)];
                total += !level.hidden;
                solved += !level.hidden && level.IsEnd;
            }
            if (engine::GameObject* header = engine::Instantiate(*Pref_Header, list)) {
                header->set_name(header->name() + std::to_string(pack));
                if (PackHeader* h = header->GetComponent<PackHeader>())
                    h->Show(p.title, solved, total);
            }
        }
        const ItemsStarted& item = *sett->ItemsImg[static_cast<std::size_t>(i)];
        // Skipped without renumbering: the tiles after it keep their list index.
        if (item.hidden)
            continue;
        ItemImg::Create(*Pref_ItemImg, list, i, item.IsNew ? sett->DefSprite : item.sp_mainMenu);
    }
}

}  // namespace puzzle
