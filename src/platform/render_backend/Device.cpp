/*
 * Draws meshes, sprites, rectangles, text and lines through OpenGL and owns the GL objects this
 * takes. Init builds two programs, a white texture, a line buffer and the built-in shapes, and
 * until it succeeds the create and draw calls do nothing. Callers hold plain ids, which are looked
 * up in maps at draw time, so an id whose object is gone is skipped or drawn white. In a frame,
 * BeginFrame clears the window and sets the frame size, DrawView then draws opaque meshes before
 * blended items, and ReadPixels copies the result. Text is rasterized on first use and its texture
 * kept in a cache that BeginFrame sweeps.
 */
#include "platform/render_backend/Device.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <numeric>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render_backend/BuiltinMeshes.h"
#include "platform/render_backend/DeviceShaders.h"
#include "platform/render_backend/GlProgram.h"
#include "platform/render_backend/LineStrip.h"
#include "platform/render_backend/MipChain.h"
#include "platform/render_backend/SpriteShapes.h"

namespace lancers::render_backend {
namespace {

// The interleaved layout of each vertex buffer here. SetVertexLayout describes it to GL by offset,
// so a member added or retyped here must be matched there and in the shaders' inputs.
struct Vertex {
  glm::vec3 position;
  glm::vec3 normal;
  glm::vec2 uv;
};

struct GpuMesh {
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  GLsizei indexCount = 0;
};

struct GpuTexture {
  GLuint name = 0;
  int width = 0;
  int height = 0;
};

struct CachedText {
  // Left at its default for text that rasterizes to nothing; DrawView checks it and skips the
  // draw.
  TextureId texture;
  // The whole image in pixels, including the margin an outline adds on each side.
  glm::ivec2 size{0, 0};
  uint64_t lastUsedFrame = 0;
  bool warmUp = false;  // made or met by a warm-up and not drawn since: never idle
};

// A cached text texture unused for this many frames is released.
constexpr uint64_t kTextIdleFrames = 300;

// Records the attribute layout in the bound vertex array, taking the bound GL_ARRAY_BUFFER as the
// source, so both must be bound before the call. The pointer arguments are byte offsets into that
// buffer, not addresses.
void SetVertexLayout() {
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, uv)));
}

// Levels 1..n of the bound texture from its level 0 (premultiplied, bottom row first), made on
// the CPU rather than by glGenerateMipmap, which a software driver runs as draws that stall.
void UploadMipLevels(int width, int height, std::vector<uint8_t> pixels) {
  // The chain has to reach 1x1, because the mipmap filter set in CreateTexture makes GL treat a
  // texture with missing levels as incomplete. An 8x2 image, for instance, needs 4x1, 2x1 and 1x1
  // after its base.
  ImageData base;
  base.width = width;
  base.height = height;
  base.pixels = std::move(pixels);
  GLint level = 1;
  for (const ImageData& mip : MipChain(base)) {
    glTexImage2D(GL_TEXTURE_2D, level++, GL_RGBA8, mip.width, mip.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, mip.pixels.data());
  }
}

// Works on whichever alternative the item holds; each one must have a sortingOrder of the same
// type, or std::visit does not compile.
int SortingOrderOf(const BlendedItem& item) {
  return std::visit([](const auto& i) { return i.sortingOrder; }, item);
}

}  // namespace

// The GL state behind a Device. Its destructor deletes GL objects, so the context that made them
// must still be current then; an Impl that never got as far as creating any makes no GL calls of
// its own.
struct Device::Impl {
  bool ready = false;
  GLuint litProgram = 0;
  // -1 is also what GL returns for a uniform it can't find, and setting location -1 is silently
  // ignored.
  GLint litModelView = -1, litProjection = -1, litNormalMatrix = -1, litColour = -1;
  GLint litToLight = -1, litLightColour = -1, litAmbient = -1;
  GLuint unlitProgram = 0;
  GLint unlitMvp = -1, unlitUvRect = -1, unlitTexture = -1, unlitColour = -1;
  GLint unlitSlice = -1, unlitSliceUv = -1;

