/*
 * Shows a level pack's title and solved count, and passes both text references through the clone
 * map when the header is copied.
 */
#include "puzzle/PackHeader.h"

#include <nlohmann/json.hpp>

#include "engine/CloneMap.h"

namespace puzzle {

void PackHeader::Show(const std::string& packTitle, int solvedLevels, int totalLevels) {
    // Kept even without a count text, because Report reads them.
    solved = solvedLevels;
    total = totalLevels;
    if (engine::Text* t = title.get())
        t->text = packTitle;
    if (engine::Text* t = count.get())
        t->text = std::to_string(solved) + " / " + std::to_string(total);
}

void PackHeader::OnCloned(const engine::CloneMap& map) {
    map.Remap(title);
    map.Remap(count);
}

void PackHeader::Report(nlohmann::json& entry) const {
    entry["solved"] = solved;
    entry["total"] = total;
}

}  // namespace puzzle
