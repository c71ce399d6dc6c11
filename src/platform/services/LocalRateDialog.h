#pragma once

#include <string>

#include "engine/services/RateDialog.h"

namespace platform::services {

// The rate-the-app dialog of a desktop build: ForceShow puts up the in-game card (RateDialogOverlay)
// unless it is already up. The store link is given by the game; by default the store page of the
// application's identifier.
class LocalRateDialog : public engine::services::RateDialog {
public:
    explicit LocalRateDialog(std::string title = "Enjoying Turnery?", std::string storeUrl = {});

    // The link "Rate" opens.
    std::string StoreUrl() const;

protected:
    void DoForceShow() override;

private:
    std::string title_;
    std::string storeUrl_;
};

}  // namespace platform::services