  std::unordered_map<uint32_t, GpuMesh> meshes;
  std::unordered_map<uint32_t, GpuTexture> textures;
  // Ids count up from 1 and are not handed out again after a destroy, so a stale id finds nothing
  // rather than somebody else's mesh. Init starts a new Impl, and the count with it, so ids from
  // before it must be dropped.
  uint32_t nextMesh = 1;
  uint32_t nextTexture = 1;
  uint64_t texturesCreated = 0;
  // Indexed by the enum's integer value, as builtinSprites is. A new kind needs room here and an
  // entry in the list that Init walks, or its handle stays at the default.
  MeshId builtinMeshes[5];
  TextureId builtinSprites[4];
  GLuint whiteTexture = 0;

  GLuint lineVao = 0;
  GLuint lineVbo = 0;

  TextRasterizer text;
  std::unordered_map<std::string, CachedText> textCache;
  uint64_t frame = 0;
  glm::ivec2 frameSize{0, 0};
  bool warmingUp = false;

  ~Impl() {
    for (auto& [id, mesh] : meshes) DeleteMesh(mesh);
    for (auto& [id, texture] : textures) glDeleteTextures(1, &texture.name);
    if (whiteTexture != 0) glDeleteTextures(1, &whiteTexture);
    if (lineVbo != 0) glDeleteBuffers(1, &lineVbo);
    if (lineVao != 0) glDeleteVertexArrays(1, &lineVao);
    if (litProgram != 0) glDeleteProgram(litProgram);
    if (unlitProgram != 0) glDeleteProgram(unlitProgram);
  }

  static void DeleteMesh(GpuMesh& mesh) {
    glDeleteBuffers(1, &mesh.vbo);
    glDeleteBuffers(1, &mesh.ibo);
    glDeleteVertexArrays(1, &mesh.vao);
  }

  // An unknown or destroyed id gives the white texture, so the item is still drawn, with white
  // texels in place of its image.
  GLuint Texture(TextureId id) const {
    auto found = textures.find(id.value);
    return found != textures.end() ? found->second.name : whiteTexture;
  }

  // Returns the cached texture for this text and style, making it on a miss. The pointer stays
  // good while other entries are added, since unordered_map doesn't move its elements, but not
  // past an eviction of the entry.
  const CachedText* TextTexture(const TextItem& item, Device& device) {
    const std::string key = TextRasterizer::CacheKey(item.text, item.style);
    auto found = textCache.find(key);
    if (found != textCache.end()) {
      found->second.lastUsedFrame = frame;
      // An ordinary draw clears the mark, and from then on the entry ages like the rest; a warm-up
      // sets it again.
      found->second.warmUp = warmingUp;
      return &found->second;
    }
    const TextLayout layout = text.Layout(item.text, item.style);
    const ImageData image = text.Rasterize(layout);
    CachedText entry;
    entry.lastUsedFrame = frame;
    entry.warmUp = warmingUp;
    if (image.IsValid()) {
      entry.texture = device.CreateTexture(image);
      entry.size = {image.width, image.height};
    }
    // Text that draws nothing is cached too, so it is not laid out again every frame.
    return &(textCache[key] = entry);
  }

  // Releases text not used for more than kTextIdleFrames. BeginFrame calls it every 60th frame, so
  // the release comes a little late: text last drawn in frame 10 is kept at frame 300 (290 idle)
  // and goes at frame 360 (350 idle).
  void EvictIdleText(Device& device) {
    for (auto it = textCache.begin(); it != textCache.end();) {
      if (!it->second.warmUp && frame - it->second.lastUsedFrame > kTextIdleFrames) {
        device.DestroyTexture(it->second.texture);
        it = textCache.erase(it);
      } else {
        ++it;
      }
    }
  }

