#pragma once

// OpenAL with the extensions the sound output asks for by name: OpenAL Soft's own header on the
// desktop. The browser's OpenAL (emscripten's, on Web Audio) ships no extension header; the few
// constants and function types asked for are OpenAL Soft's published values, and what that OpenAL
// lacks (loopback devices, direct channels) is simply reported absent when asked.
#include <AL/al.h>
#include <AL/alc.h>

#ifdef __EMSCRIPTEN__
#define ALC_HRTF_SOFT 0x1992
#define ALC_OUTPUT_LIMITER_SOFT 0x199A
#define ALC_FORMAT_CHANNELS_SOFT 0x1990
#define ALC_FORMAT_TYPE_SOFT 0x1991
#define ALC_STEREO_SOFT 0x1501
#define ALC_FLOAT_SOFT 0x1406
#define AL_FORMAT_STEREO_FLOAT32 0x10011
typedef ALCdevice* (*LPALCLOOPBACKOPENDEVICESOFT)(const ALCchar*);
typedef void (*LPALCRENDERSAMPLESSOFT)(ALCdevice*, ALCvoid*, ALCsizei);
typedef void (*LPALCDEVICEPAUSESOFT)(ALCdevice*);
typedef void (*LPALCDEVICERESUMESOFT)(ALCdevice*);
#else
#include <AL/alext.h>
#endif
