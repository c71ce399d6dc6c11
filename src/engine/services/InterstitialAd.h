#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdRequest.h"

namespace engine::services {

// One interstitial of the mobile ads SDK, bound to an ad unit identifier: it is loaded with a request,
// reports when it has loaded, is shown once, raises its closed event when the player closes it, and is
// destroyed by its owner. A destroyed interstitial no longer loads, shows or raises events.
class InterstitialAd : public std::enable_shared_from_this<InterstitialAd> {
public:
    struct EventArgs {};
    using Handler = std::function<void(InterstitialAd* sender, const EventArgs& args)>;

    explicit InterstitialAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}
    virtual ~InterstitialAd() = default;

    const std::string& adUnitId() const { return adUnitId_; }

    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    virtual bool destroyed() const = 0;

    // The closed event.
    int AddClosedHandler(Handler handler);
    void RemoveClosedHandler(int id);
    int closedHandlerCount() const { return static_cast<int>(closed_.size()); }

protected:
    // Runs the closed handlers (a handler may destroy this interstitial).
    void RaiseClosed();

private:
    struct Entry {
        int id;
        Handler fn;
    };
    std::string adUnitId_;
    std::vector<Entry> closed_;
    int nextId_ = 1;
};

}  // namespace engine::services