  // Draws one item. The unlit program must already be in use and texture unit 0 active, because
  // glUniform and glBindTexture act on whatever is current. All uniforms are set on each call, so
  // a rectangle's slice borders don't leak into the next sprite, which gets the zero defaults.
  void DrawUnlit(GLuint vao, GLenum mode, GLsizei count, bool indexed, const glm::mat4& mvp,
                 GLuint texture, const glm::vec4& colour, const glm::vec4& uvRect,
                 const glm::vec4& slice = glm::vec4(0.0f),
                 const glm::vec4& sliceUv = glm::vec4(0.0f)) {
    glUniformMatrix4fv(unlitMvp, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform4fv(unlitUvRect, 1, glm::value_ptr(uvRect));
    glUniform4fv(unlitSlice, 1, glm::value_ptr(slice));
    glUniform4fv(unlitSliceUv, 1, glm::value_ptr(sliceUv));
    glUniform4fv(unlitColour, 1, glm::value_ptr(colour));
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindVertexArray(vao);
    if (indexed) {
      glDrawElements(mode, count, GL_UNSIGNED_INT, nullptr);
    } else {
      glDrawArrays(mode, 0, count);
    }
  }
};

// An empty Impl exists from the start, so the other methods can test ready without first checking
// for null.
Device::Device() : impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is a complete type, as unique_ptr needs in order to delete it.
Device::~Device() = default;

// Returns an empty string on success and otherwise the reason for the failure, with ready left
// false. Calling it again discards the earlier Impl along with its meshes, textures and cached
// text.
std::string Device::Init() {
  impl = std::make_unique<Impl>();
  const int version = GlContextVersion();
  if (version == 0) return "no OpenGL context is current: open the Window before the Device";
  // The version is major times ten plus minor, so 33 is 3.3, and a context of 21 is reported as
  // 2.1.
  if (version < 33) {
    return "OpenGL 3.3 is needed; the context offers " + std::to_string(version / 10) + "." +
           std::to_string(version % 10);
  }
  std::string error;
  impl->litProgram = BuildGlProgram("lit", kLitVertex, kLitFragment, error);
  if (impl->litProgram == 0) return error;
  impl->unlitProgram = BuildGlProgram("unlit", kUnlitVertex, kUnlitFragment, error);
  if (impl->unlitProgram == 0) return error;

  const GLuint lit = impl->litProgram;
  impl->litModelView = glGetUniformLocation(lit, "uModelView");
  impl->litProjection = glGetUniformLocation(lit, "uProjection");
  impl->litNormalMatrix = glGetUniformLocation(lit, "uNormalMatrix");
  impl->litColour = glGetUniformLocation(lit, "uColour");
  impl->litToLight = glGetUniformLocation(lit, "uToLight");
  impl->litLightColour = glGetUniformLocation(lit, "uLightColour");
  impl->litAmbient = glGetUniformLocation(lit, "uAmbient");
  const GLuint unlit = impl->unlitProgram;
  impl->unlitMvp = glGetUniformLocation(unlit, "uMvp");
  impl->unlitUvRect = glGetUniformLocation(unlit, "uUvRect");
  impl->unlitTexture = glGetUniformLocation(unlit, "uTexture");
  impl->unlitColour = glGetUniformLocation(unlit, "uColour");
  impl->unlitSlice = glGetUniformLocation(unlit, "uSlice");
  impl->unlitSliceUv = glGetUniformLocation(unlit, "uSliceUv");
  // glUniform writes to the program in use, hence the bind first. The sampler's unit is stored in
  // the program, so setting it once is enough.
  glUseProgram(unlit);
  glUniform1i(impl->unlitTexture, 0);

  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &impl->whiteTexture);
  glBindTexture(GL_TEXTURE_2D, impl->whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps; with GL_NEAREST this single level is a complete
  // texture.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenVertexArrays(1, &impl->lineVao);
  glGenBuffers(1, &impl->lineVbo);
  glBindVertexArray(impl->lineVao);
  glBindBuffer(GL_ARRAY_BUFFER, impl->lineVbo);
  SetVertexLayout();
  glBindVertexArray(0);

  // The built-ins are made through the public calls, which need ready set.
  impl->ready = true;
  const BuiltinMeshKind meshKinds[] = {BuiltinMeshKind::Cube, BuiltinMeshKind::Cylinder,
                                       BuiltinMeshKind::Sphere, BuiltinMeshKind::Capsule,
                                       BuiltinMeshKind::Quad};
  for (BuiltinMeshKind kind : meshKinds) {
    impl->builtinMeshes[int(kind)] = CreateMesh(MakeBuiltinMesh(kind));
  }
  const SpriteShape shapes[] = {SpriteShape::Square, SpriteShape::Circle, SpriteShape::Triangle,
                                SpriteShape::RoundedSquare};
  for (SpriteShape shape : shapes) {
    impl->builtinSprites[int(shape)] = CreateTexture(MakeSpriteShape(shape));
  }

  const std::string fontError = impl->text.Init();
  if (!fontError.empty()) {
    // Everything above has set ready already, so a late failure has to take it back. The GL
    // objects made so far stay in Impl and go with it.
    impl->ready = false;
    return fontError;
  }
  if (glGetError() != GL_NO_ERROR) {
    impl->ready = false;
    return "the GL driver reported an error while the renderer was being set up";
  }
  return "";
}

bool Device::IsReady() const {
  return impl->ready;
}

std::string Device::Description() const {
  if (!impl->ready) return "no renderer";
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer != nullptr ? renderer : "?") + ", OpenGL " +
         (version != nullptr ? version : "?");
}

