#pragma once

#include <filesystem>

namespace platform::services {

// In the browser the pictures folder lives in the page's memory, out of the player's reach: a picture
// or model saved there is also handed to the browser as a download, so the player gets the file. On
// the desktop the file is already where the player looks, and this does nothing.
class BrowserDownload {
public:
    // Offers `file` (a file the game wrote) as a download under its own name.
    static void Offer(const std::filesystem::path& file);
};

}  // namespace platform::services
