#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The one reader of a game's content files (its lists of things, sounds and settings; the interface
// layouts and the style sheet read their text the same way): looked up in the content
// folders, read only when it is a regular file of a sane size, and a JSON document only within
// UiRead's bounds of size and nesting. Whatever is wrong is a fault through UiStrict: one line naming
// the file (and the element), the caller goes on with its built-in defaults, and in strict mode (every
// test run, TURNERY_STRICT_UI=1) the process stops with exit code 1.
class ContentFile {
public:
    // The text of `relative`; nullopt, after one fault, when it is missing or cannot be read. `path`
    // receives the file's full path (`relative` itself when it is in no content folder).
    static std::optional<std::string> ReadText(const std::string& relative, std::string* path = nullptr);
    // The same as a JSON object; nullopt, after one fault, when it is not one.
    static std::optional<nlohmann::json> Read(const std::string& relative, std::string* path = nullptr);
    // One fault in a content file that was read: "content: <file>: "<element>": <what>".
    static void Fault(std::string_view file, std::string_view element, std::string_view what);
    // The same for a line the reader wrote whole ("<file>: <what>"): "content: <line>".
    static void Fault(std::string_view line);
};

}  // namespace engine