MeshId Device::BuiltinMesh(BuiltinMeshKind kind) const {
  return impl->builtinMeshes[int(kind)];
}

// Uploads the mesh into buffers of its own and returns its id, or an empty handle if the device
// isn't ready or the data is unusable.
MeshId Device::CreateMesh(const MeshData& mesh) {
  if (!impl->ready || !mesh.IsValid()) return {};
  const size_t count = mesh.positions.size();
  for (uint32_t index : mesh.indices) {
    // An index past the last vertex would make the GPU read outside the buffer, so the whole mesh
    // is refused before any GL object is made.
    if (index >= count) return {};
  }
  std::vector<Vertex> vertices(count);
  for (size_t i = 0; i < count; ++i) {
    vertices[i] = {mesh.positions[i], mesh.normals[i], mesh.uvs[i]};
  }
  GpuMesh gpu;
  glGenVertexArrays(1, &gpu.vao);
  glGenBuffers(1, &gpu.vbo);
  glGenBuffers(1, &gpu.ibo);
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  // The index buffer binding belongs to the vertex array, so it is made while gpu.vao is bound and
  // must not be undone before the array is unbound. DrawView then needs to bind only the vertex
  // array.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
               mesh.indices.data(), GL_STATIC_DRAW);
  SetVertexLayout();
  glBindVertexArray(0);
  gpu.indexCount = GLsizei(mesh.indices.size());
  const uint32_t id = impl->nextMesh++;
  impl->meshes[id] = gpu;
  return {id};
}

// An id that isn't in the map is ignored, so destroying the same mesh twice does nothing the
// second time.
void Device::DestroyMesh(MeshId mesh) {
  auto found = impl->meshes.find(mesh.value);
  if (found == impl->meshes.end()) return;
  Impl::DeleteMesh(found->second);
  impl->meshes.erase(found);
}

TextureId Device::BuiltinSprite(SpriteShape shape) const {
  return impl->builtinSprites[int(shape)];
}

