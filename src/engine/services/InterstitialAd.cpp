#include "engine/services/InterstitialAd.h"

#include <algorithm>

namespace engine::services {

int InterstitialAd::AddClosedHandler(Handler handler) {
    if (!handler)
        return 0;
    closed_.push_back({nextId_, std::move(handler)});
    return nextId_++;
}

void InterstitialAd::RemoveClosedHandler(int id) {
    std::erase_if(closed_, [id](const Entry& e) { return e.id == id; });
}

void InterstitialAd::RaiseClosed() {
    // Keep this object and the handler list alive while the handlers run: the usual handler destroys
    // the interstitial and makes a new one.
    std::shared_ptr<InterstitialAd> self = weak_from_this().lock();
    std::vector<Entry> snapshot = closed_;
    EventArgs args;
    for (const Entry& e : snapshot)
        e.fn(this, args);
}

}  // namespace engine::services
