/*
 * Turns the JSON sound list into entry lists and hands them to a newly made registry. Read fetches
 * the text and passes it to Parse, which calls ReadList once per list, and that calls ReadEntry
 * once per entry. ReadEntry reports bad data by throwing; ReadList and Parse catch it, log a fault
 * and carry on, so the bool result says whether anything went wrong, not whether the contents are
 * usable.
 */
#include "audio/SoundListFile.h"

#include <nlohmann/json.hpp>

#include "audio/SoundManagerv2.h"
#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/ContentFile.h"
#include "engine/Debug.h"
#include "engine/GameObject.h"

namespace audio {

namespace {

using nlohmann::json;

// One entry; throws json errors for wrongly typed fields.
soundClass ReadEntry(const json& e, bool music) {
    if (!e.is_object())
        throw std::runtime_error("an entry must be an object");
    soundClass s;
    s.id = e.value("id", 0);
    s.soundName = e.value("soundName", std::string());
    s.soundVolume = e.value("soundVolume", 1.0f);
    s.pitch = e.value("pitch", 1.0f);
    // Only music entries read these two; in a sound entry the keys are ignored and both stay
    // false.
    if (music) {
        s.loop = e.value("loop", false);
        s.playOneAwake = e.value("playOneAwake", false);
    }
    const std::string clip = e.value("clip", std::string());
    if (!clip.empty())
        s.clip = engine::AudioClip::Load(clip);  // null, with its own log line, when missing
    return s;
}

bool ReadList(const json& root, const char* key, bool music, const std::string& fileName,
              std::vector<soundClass>& out) {
    // A missing list is no fault: it stays empty.
    if (!root.contains(key))
        return true;
    const json& list = root[key];
    if (!list.is_array()) {
        engine::ContentFile::Fault(fileName + ": \"" + key + "\" must be a list; no entries taken");
        return false;
    }
    bool ok = true;
    // Catching inside the loop limits the loss to one entry. If entry 1 of three is bad, entries 0
    // and 2 end up at positions 0 and 1, while the log gives the index in the file.
    for (std::size_t i = 0; i < list.size(); ++i) {
        try {
            out.push_back(ReadEntry(list[i], music));
        } catch (const std::exception& ex) {
            engine::ContentFile::Fault(fileName + ": " + key + " entry " + std::to_string(i) +
                                       " skipped: " + ex.what());
            ok = false;
        }
    }
    return ok;
}

}  // namespace

bool SoundListFile::Parse(const std::string& text, const std::string& fileName, Contents& out) {
    out = Contents{};
    // With exceptions off, bad syntax gives a discarded value instead of a throw.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        engine::ContentFile::Fault(fileName + ": not a sound list (JSON object expected); no sounds");
        return false;
    }
    bool ok = true;
    try {
        // A wrongly typed value throws before the assignment, so the 1.0 set by the reset above
        // remains.
        out.otherSceneMusicLevel = root.value("otherSceneMusicLevel", 1.0f);
    } catch (const std::exception& ex) {
        engine::ContentFile::Fault(fileName + ": otherSceneMusicLevel: " + ex.what() + "; 1 used");
        ok = false;
    }
    // ReadList stands left of && so that it runs even after an earlier fault.
    ok = ReadList(root, "sounds", false, fileName, out.sounds) && ok;
    ok = ReadList(root, "music", true, fileName, out.music) && ok;
    return ok;
}

bool SoundListFile::Read(const std::string& relative, Contents& out) {
    out = Contents{};
    std::string path;
    const std::optional<std::string> text = engine::ContentFile::ReadText(relative, &path);
    if (!text)
        return false;
    return Parse(*text, path, out);
}

SoundManagerv2* SoundListFile::CreateRegistry(const std::string& objectName, const std::string& relative) {
    Contents contents;
    // The result is ignored on purpose: an unreadable file still yields a registry, with empty
    // lists.
    Read(relative, contents);
    return CreateRegistry(objectName, contents);
}

SoundManagerv2* SoundListFile::CreateRegistry(const std::string& objectName, const Contents& contents) {
    engine::GameObject* go = engine::GameObject::Create(objectName);
    go->SetActive(false);  // the lists must be in place before the registry wakes up
    auto* registry = go->AddComponent<SoundManagerv2>();
    registry->soundList = contents.sounds;
    registry->musicList = contents.music;
    registry->otherSceneMusicLevel = contents.otherSceneMusicLevel;
    go->SetActive(true);
    return registry;
}

}  // namespace audio
