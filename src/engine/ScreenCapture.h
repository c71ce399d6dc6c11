#pragma once

namespace engine {

class Texture2D;

// The picture on screen, for game code (a showcase photo, a level's thumbnail). Read it from a routine
// waiting for the end of the frame (co_await WaitForEndOfFrame{}), when the frame has been drawn and
// not yet shown:
//
//   co_await WaitForEndOfFrame{};
//   Texture2D shot(1, 1);
//   if (ScreenCapture::ReadFrame(shot)) ...
class ScreenCapture {
public:
    // Fills `out` with the frame just drawn (RGB24, the window's size in pixels, row 0 at the bottom).
    // False, with `out` unchanged, where there is no such frame: a run without a window, no renderer,
    // or a call outside the end of a frame (one log line then).
    static bool ReadFrame(Texture2D& out);
};

}  // namespace engine
