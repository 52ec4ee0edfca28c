#pragma once
#include <filesystem>
#include <string>

namespace lancers {

class AudioClip;

// Writes the clip as a 16-bit PCM WAV file, replacing any file there. On failure returns false
// and sets `error` to a text naming the file and the reason.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip, std::string& error);

}  // namespace lancers
