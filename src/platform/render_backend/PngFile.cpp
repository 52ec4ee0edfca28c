/*
 * Moves RGBA images between PNG files and ImageData through the stb libraries. Reading takes the
 * whole file into memory, checks its signature, decodes it and copies the pixels out; writing
 * checks the image's size before encoding it. Failures come back as messages that name the path.
 */
#include "platform/render_backend/PngFile.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/system/FileText.h"

namespace lancers::render_backend {

LoadedImage LoadPng(const std::string& path) {
  LoadedImage result;
  std::string problem;
  const std::optional<std::string> read = ReadFileText(path, kMaxInputFileBytes, problem);
  if (!read) {
    result.error = "cannot open image '" + path + "': it " + problem;
    return result;
  }
  const std::vector<unsigned char> bytes(read->begin(), read->end());
  static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // stb_image decodes other formats as well, so without this check a renamed JPEG would load.
  if (bytes.size() < 8 || std::memcmp(bytes.data(), pngSignature, 8) != 0) {
    result.error = "image '" + path + "' is not a PNG file";
    return result;
  }
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA output whatever the file holds, and the copy below relies on it;
  // channels receives the file's own count.
  unsigned char* data =
      stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
  if (data == nullptr) {
    const char* reason = stbi_failure_reason();
    result.error = "image '" + path +
                   "' could not be decoded: " + (reason != nullptr ? reason : "unknown error");
    return result;
  }
  result.image.width = width;
  result.image.height = height;
  result.image.pixels.assign(data, data + size_t(width) * size_t(height) * 4);
  stbi_image_free(data);
  return result;
}

bool WritePng(const std::string& path, const ImageData& image, std::string& error) {
  if (!image.IsValid()) {
    error =
        "cannot write '" + path + "': the image is empty or its pixel buffer has the wrong size";
    return false;
  }
  // Cleared so that a value left by an earlier call is not reported as the cause of this failure.
  errno = 0;
  const int ok = stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(),
                                image.width * 4);
  if (ok == 0) {
    error = "cannot write image '" + path +
            "': " + (errno != 0 ? std::strerror(errno) : "the PNG encoder failed");
    return false;
  }
  return true;
}

}  // namespace lancers::render_backend
