#pragma once

#include <string>

#include "platform/render_backend/ImageData.h"

namespace lancers::render_backend {

struct LoadedImage {
  ImageData image;
  std::string error;  // empty when image holds the file's pixels
  bool Ok() const { return error.empty(); }
};

// Reads a PNG (any channel layout; converted to RGBA). Needs no window, so headless asset
// loading can validate sprite files. Errors name the file and the reason.
LoadedImage LoadPng(const std::string& path);

// Reads only what a PNG's header says: the result's image has its width and height and no
// pixels. Errors as LoadPng's for a missing file, another format or a header that is not sound.
LoadedImage ReadPngSize(const std::string& path);

// Writes image as an RGBA PNG. On failure returns false and sets error.
bool WritePng(const std::string& path, const ImageData& image, std::string& error);

}  // namespace lancers::render_backend
