#pragma once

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
//   0.70 up 300 480
//   0.80 wheel 1             one notch of the scroll wheel (-1 the other way)
//   1.00 touch-down 0 100 200   finger 0 lands; touch-move / touch-up with the same id
//   1.20 key escape          press and release; key-down / key-up hold a key (names: KeyNames)
//   1.50 click Canvas/Footer/Next   press and release at the centre of that element as laid out then
//   2.00 quit
//
// Times are seconds since the start and never go back. The first bad line stops the parse with a
// message "FILE:LINE: what is wrong".
class InputScript {
public:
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
