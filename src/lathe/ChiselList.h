#pragma once

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector3.h"
#include "lathe/Contour.h"
#include "lathe/Vector2.h"

namespace lathe {

// The lathe's content file, assets/lathe/chisels.json: the blank, the materials and the chisels.
//   { "blank": { "size": [sx, sy], "position": [x, y, z] },
//     "materials": { "cut": M, "surface": M, "blade": M },   M = { "color": [r, g, b], "glossiness": g,
//                                                                  "metallic": m }
//     "chisels": [ { "name": "Skew chisel", "size": [sx, sy], "tip": [[x, y], ...], "color": [r, g, b],
//                    "shavings": [r, g, b], "clip": "cut2", "locked": false }, ... ] }
// The list order is the chisel number. A damaged file, or an entry that cannot be read, gets one log
// line; a damaged entry is left out, and with no usable chisel at all the built-in round nose is used,
// so the screen always has something to cut with.
class ChiselList {
public:
    struct Chisel {
        std::string name;
        lathe::Vector2 size{0.5f, 2.0f};                 // half the body's width, the body's height
        lathe::Contour tip;                              // tip outline above the body, left to right
        engine::Color color{0.62f, 0.32f, 0.18f, 1.0f};  // the handle's colour
        engine::Color shavings{0.96f, 0.83f, 0.6f, 1.0f};
        std::string clip = "cut0";
        bool locked = false;
    };
    struct Finish {
        engine::Color color = engine::Color::white();
        float glossiness = 0.2f;
        float metallic = 0.0f;
    };

    lathe::Vector2 blankSize{2.0f, 1.0f};
    engine::Vector3 blankPosition{0.0f, 1.6f, 0.0f};
    Finish cut{engine::Color::white(), 0.3f, 0.0f};
    Finish surface{engine::Color::white(), 0.12f, 0.0f};
    Finish blade{{0.86f, 0.87f, 0.9f, 1.0f}, 0.82f, 1.0f};
    std::vector<Chisel> chisels;

    static constexpr const char* kDefaultPath = "lathe/chisels.json";

    // Reads the text of a list; `fileName` names it in log lines. False when anything was wrong (what
    // could be read is kept).
    static bool Parse(const std::string& text, const std::string& fileName, ChiselList& out);
    // Reads the list at `relative` in the content folders.
    static bool Read(const std::string& relative, ChiselList& out);
    // The round nose scraper that stands in when the file has no usable chisel.
    static Chisel BuiltIn();
};

}  // namespace lathe
