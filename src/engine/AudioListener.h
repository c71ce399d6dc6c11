#pragma once

namespace engine {

// The ear of the game: the global pause and the global output volume of every audio source.
class AudioListener {
public:
    // While paused, every source is held where it is (and still counts as playing); nothing is heard
    // and nothing advances until the pause is lifted.
    static bool pause() { return pause_; }
    static void set_pause(bool paused);

    // Output volume of everything, 0..1 (values outside are clamped; a non-number is refused).
    static float volume() { return volume_; }
    static void set_volume(float volume);

private:
    static inline bool pause_ = false;
    static inline float volume_ = 1.0f;
};

}  // namespace engine
