/*
 * Simulates voices against a clock instead of a sound card. Calls that touch a voice go through
 * Find, which first advances the voices to the clock's present, so a change affects only the time
 * after it; most then append an event stamped with that present. Advance hands the elapsed span to
 * AdvanceVoice for each voice, gathers the clip ends that fell inside it and adds them to the
 * record in time order. The record is shared by the query methods and is cut back when it grows
 * too long.
 */
#include "platform/headless/HeadlessAudio.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioClip.h"
#include "engine/Time.h"

namespace platform {

namespace {

// A missing clip counts as zero seconds long, so AdvanceVoice ends it at once instead of reading
// through a null pointer.
double ClipLength(const engine::AudioBackend::ClipPtr& clip) {
    return clip ? clip->lengthSeconds() : 0.0;
}

std::string ClipName(const engine::AudioBackend::ClipPtr& clip) {
    return clip ? clip->name() : std::string();
}

}  // namespace

// The first reading becomes the starting point. If the clock already stands at 30 s, a voice
// created then must not be advanced by those 30 s.
HeadlessAudio::HeadlessAudio(Clock clock) : clock_(std::move(clock)) {
    if (!clock_)
        clock_ = [] { return static_cast<double>(engine::Time::unscaledTime()); };
    now_ = clock_();
}

void HeadlessAudio::Update() {
    Advance(clock_());
}

// Updates even when the voice is unknown, so time moves on either way. The pointer leads into a
// map node: adding or erasing other voices leaves it valid, erasing this one does not.
HeadlessAudio::VoiceData* HeadlessAudio::Find(Voice voice) {
    Update();
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// Looks at loudness settings only. Whether something is running on the voice is for the caller to
// check, as Play and Audible do.
bool HeadlessAudio::Heard(const VoiceData& v) const {
    return !v.mute && v.volume > 0.0f && !globalPause_ && listenerVolume_ > 0.0f;
}

// Stamps the event with now_, so callers bring the audio up to date first. An empty `clip` falls
// back to the voice's own clip; PlayOneShot passes its clip's name instead. With a null `v`, as
// for listener events, source and clip stay empty.
void HeadlessAudio::Record(Kind kind, Voice voice, const VoiceData* v, float value, std::string clip,
                           bool audible) {
    Event e;
    e.time = now_;
    e.kind = kind;
    e.voice = voice;
    if (v) {
        e.source = v->name;
        e.clip = clip.empty() ? ClipName(v->clip) : std::move(clip);
    }
    e.value = value;
    e.audible = audible;
    events_.push_back(std::move(e));
    TrimEvents();
}

// Cuts to half the limit, not just below it, so the costly erase from the front is rare: at 100001
// events the oldest 50001 go and 50000 stay.
void HeadlessAudio::TrimEvents() {
    // A long headless game run records for hours; keep the newest part of the record only.
    if (events_.size() > kMaxEvents)
        events_.erase(events_.begin(),
                      events_.begin() + static_cast<std::ptrdiff_t>(events_.size() - kMaxEvents / 2));
}

void HeadlessAudio::Advance(double until) {
    // A clock that went back (a new game clock) is taken as the new present; nothing advances.
    if (!(until > now_)) {
        now_ = until;
        return;
    }
    double from = now_;
    // During a global pause the voices are left alone but now_ still moves below, so the paused
    // time is skipped and not caught up after the pause.
    if (!globalPause_) {
        std::vector<Event> happened;
        for (auto& [id, v] : voices_)
            AdvanceVoice(id, v, from, until, happened);
        // Voices are walked one after another, so their ends arrive grouped by voice. Sorting
        // restores time order, and the stable sort keeps ends at the same instant in voice order.
        std::stable_sort(happened.begin(), happened.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
        for (Event& e : happened)
            events_.push_back(std::move(e));
        TrimEvents();
    }
    now_ = until;
}

// Moves one voice over the span from `from` to `until` and appends its ends to `out`. Pitch scales
// the speed, so an end is dated by dividing the rest of the clip by it: at position 1 in a 2 s
// clip with pitch 2, a span from 10 to 11 reaches 3, and the end falls at 10 + (2 - 1) / 2 = 10.5.
// Returning early on pitch 0 also keeps that division valid.
void HeadlessAudio::AdvanceVoice(Voice id, VoiceData& v, double from, double until, std::vector<Event>& out) {
    if (v.paused || v.pitch <= 0.0f)
        return;
    const double rate = v.pitch;
    const double step = (until - from) * rate;
    if (v.clipPlaying) {
        double length = ClipLength(v.clip);
        double reached = v.position + step;
        if (reached < length) {
            v.position = reached;
        } else if (v.loop && length > 0.0) {
            // Covers several rounds in one span: a 2 s clip that reached 5 stands at 1. No End is
            // recorded for a loop. A zero-length clip is kept out of here because fmod by zero
            // gives NaN.
            v.position = std::fmod(reached, length);
        } else {
            Event e;
            e.time = from + (length - v.position) / rate;
            e.kind = Kind::End;
            e.voice = id;
            e.source = v.name;
            e.clip = ClipName(v.clip);
            out.push_back(std::move(e));
            v.clipPlaying = false;
            v.position = 0.0;
        }
    }
    // One-shots run at the voice's pitch but ignore its loop flag, and each is removed when it
    // ends.
    for (auto it = v.oneShots.begin(); it != v.oneShots.end();) {
        double length = ClipLength(it->clip);
        double reached = it->position + step;
        if (reached < length) {
            it->position = reached;
            ++it;
            continue;
        }
        Event e;
        e.time = from + (length - it->position) / rate;
        e.kind = Kind::OneShotEnd;
        e.voice = id;
        e.source = v.name;
        e.clip = ClipName(it->clip);
        e.value = it->scale;
        out.push_back(std::move(e));
        it = v.oneShots.erase(it);
    }
}

// Ids count up from 1 and are not reused, which leaves 0 free to mean the listener or no voice.
HeadlessAudio::Voice HeadlessAudio::CreateVoice() {
    Update();
    Voice id = nextVoice_++;
    VoiceData& v = voices_[id];
    Record(Kind::CreateVoice, id, &v);
    return id;
}

// The event is recorded before the erase because Record reads the voice's name and clip.
void HeadlessAudio::DestroyVoice(Voice voice) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    Record(Kind::DestroyVoice, voice, v);
    voices_.erase(voice);
}

void HeadlessAudio::SetVoiceName(Voice voice, const std::string& name) {
    if (VoiceData* v = Find(voice))
        v->name = name;
}

// Swapping the clip silently halts the old one, with no Stop or End event. Running one-shots
// survive, and a pause is kept while there are some, or the swap would set them going again.
void HeadlessAudio::SetClip(Voice voice, ClipPtr clip) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    v->clip = std::move(clip);
    v->clipPlaying = false;
    v->position = 0.0;
    if (v->oneShots.empty())
        v->paused = false;
    Record(Kind::Clip, voice, v);
}

// Restarts from zero even when already playing, and also releases paused one-shots. A voice with
// no clip or no samples records the call but does not start.
void HeadlessAudio::Play(Voice voice) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    v->clipPlaying = v->clip && v->clip->samples() > 0;
    v->position = 0.0;
    v->paused = false;
    Record(Kind::Play, voice, v, v->volume, {}, v->clipPlaying && Heard(*v));
}

