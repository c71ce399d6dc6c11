/*
 * Pairs clip names with the functions that synthesise them, so listing or finding a clip renders
 * no audio until its make is called.
 */
#include "Catalogue.h"

#include "CelebrationClips.h"
#include "Music.h"
#include "UiClips.h"
#include "WoodClips.h"

namespace synth {

const std::vector<Catalogue::Entry>& Catalogue::All() {
    // Built once, on the first call, and const from then on, so the pointers Find returns stay
    // valid.
    static const std::vector<Entry> entries = [] {
        std::vector<Entry> list{
            {"hover", false, UiClips::Hover},      {"click", false, UiClips::Click},
            {"tick", false, UiClips::Tick},        {"color", false, UiClips::Color},
            {"capture", false, UiClips::Capture},  {"magic", false, CelebrationClips::Magic},
            {"OMG", false, CelebrationClips::Omg}, {"crack", false, WoodClips::Crack},
        };
        for (int i = 0; i < WoodClips::kChisels; ++i) {
            // Captured by value, because i is gone by the time make runs.
            list.push_back({"cut" + std::to_string(i), true, [i] { return WoodClips::Cut(i); }});
        }
        list.push_back({"main", true, Music::Main});
        return list;
    }();
    return entries;
}

const Catalogue::Entry* Catalogue::Find(const std::string& name) {
    for (const Entry& e : All()) {
        if (e.name == name) {
            return &e;
        }
    }
    return nullptr;
}

}  // namespace synth
