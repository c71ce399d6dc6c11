#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "lathe/Contour.h"

namespace lathe_lab {

// The JSON requests of lathe-lab's three commands, read and checked: every number finite as a 32-bit
// float, every point [x, y], a size positive both ways, no key the command does not know, contours
// of at most 1000 points; for cut, coordinates within lathe::kCoordinateLimit. A request is at most
// kMaxBytes long.
class LabRequest {
public:
    // A request that cannot be run; the message names the offending part in one line (echoed input
    // escaped).
    struct Bad : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    // cut: {"size": [sx, sy], "placement": [px, py], "profile": [[x, y], ...], "cuts": [[[x, y], ...], ...]}
    struct Cut {
        lathe::Vector2 size{2.0f, 1.0f};
        lathe::Vector2 placement{0.0f, 0.0f};
        bool hasProfile = false;  // without one, the blank
        lathe::Contour profile;
        std::vector<lathe::Contour> cuts;
    };
    // mesh: {"size": [sx, sy], "profile": [[x, y], ...]}
    struct Mesh {
        lathe::Vector2 size{2.0f, 1.0f};
        bool hasProfile = false;
        lathe::Contour profile;
    };
    // blade: {"size": [sx, sy], "tip": [[x, y], ...]}
    struct Blade {
        lathe::Vector2 size{0.5f, 2.0f};
        lathe::Contour tip;
    };

    static constexpr std::size_t kMaxBytes = std::size_t{16} << 20;

    // Each throws Bad.
    static Cut ReadCut(std::string_view text);
    static Mesh ReadMesh(std::string_view text);
    static Blade ReadBlade(std::string_view text);
};

}  // namespace lathe_lab
