/*
 * Takes over the engine's log sink for the life of the object and keeps the lines in a list, which
 * the queries scan in the order written.
 */
#include "support/LogCapture.h"

namespace test_support {

LogCapture::LogCapture(engine::Debug::Level lowest) {
    // The sink holds `this`, so the object must stay where it is until the destructor has replaced
    // the sink.
    previous_ = engine::Debug::SetSink([this, lowest](engine::Debug::Level level, std::string_view text) {
        if (level >= lowest)
            lines_.push_back({level, std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // Nested captures must end in reverse order, as each puts back the sink it found.
    engine::Debug::SetSink(previous_);
}

std::vector<std::string> LogCapture::Texts() const {
    std::vector<std::string> out;
    for (const Line& l : lines_)
        out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Texts(engine::Debug::Level level) const {
    std::vector<std::string> out;
    for (const Line& l : lines_)
        if (l.level == level)
            out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::ErrorsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& e : Errors())
        if (e.rfind(prefix, 0) == 0)
            out.push_back(e);
    return out;
}

int LogCapture::Count(engine::Debug::Level level) const {
    int n = 0;
    for (const Line& l : lines_)
        n += l.level == level ? 1 : 0;
    return n;
}

bool LogCapture::Contains(const std::string& part) const {
    for (const Line& l : lines_)
        if (l.text.find(part) != std::string::npos)
            return true;
    return false;
}

}  // namespace test_support
