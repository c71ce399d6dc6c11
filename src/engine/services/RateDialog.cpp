/*
 * Counts and logs each request on the current instance before its hook runs; a newly installed
 * instance brings its own count.
 */
#include "engine/services/RateDialog.h"

#include "engine/Debug.h"

namespace engine::services {

void RateDialog::ForceShow() {
    RateDialog& d = Current();
    ++d.forceShows_;
    Debug::LogDebug("rate dialog: force show");
    d.DoForceShow();
}

void RateDialog::Install(std::shared_ptr<RateDialog> impl) {
    current_ = std::move(impl);
}

RateDialog& RateDialog::Current() {
    if (!current_)
        current_ = std::make_shared<RateDialog>();
    return *current_;
}

}  // namespace engine::services