// Takes straight-alpha pixels, top row first, and uploads them flipped and premultiplied with a
// full set of mip levels. DrawView's blend function relies on the premultiplied form.
TextureId Device::CreateTexture(const ImageData& image) {
  if (!impl->ready || !image.IsValid()) return {};
  // GL's first row is the bottom of the image (v = 0), ours is the top; premultiply on the way.
  std::vector<uint8_t> rows(image.pixels.size());
  const size_t stride = size_t(image.width) * 4;
  for (int y = 0; y < image.height; ++y) {
    const uint8_t* src = image.pixels.data() + size_t(image.height - 1 - y) * stride;
    uint8_t* dst = rows.data() + size_t(y) * stride;
    for (size_t x = 0; x < stride; x += 4) {
      const unsigned alpha = src[x + 3];
      // Adding 127 before dividing by 255 rounds to nearest: 200 at alpha 128 gives 25727 / 255 =
      // 100, and at alpha 255 each value comes out unchanged.
      dst[x] = uint8_t((src[x] * alpha + 127) / 255);
      dst[x + 1] = uint8_t((src[x + 1] * alpha + 127) / 255);
      dst[x + 2] = uint8_t((src[x + 2] * alpha + 127) / 255);
      dst[x + 3] = uint8_t(alpha);
    }
  }
  GpuTexture texture;
  texture.width = image.width;
  texture.height = image.height;
  glGenTextures(1, &texture.name);
  glBindTexture(GL_TEXTURE_2D, texture.name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               rows.data());
  UploadMipLevels(image.width, image.height, std::move(rows));
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  const uint32_t id = impl->nextTexture++;
  impl->textures[id] = texture;
  ++impl->texturesCreated;
  return {id};
}

void Device::DestroyTexture(TextureId texture) {
  auto found = impl->textures.find(texture.value);
  if (found == impl->textures.end()) return;
  glDeleteTextures(1, &found->second.name);
  impl->textures.erase(found);
}

// A running total that destroying doesn't lower. It includes the built-in sprites and cached text,
// so a rise between two frames shows that something was uploaded in between.
uint64_t Device::texturesCreated() const {
  return impl->texturesCreated;
}

glm::ivec2 Device::TextureSize(TextureId texture) const {
  auto found = impl->textures.find(texture.value);
  if (found == impl->textures.end()) return {0, 0};
  return {found->second.width, found->second.height};
}

// The rasterizer lives inside Impl, so a reference kept from before an Init call dangles after it.
TextRasterizer& Device::Text() {
  return impl->text;
}

void Device::BeginFrame(int width, int height, glm::vec4 clearColour) {
  if (!impl->ready) return;
  ++impl->frame;
  if (impl->frame % 60 == 0) impl->EvictIdleText(*this);
  // Negative sizes become 0, since glViewport rejects them; ReadPixels returns an empty image for
  // a frame of size 0.
  impl->frameSize = {std::max(width, 0), std::max(height, 0)};
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, impl->frameSize.x, impl->frameSize.y);
  // glClear obeys the scissor box and the depth and colour masks, so anything left set by other GL
  // code would make the clear partial.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(clearColour.x, clearColour.y, clearColour.z, clearColour.w);
  ClearDepthToFar();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws one view into the current frame. It can be called several times per frame, each with its
