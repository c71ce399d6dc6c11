#pragma once

namespace lathe {

// The largest coordinate magnitude the cut accepts, in world units, for profiles, placements and
// chisel outlines alike. The lathe's world is a few units across (a blank of 4.4 by 1.8 at the
// origin), so no real input comes near it, while every product and sum the cut forms from such
// coordinates (cross products of two differences, squared lengths: at most about 1.6e9) stays many
// orders of magnitude inside the float range. Anything beyond is refused before the cut starts.
inline constexpr float kCoordinateLimit = 1.0e4f;

}  // namespace lathe
