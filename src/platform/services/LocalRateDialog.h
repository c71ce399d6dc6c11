#pragma once

#include <string>

#include "engine/services/RateDialog.h"

namespace platform::services {

// The rate-the-app dialog of a desktop build: ForceShow puts up the in-game card (RateDialogOverlay)
// unless it is already up. The store link is given by the game; a desktop build has none unless it
// is set, and then "Rate" thanks the player instead of opening a page.
class LocalRateDialog : public engine::services::RateDialog {
public:
    explicit LocalRateDialog(std::string title = "Enjoying Turnery?", std::string storeUrl = {});

    // The link "Rate" opens (empty: none).
    std::string StoreUrl() const;

protected:
    void DoForceShow() override;

private:
    std::string title_;
    std::string storeUrl_;
};

}  // namespace platform::services
