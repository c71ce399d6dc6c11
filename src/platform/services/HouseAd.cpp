/*
 * Supplies each game's advertisement: the puzzle's is the struct's defaults, the lathe's replaces
 * all but the action text and storeUrl.
 */
#include "platform/services/HouseAd.h"

namespace platform::services {

HouseAd HouseAd::ForPuzzleGame() {
    return HouseAd{};
}

HouseAd HouseAd::ForLatheGame() {
    HouseAd ad;
    ad.title = "Turnery";
    ad.tagline = "Spin the wood, shape it with your chisels, paint it and show it off.";
    ad.card = {0.42f, 0.26f, 0.14f, 1.0f};
    ad.accent = {0.30f, 0.78f, 0.52f, 1.0f};
    ad.picture = {"..###..", "...#...", "..###..", ".#####.", ".#####.", "..###..", ".#####."};
    return ad;
}

}  // namespace platform::services