// own viewport, and a view that asks for no clear draws over what is there.
void Device::DrawView(const View& view, const DrawList& list) {
  if (!impl->ready) return;
  glm::ivec4 viewport = view.viewport;
  // An empty viewport means the whole frame.
  if (viewport.z <= 0 || viewport.w <= 0) viewport = {0, 0, impl->frameSize.x, impl->frameSize.y};
  glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
  if (view.clearColour.has_value() || view.clearDepth) {
    // glClear ignores the viewport, so the scissor box is what keeps this clear inside the view's
    // own rectangle.
    glEnable(GL_SCISSOR_TEST);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    GLbitfield bits = 0;
    if (view.clearColour.has_value()) {
      const glm::vec4 c = *view.clearColour;
      glClearColor(c.x, c.y, c.z, c.w);
      bits |= GL_COLOR_BUFFER_BIT;
    }
    if (view.clearDepth) {
      glDepthMask(GL_TRUE);
      bits |= GL_DEPTH_BUFFER_BIT;
    }
    glClear(bits);
    glDisable(GL_SCISSOR_TEST);
  }
  // With culling off both faces are drawn, so items mirrored by a negative scale don't vanish.
  glDisable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);

  // Opaque meshes, writing depth.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  if (!list.meshes.empty()) {
    glUseProgram(impl->litProgram);
    glUniformMatrix4fv(impl->litProjection, 1, GL_FALSE, glm::value_ptr(view.projection));
    const glm::mat3 viewRotation(view.view);
    // Directions transform like normals; for a rigid view (with its z flip) that is the view's
    // own rotation part, but the inverse transpose also copes with a scaled view.
    const glm::mat3 viewNormal = glm::inverseTranspose(viewRotation);
    // The direction is the way the light travels; it is negated to point towards the light and
    // brought into view space, where the normals end up as well.
    const glm::vec3 toLight = -glm::normalize(viewNormal * list.lighting.direction);
    glUniform3fv(impl->litToLight, 1, glm::value_ptr(toLight));
    glUniform3fv(impl->litLightColour, 1, glm::value_ptr(list.lighting.colour));
    glUniform3fv(impl->litAmbient, 1, glm::value_ptr(list.lighting.ambient));
    for (const MeshItem& item : list.meshes) {
      auto found = impl->meshes.find(item.mesh.value);
      if (found == impl->meshes.end()) continue;
      const glm::mat4 modelView = view.view * item.model;
      // The inverse transpose keeps normals perpendicular under uneven scaling: a model stretched
      // by 2 along x needs the normal's x halved, not doubled.
      const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(modelView));
      glUniformMatrix4fv(impl->litModelView, 1, GL_FALSE, glm::value_ptr(modelView));
      glUniformMatrix3fv(impl->litNormalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
      glUniform4fv(impl->litColour, 1, glm::value_ptr(item.colour));
      glBindVertexArray(found->second.vao);
      glDrawElements(GL_TRIANGLES, found->second.indexCount, GL_UNSIGNED_INT, nullptr);
    }
  }

  // Blended items in sorting order, tested against the meshes' depth but not writing it.
  if (!list.blended.empty()) {
    // Sorts indices so the items themselves aren't moved. Being stable, the sort keeps list order
    // among equals: sorting orders 5, 0, 5 are drawn as items 1, 0, 2. With no depth writes, this
    // order alone decides which blended item ends up on top.
    std::vector<size_t> order(list.blended.size());
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
      return SortingOrderOf(list.blended[a]) < SortingOrderOf(list.blended[b]);
    });
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The source factor is GL_ONE because the texels are already multiplied by their alpha;
    // GL_SRC_ALPHA would apply it twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(impl->unlitProgram);
    glActiveTexture(GL_TEXTURE0);
    const glm::mat4 viewProjection = view.projection * view.view;
    const GpuMesh& quad = impl->meshes[impl->builtinMeshes[int(BuiltinMeshKind::Quad)].value];
    const glm::vec4 fullUv(0.0f, 0.0f, 1.0f, 1.0f);
    for (size_t index : order) {
      const BlendedItem& blended = list.blended[index];
      if (const auto* sprite = std::get_if<SpriteItem>(&blended)) {
        impl->DrawUnlit(quad.vao, GL_TRIANGLES, quad.indexCount, true,
                        viewProjection * sprite->model, impl->Texture(sprite->texture),
                        sprite->colour, sprite->uvRect);
      } else if (const auto* rect = std::get_if<RectItem>(&blended)) {
        const glm::vec4 r = rect->rect;
        // An empty rectangle shows nothing, and its size is a divisor in the slice computation
        // below.
        if (r.z == 0.0f || r.w == 0.0f) continue;
        // The quad mesh is 1x1 around the origin, so it is scaled to the size and moved to the
        // centre: a rect at (10, 20) of size 100x40 is centred at (60, 40).
        const glm::mat4 model = glm::scale(
            glm::translate(rect->model, glm::vec3(r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0.0f)),
            glm::vec3(r.z, r.w, 1.0f));
        // Turns the border into fractions of the rectangle's size, so a border of 10 on a width of
        // 100 becomes 0.1.
        const glm::vec4 slice = rect->border / glm::vec4(r.z, r.w, r.z, r.w);
        impl->DrawUnlit(quad.vao, GL_TRIANGLES, quad.indexCount, true, viewProjection * model,
                        impl->Texture(rect->texture), rect->colour, rect->uvRect, slice,
                        rect->uvBorder);
      } else if (const auto* text = std::get_if<TextItem>(&blended)) {
        if (text->text.empty()) continue;
        const CachedText* cached = impl->TextTexture(*text, *this);
        if (!cached->texture.IsValid()) continue;
        const glm::vec2 size(cached->size);
        // An outline's image is larger by its width on every side; it is placed by the box
        // of the glyphs, so it sits centred under them.
        const glm::vec2 box =
            size - 2.0f * float(std::clamp(text->style.outline, 0, kMaxTextOutline));
        // The box corner lands on a whole pixel, so screen text at whole-pixel positions
        // maps texel to pixel and stays sharp.
        const glm::vec2 centre = glm::round(-text->pivot * box) + box * 0.5f;
        const glm::mat4 model =
            glm::scale(glm::translate(text->model, glm::vec3(centre, 0.0f)), glm::vec3(size, 1.0f));
        impl->DrawUnlit(quad.vao, GL_TRIANGLES, quad.indexCount, true, viewProjection * model,
                        impl->Texture(cached->texture), text->colour, fullUv);
      } else if (const auto* line = std::get_if<LineItem>(&blended)) {
        const std::vector<glm::vec3> strip = BuildLineStrip(line->points, line->width);
        if (strip.empty()) continue;
        std::vector<Vertex> vertices(strip.size());
        for (size_t i = 0; i < strip.size(); ++i) {
          // The normal and uv only fill the shared layout; on the white texture any uv gives the
          // same texel.
          vertices[i] = {strip[i], glm::vec3(0.0f, 0.0f, -1.0f), glm::vec2(0.5f)};
        }
        glBindBuffer(GL_ARRAY_BUFFER, impl->lineVbo);
        // All lines share one buffer, refilled just before each draw. Giving it new storage each
        // time leaves data that an earlier draw may still be reading intact.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        // There is no model matrix here, so a line's points are taken to be in world space
        // already.
        impl->DrawUnlit(impl->lineVao, GL_TRIANGLE_STRIP, GLsizei(vertices.size()), false,
                        viewProjection, impl->whiteTexture, line->colour, fullUv);
      }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
  }
  glBindVertexArray(0);
}

