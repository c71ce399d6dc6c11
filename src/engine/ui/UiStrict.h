#pragma once

#include <string>
#include <string_view>

namespace engine {

// How faults in interface and content files are met: a layout or style sheet with an unknown key, an unknown
// style, icon or colour, a duplicate name, a bad rectangle, or a builder asking for an element the
// layout lacks. Each fault is one error line naming the file and the element. In a player's game the
// screen is built on (the faulty part left out or defaulted); in strict mode, which every test run
// turns on, the process ends at once with exit code 1, so a broken screen can never pass a test.
//
// Strict mode starts on when the environment variable TURNERY_STRICT_UI is "1" (the test build sets it
// for every test program and so for every game the tests start), and can be set by code.
class UiStrict {
public:
    static bool enabled();
    static void Set(bool on);
    // Logs "<kind>: <file>: <element>: <what>" (element empty: the file as a whole) and, in strict mode,
    // exits with code 1. Content files (engine::ContentFile) report as "content".
    static void Report(std::string_view file, std::string_view element, std::string_view what,
                       std::string_view kind = "ui");
    // The same for a line written whole.
    static void ReportLine(std::string_view line);
    // Faults reported since start-up (tests check that a file loaded cleanly).
    static int count();
};

}  // namespace engine
