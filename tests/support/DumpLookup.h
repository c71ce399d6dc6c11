#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace test_support {

// Looking things up in a scene dump (the JSON of --dump and --dump-at).
class DumpLookup {
public:
    // The first object with that path in the dump's scenes (the active one first), or null.
    static const nlohmann::json* Object(const nlohmann::json& dump, const std::string& path);
    // The first component of `type` on that object, or null.
    static const nlohmann::json* Component(const nlohmann::json& dump, const std::string& path,
                                           const std::string& type);
};

}  // namespace test_support
