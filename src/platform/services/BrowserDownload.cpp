/*
 * Passes a saved file's path as a string to a hook in the page's script in an Emscripten build;
 * elsewhere the call does nothing.
 */
#include "platform/services/BrowserDownload.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace platform::services {

void BrowserDownload::Offer([[maybe_unused]] const std::filesystem::path& file) {
#ifdef __EMSCRIPTEN__
    const std::string path = file.string();
    // web/pre.js turns the file into a download.
    EM_ASM(
        {
            if (Module.turneryOfferDownload)
                Module.turneryOfferDownload(UTF8ToString($0));
        },
        path.c_str());
#endif
}

}  // namespace platform::services
