#pragma once

namespace engine::services {

// What the gallery saver reports after a save.
enum class GalleryPermission { Denied = 0, Granted = 1, ShouldAsk = 2 };

// "Denied", "Granted", "ShouldAsk": the name the log shows.
inline const char* PermissionName(GalleryPermission p) {
    switch (p) {
        case GalleryPermission::Denied:
            return "Denied";
        case GalleryPermission::Granted:
            return "Granted";
        case GalleryPermission::ShouldAsk:
            return "ShouldAsk";
    }
    return "Denied";
}

}  // namespace engine::services
