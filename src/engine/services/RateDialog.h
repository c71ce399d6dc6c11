#pragma once

#include <memory>

namespace engine::services {

// The rate-the-app dialog: asks the player to rate the game in the store. ForceShow shows it at once,
// whatever the dialog's own conditions (launch counts, days since install) would say. The platform
// installs the implementation at start-up; until then (and in tests that install none) a stand-in is
// used that only counts the requests.
class RateDialog {
public:
    virtual ~RateDialog() = default;

    // ---- what game code calls ----
    static void ForceShow();

    // ---- what the platform provides ----
    static void Install(std::shared_ptr<RateDialog> impl);
    static RateDialog& Current();

    int forceShows() const { return forceShows_; }

protected:
    virtual void DoForceShow() {}

private:
    int forceShows_ = 0;
    static inline std::shared_ptr<RateDialog> current_;
};

}  // namespace engine::services
