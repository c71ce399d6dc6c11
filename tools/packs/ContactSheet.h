#pragma once

#include <filesystem>
#include <string>

namespace packs {

// A picture of many pack levels at once, for looking them over: `count` levels picked evenly across
// the packs of a folder (packs.json order), each drawn solved (black cells on white) with its name
// under it, eight to a row.
class ContactSheet {
public:
    // False with the reason in error when the packs cannot be read or the picture written.
    static bool Draw(const std::filesystem::path& packs, int count, const std::string& labelFont,
                     const std::filesystem::path& out, std::string& error);
};

}  // namespace packs
