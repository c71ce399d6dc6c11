/*
 * Finds objects and components in a parsed scene dump by walking it in order; the pointers
 * returned point into the caller's dump, so they last no longer than it does.
 */
#include "support/DumpLookup.h"

namespace test_support {

using nlohmann::json;

const json* DumpLookup::Object(const json& dump, const std::string& path) {
    // A dump that failed to parse is not an object either, so it gives null here.
    if (!dump.is_object() || !dump.contains("scenes"))
        return nullptr;
    for (const json& scene : dump["scenes"])
        for (const json& o : scene["objects"])
            if (o["path"] == path)
                return &o;
    return nullptr;
}

const json* DumpLookup::Component(const json& dump, const std::string& path, const std::string& type) {
    const json* o = Object(dump, path);
    if (!o)
        return nullptr;
    for (const json& c : (*o)["components"])
        if (c["type"] == type)
            return &c;
    return nullptr;
}

}  // namespace test_support
