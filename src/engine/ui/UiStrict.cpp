/*
 * Counts and logs each reported fault, and in strict mode ends the process at the first one.
 * Report only builds the line; ReportLine does the counting, the logging and the exit.
 */
#include "engine/ui/UiStrict.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "engine/Debug.h"

namespace engine {

namespace {
std::optional<bool> g_strict;
int g_count = 0;
}  // namespace

bool UiStrict::enabled() {
    // The environment is read at most once, and not at all if Set came first.
    if (!g_strict) {
        const char* env = std::getenv("TURNERY_STRICT_UI");
        g_strict = env && std::strcmp(env, "1") == 0;
    }
    return *g_strict;
}

void UiStrict::Set(bool on) {
    g_strict = on;
}

void UiStrict::Report(std::string_view file, std::string_view element, std::string_view what,
                      std::string_view kind) {
    std::string line = std::string(kind) + ": " + std::string(file) + ": ";
    if (!element.empty())
        line += "\"" + std::string(element) + "\": ";
    line += what;
    ReportLine(line);
}

void UiStrict::ReportLine(std::string_view line) {
    ++g_count;
    Debug::LogError(line);
    // std::exit doesn't return, so a caller's code after a report runs only outside strict mode.
    if (enabled()) {
        Debug::LogError("stopping: interface and content files must be free of faults in a test run");
        std::fflush(nullptr);
        std::exit(1);
    }
}

int UiStrict::count() {
    return g_count;
}

}  // namespace engine
