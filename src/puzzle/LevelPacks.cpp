/*
 * Reads the packs into one continuous numbering of levels, and separately matches difficulty marks
 * to sprites that are already loaded. Load goes from the pack list to each pack's own level list,
 * then to the pictures, appending to the caller's vector as it goes. Problems are reported through
 * ContentFile::Fault and the work continues with what remains. Both functions depend on sprites
 * being named after their picture file without its extension.
 */
#include "puzzle/LevelPacks.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/AtomicFile.h"
#include "engine/ContentFile.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/Texture2D.h"
#include "puzzle/LevelList.h"

namespace puzzle {

std::vector<LevelPacks::Pack> LevelPacks::Load(int first, std::vector<Level>& levels) {
    std::vector<Pack> packs;
    const std::filesystem::path root = engine::Resources::Root() / kFolder;
    const std::filesystem::path listFile = root / kList;
    // The error_code overload does not throw; a failed check counts as no list, so the result is
    // empty and nothing is reported.
    std::error_code ec;
    if (!std::filesystem::exists(listFile, ec))
        return packs;
    std::string why;
    const auto bytes = engine::AtomicFile::Read(listFile.string(), &why, LevelList::kMaxBytes);
    const nlohmann::json doc =
        bytes ? nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false) : nlohmann::json();
    if (!bytes || doc.is_discarded() || !doc.is_object() || !doc.contains("packs") ||
        !doc["packs"].is_array()) {
        engine::ContentFile::Fault("LevelPacks - " + listFile.string() + " is not a list of packs" +
                                   (why.empty() ? "" : ": " + why) + "; no packs");
        return packs;
    }
    // The index the next accepted pack starts at. With first = 48 and packs of 10 and 15 levels,
    // they start at 48 and 58, and next ends at 73. A pack that is left out does not advance it,
    // so the packs after it start earlier.
    int next = first;
    for (const auto& item : doc["packs"]) {
        if (!item.is_object() || !item.contains("folder") || !item["folder"].is_string()) {
            engine::ContentFile::Fault("LevelPacks - a pack in " + listFile.string() +
                                       " has no folder; left out");
            continue;
        }
        Pack pack;
        pack.folder = item["folder"].get<std::string>();
        pack.title = item.contains("title") && item["title"].is_string() ? item["title"].get<std::string>()
                                                                         : pack.folder;
        if (pack.folder.find('/') != std::string::npos || pack.folder.find("..") != std::string::npos) {
            engine::ContentFile::Fault("LevelPacks - pack folder \"" + pack.folder +
                                       "\" is not a plain name; left out");
            continue;
        }
        std::string error;
        const auto entries = LevelList::Read(root / pack.folder, error);
        if (!entries) {
            engine::ContentFile::Fault("LevelPacks - " + error + "; pack \"" + pack.title + "\" left out");
            continue;
        }
        pack.first = next;
        for (const LevelList::Entry& e : *entries) {
            Level level;
            level.name = e.name;
            level.difficulty = e.difficulty;
            if (auto tex = engine::Texture2D::LoadPNGFile(root / pack.folder / e.file, 256)) {
                level.sprite = engine::Sprite::Create(std::move(tex));
                // The name drops the extension, "01_heart.png" becoming "01_heart", which is the
                // form Difficulties expects.
                level.sprite->name = std::filesystem::path(e.file).stem().string();
            } else {
                engine::ContentFile::Fault("LevelPacks - cannot read " +
                                           (root / pack.folder / e.file).string() +
                                           "; the level is left out of the menu");
            }
            // Appended even without a sprite, so the slots in levels stay in step with pack.count,
            // which counts every entry.
            levels.push_back(std::move(level));
        }
        pack.count = static_cast<int>(entries->size());
        next += pack.count;
        packs.push_back(std::move(pack));
    }
    return packs;
}

// The result has one mark per sprite, in the same order. A missing list gives all zeros silently,
// while an unreadable one also gives zeros but is reported.
std::vector<int> LevelPacks::Difficulties(const std::string& folder,
                                          const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    std::vector<int> marks(sprites.size(), 0);
    const std::filesystem::path dir = engine::Resources::Root() / folder;
    std::error_code ec;
    if (!std::filesystem::exists(dir / LevelList::kFileName, ec))
        return marks;
    std::string error;
    const auto entries = LevelList::Read(dir, error);
    if (!entries) {
        engine::ContentFile::Fault("LevelPacks - " + error + "; the levels show no difficulty");
        return marks;
    }
    // A null sprite keeps its 0. The others are looked up by name plus ".png", so a file listed
    // with a different extension or letter case is not found.
    for (std::size_t i = 0; i < sprites.size(); ++i)
        if (const auto* e = sprites[i] ? LevelList::Find(*entries, sprites[i]->name + ".png") : nullptr)
            marks[i] = e->difficulty;
    return marks;
}

}  // namespace puzzle
