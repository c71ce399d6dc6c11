/*
 * Loads content text and JSON and words the faults for callers that fall back on built-in
 * defaults. Read goes through ReadText and then the JSON parse, so the path found by the lookup
 * also names the file in a parse fault.
 */
#include "engine/ContentFile.h"

#include <nlohmann/json.hpp>

#include "engine/Application.h"
#include "engine/ui/UiRead.h"
#include "engine/ui/UiStrict.h"

namespace engine {

std::optional<std::string> ContentFile::ReadText(const std::string& relative, std::string* path) {
    std::string found, error;
    std::optional<std::string> text = Application::ReadContent(relative, &found, &error);
    if (path)
        *path = found.empty() ? relative : found;
    // An empty `found` means no path came back from the lookup, so the fault names `relative`;
    // otherwise it names the full path and gives `error` as the reason.
    if (!text)
        Fault(found.empty() ? relative : found, "",
              found.empty() ? "missing from the content folders; the built-in defaults are used"
                            : error + "; the built-in defaults are used");
    return text;
}

std::optional<nlohmann::json> ContentFile::Read(const std::string& relative, std::string* path) {
    std::string file;
    std::optional<std::string> text = ReadText(relative, &file);
    if (path)
        *path = file;
    // ReadText has already reported this, so a second Fault here would give two for one file.
    if (!text)
        return std::nullopt;
    std::string why;
    std::optional<nlohmann::json> doc = UiRead::Document(*text, &why);
    if (!doc)
        Fault(file, "", why + "; the built-in defaults are used");
    return doc;
}

void ContentFile::Fault(std::string_view file, std::string_view element, std::string_view what) {
    UiStrict::Report(file, element, what, "content");
}

void ContentFile::Fault(std::string_view line) {
    UiStrict::ReportLine("content: " + std::string(line));
}

}  // namespace engine