void HeadlessAudio::Stop(Voice voice) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    v->clipPlaying = false;
    v->paused = false;
    v->position = 0.0;
    v->oneShots.clear();
    Record(Kind::Stop, voice, v);
}

// With nothing running the call is recorded but the flag stays off, so a one-shot started later is
// not held back.
void HeadlessAudio::Pause(Voice voice) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    if (v->clipPlaying || !v->oneShots.empty())
        v->paused = true;
    Record(Kind::Pause, voice, v);
}

void HeadlessAudio::Resume(Voice voice) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    v->paused = false;
    Record(Kind::Resume, voice, v);
}

void HeadlessAudio::PlayOneShot(Voice voice, ClipPtr clip, float volumeScale) {
    VoiceData* v = Find(voice);
    if (!v || !clip)
        return;
    bool audible = Heard(*v) && volumeScale > 0.0f;
    // The name is taken before the clip is moved into the list. A clip without samples is recorded
    // but not kept, so it gets no OneShotEnd.
    std::string name = ClipName(clip);
    if (clip->samples() > 0)
        v->oneShots.push_back(OneShot{std::move(clip), volumeScale, 0.0});
    Record(Kind::OneShot, voice, v, volumeScale, name, audible);
}

void HeadlessAudio::SetVolume(Voice voice, float volume) {
    if (VoiceData* v = Find(voice)) {
        v->volume = std::clamp(volume, 0.0f, 1.0f);
        Record(Kind::Volume, voice, v, v->volume);
    }
}

