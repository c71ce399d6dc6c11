// The input script parser: any bytes give either a script whose events keep their promises or one
// line saying what is wrong.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "platform/headless/InputScript.h"

// Parses the input once from memory, then checks whichever outcome came back: the error text of a
// refusal, or the events in order, with the previous event's time carried through the loop.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = platform::InputScript::Parse(text, "fuzz.txt", error);
    if (!script) {
        fuzz::Require(fuzz::OneLine(error), "a refused script is reported in one line", error);
        // A search limited to position 0 can match only at the very start, so this is a prefix
        // test.
        fuzz::Require(error.rfind("fuzz.txt:", 0) == 0, "the message starts with the file's name", error);
        return 0;
    }
    double last = 0.0;
    for (const platform::ScriptEvent& e : script->events()) {
        // Because last starts at 0, a negative first time fails too, while equal times pass.
        fuzz::Require(e.time >= last && e.time <= platform::InputScript::kLongestTime,
                      "times never go back and stay within a day");
        fuzz::Require(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.steps),
                      "positions and notches are finite");
        fuzz::Require(e.line >= 1, "every event knows its line");
        last = e.time;
    }
    return 0;
}
