/*
 * Turns one recorded event into a line of text for the audio transcript. ToString puts time and
 * kind first, adds source and clip when they are set, and finishes with the value.
 */
#include "platform/headless/HeadlessAudioEvent.h"

#include <cstdio>

namespace platform {

const char* HeadlessAudioEvent::KindName(Kind kind) {
    switch (kind) {
        case Kind::CreateVoice:
            return "CreateVoice";
        case Kind::DestroyVoice:
            return "DestroyVoice";
        case Kind::Clip:
            return "Clip";
        case Kind::Play:
            return "Play";
        case Kind::Stop:
            return "Stop";
        case Kind::Pause:
            return "Pause";
        case Kind::Resume:
            return "Resume";
        case Kind::End:
            return "End";
        case Kind::OneShot:
            return "OneShot";
        case Kind::OneShotEnd:
            return "OneShotEnd";
        case Kind::Volume:
            return "Volume";
        case Kind::Pitch:
            return "Pitch";
        case Kind::Loop:
            return "Loop";
        case Kind::Mute:
            return "Mute";
        case Kind::Seek:
            return "Seek";
        case Kind::ListenerVolume:
            return "ListenerVolume";
        case Kind::GlobalPause:
            return "GlobalPause";
    }
    // Every kind has a case above, so this answers only a value outside the enum.
    return "?";
}

// Play at 1.25 s from "Menu/Music" with clip "main", volume 1 and audible gives "1.2500 Play
// Menu/Music [main] 1 audible". Source and clip are joined as strings because their length is
// unbounded, while the two buffers are fixed.
std::string HeadlessAudioEvent::ToString() const {
    char head[64];
    std::snprintf(head, sizeof head, "%.4f %s", time, KindName(kind));
    std::string s = head;
    if (!source.empty())
        s += " " + source;
    if (!clip.empty())
        s += " [" + clip + "]";
    char tail[48];
    std::snprintf(tail, sizeof tail, " %g%s", static_cast<double>(value),
                  (kind == Kind::Play || kind == Kind::OneShot) ? (audible ? " audible" : " silent") : "");
    return s + tail;
}

}  // namespace platform
