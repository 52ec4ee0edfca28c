/* The browser's OpenAL (emscripten's) has the ALC_SOFT_pause_device extension but ships no
   alext.h; these are the extension's declarations the engine uses. Web build only. */
#pragma once

#include <AL/alc.h>

#ifndef ALC_SOFT_pause_device
#define ALC_SOFT_pause_device 1
typedef void (*LPALCDEVICEPAUSESOFT)(ALCdevice* device);
typedef void (*LPALCDEVICERESUMESOFT)(ALCdevice* device);
#endif