// Negative pitch becomes 0, which freezes the voice where it stands while IsPlaying still reports
// true.
void HeadlessAudio::SetPitch(Voice voice, float pitch) {
    if (VoiceData* v = Find(voice)) {
        v->pitch = std::max(0.0f, pitch);
        Record(Kind::Pitch, voice, v, v->pitch);
    }
}

void HeadlessAudio::SetLoop(Voice voice, bool loop) {
    if (VoiceData* v = Find(voice)) {
        v->loop = loop;
        Record(Kind::Loop, voice, v, loop ? 1.0f : 0.0f);
    }
}

void HeadlessAudio::SetMute(Voice voice, bool mute) {
    if (VoiceData* v = Find(voice)) {
        v->mute = mute;
        Record(Kind::Mute, voice, v, mute ? 1.0f : 0.0f);
    }
}

bool HeadlessAudio::IsPlaying(Voice voice) {
    VoiceData* v = Find(voice);
    return v && !v->paused && (v->clipPlaying || !v->oneShots.empty());
}

double HeadlessAudio::GetTime(Voice voice) {
    VoiceData* v = Find(voice);
    return v ? v->position : 0.0;
}

// Moves only a running clip; one-shots are untouched. Seeking to 5 in a 3 s clip clamps to 3,
// which stops a non-looping clip without an End event and sends a looping one to 0. The event
// holds the seconds asked for, not the clamped position.
void HeadlessAudio::SetTime(Voice voice, double seconds) {
    VoiceData* v = Find(voice);
    if (!v)
        return;
    if (v->clipPlaying) {
        double length = ClipLength(v->clip);
        v->position = std::clamp(seconds, 0.0, length);
        if (v->position >= length && !v->loop) {
            v->clipPlaying = false;
            v->position = 0.0;
        } else if (v->position >= length) {
            v->position = 0.0;
        }
    }
    Record(Kind::Seek, voice, v, static_cast<float>(seconds));
}

void HeadlessAudio::SetListenerVolume(float volume) {
    Update();
    listenerVolume_ = std::clamp(volume, 0.0f, 1.0f);
    Record(Kind::ListenerVolume, 0, nullptr, listenerVolume_);
}

// The time up to now is settled under the old setting before the flag changes; otherwise a pause
// would swallow playing time that had already passed.
void HeadlessAudio::SetGlobalPause(bool paused) {
    Update();
    globalPause_ = paused;
    Record(Kind::GlobalPause, 0, nullptr, paused ? 1.0f : 0.0f);
}

// The reference is to the live record, which later calls may extend, trim or clear.
const std::vector<HeadlessAudioEvent>& HeadlessAudio::events() {
    Update();
    return events_;
}

std::vector<HeadlessAudioEvent> HeadlessAudio::EventsOf(Kind kind) {
    std::vector<Event> out;
    for (const Event& e : events())
        if (e.kind == kind)
            out.push_back(e);
    return out;
}

// Updating first lets ends that already fell be dropped with the rest, instead of showing up after
// the clear.
void HeadlessAudio::ClearEvents() {
    Update();
    events_.clear();
}

std::string HeadlessAudio::Transcript() {
    std::string s;
    for (const Event& e : events())
        s += e.ToString() + "\n";
    return s;
}

HeadlessAudioVoice HeadlessAudio::State(Voice voice) {
    HeadlessAudioVoice out;
    VoiceData* v = Find(voice);
    if (!v)
        return out;
    out.exists = true;
    out.name = v->name;
    out.clip = ClipName(v->clip);
    out.volume = v->volume;
    out.pitch = v->pitch;
    out.loop = v->loop;
    out.mute = v->mute;
    out.clipPlaying = v->clipPlaying;
    out.paused = v->paused;
    out.time = v->position;
    out.oneShots = static_cast<int>(v->oneShots.size());
    return out;
}

// Does not advance time, unlike the other lookups. The map is ordered by id, so the lowest id wins
// when names repeat.
HeadlessAudio::Voice HeadlessAudio::FindVoice(const std::string& name) const {
    for (const auto& [id, v] : voices_)
        if (v.name == name)
            return id;
    return 0;
}

bool HeadlessAudio::Audible(Voice voice) {
    VoiceData* v = Find(voice);
    return v && !v->paused && (v->clipPlaying || !v->oneShots.empty()) && Heard(*v);
}

}  // namespace platform
