#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless/ScriptEvent.h"

namespace platform {

// A text file of timed input events, one per line:
//
//   # a comment; blank lines are fine too
//   0.50 down 270 480        pointer (mouse button 0) pressed at window pixel (270, 480), origin top-left
//   0.60 move 300 480
//   0.70 up 300 480          (down and up take "right" or "middle" after X Y for the other buttons)
//   0.80 wheel 1             one notch of the scroll wheel (-1 the other way)
//   1.00 touch-down 0 100 200   finger 0 lands; touch-move / touch-up with the same id
//   1.20 key escape          press and release; key-down / key-up hold a key (names: KeyNames)
//   1.50 click Canvas/Footer/Next   press and release at the centre of that element as laid out then
//   2.00 quit
//
// Times are seconds since the start, never go back and stay within kLongestTime. The first bad line
// stops the parse with a message "FILE:LINE: what is wrong" (echoed text escaped, so one line). A
// UTF-8 byte-order mark at the start is skipped.
class InputScript {
public:
    // The latest time a script (or the runner's --seconds, --dump-at, --screenshot-at) may name: a
    // day of game time, 5.2 million frames at 60 a second. Later ones are refused: a headless run
    // would spend hours on them and a windowed one would never get there.
    static constexpr double kLongestTime = 24.0 * 60.0 * 60.0;
    // The largest script file: an hour of a pointer moving every frame, written by hand or recorded,
    // is about 5 MB. A bigger file is refused before it is parsed.
    static constexpr std::size_t kLargestScript = 8u * 1024u * 1024u;

    static std::optional<InputScript> Parse(std::string_view text, const std::string& fileName,
                                            std::string& error);
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    const std::vector<ScriptEvent>& events() const { return events_; }
    bool empty() const { return events_.empty(); }
    // Time of the last event (0 for an empty script).
    double endTime() const { return events_.empty() ? 0.0 : events_.back().time; }

private:
    std::vector<ScriptEvent> events_;
};

}  // namespace platform
