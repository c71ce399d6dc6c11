/*
 * A plain list of player platforms, with no logic of its own.
 */
#pragma once

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGLPlayer };

}  // namespace engine