// Call this before a new round of WarmUp calls. Entries the new round doesn't meet lose their
// protection and are judged by their last use again, so text left over from an earlier round can
// be evicted.
void Device::BeginWarmUp() {
  for (auto& [key, entry] : impl->textCache) entry.warmUp = false;
}

void Device::WarmUp(const View& view, const DrawList& list) {
  if (!impl->ready) return;
  View onePixel = view;
  // Drawing into a single pixel still creates the text textures and runs the draw calls, with
  // almost no pixels to fill. That bottom-left pixel is really written, so it keeps the result
  // until something clears or covers it.
  onePixel.viewport = {0, 0, 1, 1};
  impl->warmingUp = true;
  DrawView(onePixel, list);
  impl->warmingUp = false;
}

// Returns the frame as an image with its top row first. Call it before the buffers are swapped,
// because the back buffer's contents are undefined afterwards.
ImageData Device::ReadPixels() {
  if (!impl->ready || impl->frameSize.x <= 0 || impl->frameSize.y <= 0) return {};
  const int width = impl->frameSize.x;
  const int height = impl->frameSize.y;
  std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  ImageData image(width, height);
  const size_t stride = size_t(width) * 4;
  for (int y = 0; y < height; ++y) {
    std::copy_n(bottomUp.data() + size_t(height - 1 - y) * stride, stride,
                image.pixels.data() + size_t(y) * stride);
  }
  // Blending leaves arbitrary alpha in the frame buffer; the image is made opaque so that it looks
  // as it did on screen.
  for (size_t i = 3; i < image.pixels.size(); i += 4) image.pixels[i] = 255;
  return image;
}

}  // namespace lancers::render_backend
