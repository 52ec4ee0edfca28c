#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "platform/render_backend/DrawList.h"
#include "platform/render_backend/GfxHandles.h"
#include "platform/render_backend/ImageData.h"
#include "platform/render_backend/MeshData.h"
#include "platform/render_backend/TextRasterizer.h"

namespace lancers::render_backend {

// The rendering service: owns every GPU resource and draws whole passes handed to it as plain
// data. Scene components keep handles and fill DrawLists; they never see OpenGL.
//
// Use: open the Window (its GL context must be current), then Init(). Each frame:
// BeginFrame, one DrawView per camera (and one ScreenPixels view for the UI), optionally
// ReadPixels for a screenshot, then Window::Present. Destroy the Device before the Window.
// Before a successful Init every call is a harmless no-op.
class Device {
 public:
  Device();
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  // Compiles the shaders and builds the built-in meshes, sprites and fonts. Returns why that
  // failed, or "" on success.
  std::string Init();
  bool IsReady() const;
  // The GL renderer and version strings, for the log.
  std::string Description() const;

  MeshId BuiltinMesh(BuiltinMeshKind kind) const;
  // Returns an invalid id when mesh is not valid (see MeshData::IsValid) or an index is out
  // of range.
  MeshId CreateMesh(const MeshData& mesh);
  void DestroyMesh(MeshId mesh);

  TextureId BuiltinSprite(SpriteShape shape) const;
  // Returns an invalid id when image is not valid. Sampled with linear filtering and mipmaps,
  // clamped at the edges.
  TextureId CreateTexture(const ImageData& image);
  void DestroyTexture(TextureId texture);
  // Textures made so far (sprites' and texts'), to tell which frames made them.
  uint64_t texturesCreated() const;
  glm::ivec2 TextureSize(TextureId texture) const;  // (0, 0) for unknown ids

  // The fonts TextItems are drawn with; lay text out here to size what the renderer will draw.
  TextRasterizer& Text();

  // Starts a frame of width x height pixels, cleared to clearColour with depth cleared.
  void BeginFrame(int width, int height, glm::vec4 clearColour);
  void DrawView(const View& view, const DrawList& list);

  // Warm-up at load: draws list into one pixel of the frame (overwritten by the next
  // BeginFrame), so the driver compiles its shader variants and the textures of the list's text
  // are made now rather than mid-frame when first shown. That text is kept (not released when
  // idle) until it is drawn for real or BeginWarmUp starts the next warm-up.
  void BeginWarmUp();
  void WarmUp(const View& view, const DrawList& list);

  // The frame drawn so far, rows top-down, alpha forced to opaque (a screenshot of what the
  // window shows).
  ImageData ReadPixels();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl;
};

}  // namespace lancers::render_backend
