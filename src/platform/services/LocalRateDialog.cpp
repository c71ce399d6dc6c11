/*
 * Keeps the title and store link given at construction and hands both to RateDialogOverlay::Open
 * on a forced show; the card's own state lives in the overlay.
 */
#include "platform/services/LocalRateDialog.h"

#include "platform/services/RateDialogOverlay.h"

namespace platform::services {

LocalRateDialog::LocalRateDialog(std::string title, std::string storeUrl)
    : title_(std::move(title)), storeUrl_(std::move(storeUrl)) {}

std::string LocalRateDialog::StoreUrl() const {
    return storeUrl_;
}

void LocalRateDialog::DoForceShow() {
    if (RateDialogOverlay::Showing())
        return;
    RateDialogOverlay::Open(title_, StoreUrl());
}

}  // namespace platform::services
