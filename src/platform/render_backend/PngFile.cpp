/*
 * Reads, measures and writes PNG files through the stb image libraries. Both readers first fetch
 * the whole file and check its signature, then either decode the pixels or parse just the header.
 * They report through a LoadedImage, whose error stays empty on success, while writing reports
 * through its return value and error.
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

namespace {
// The file's bytes when it is there and starts as a PNG does; otherwise sets result.error.
std::optional<std::vector<unsigned char>> ReadPngBytes(const std::string& path,
                                                       LoadedImage& result) {
  std::string problem;
  const std::optional<std::string> read = ReadFileText(path, kMaxInputFileBytes, problem);
  if (!read) {
    result.error = "cannot open image '" + path + "': it " + problem;
    return std::nullopt;
  }
  std::vector<unsigned char> bytes(read->begin(), read->end());
  static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The size test comes first so that memcmp cannot read past a shorter file. The signature check
  // also turns away the other formats stb_image can decode.
  if (bytes.size() < 8 || std::memcmp(bytes.data(), pngSignature, 8) != 0) {
    result.error = "image '" + path + "' is not a PNG file";
    return std::nullopt;
  }
  return bytes;
}

// Call this straight after the stb call that failed, since stb_image keeps just its latest reason.
std::string Undecodable(const std::string& path) {
  const char* reason = stbi_failure_reason();
  return "image '" + path +
         "' could not be decoded: " + (reason != nullptr ? reason : "unknown error");
}
}  // namespace

LoadedImage LoadPng(const std::string& path) {
  LoadedImage result;
  const std::optional<std::vector<unsigned char>> bytes = ReadPngBytes(path, result);
  if (!bytes) return result;
  int width = 0, height = 0, channels = 0;
  // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count and
  // is not used.
  unsigned char* data =
      stbi_load_from_memory(bytes->data(), int(bytes->size()), &width, &height, &channels, 4);
  if (data == nullptr) {
    result.error = Undecodable(path);
    return result;
  }
  result.image.width = width;
  result.image.height = height;
  // A 2 x 3 image copies 2 * 3 * 4 = 24 bytes. The pixels are copied so that stb's buffer can be
  // freed at once.
  result.image.pixels.assign(data, data + size_t(width) * size_t(height) * 4);
  stbi_image_free(data);
  return result;
}

LoadedImage ReadPngSize(const std::string& path) {
  LoadedImage result;
  const std::optional<std::vector<unsigned char>> bytes = ReadPngBytes(path, result);
  if (!bytes) return result;
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(bytes->data(), int(bytes->size()), &width, &height, &channels) ||
      width <= 0 || height <= 0) {
    result.error = Undecodable(path);
    return result;
  }
  // pixels stays empty, so image.IsValid() is false even on success; test Ok() instead.
  result.image.width = width;
  result.image.height = height;
  return result;
}

bool WritePng(const std::string& path, const ImageData& image, std::string& error) {
  if (!image.IsValid()) {
    error =
        "cannot write '" + path + "': the image is empty or its pixel buffer has the wrong size";
    return false;
  }
  // Cleared so that an older error is not reported as the reason this write failed.
  errno = 0;
  // The last argument is the stride in bytes: rows are packed, with 4 bytes per pixel.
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
