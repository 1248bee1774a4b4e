#pragma once

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/platform/PixelBuffer.h"
#include "engine/platform/QuadBatch.h"
#include "engine/platform/TextureCache.h"

namespace meow {

class Camera;
class Sprite;
class Graphic;
class Image;
class LineRenderer;
class SpriteRenderer;
class Text;

// Draws the loaded scenes with one SDL renderer: every camera without a
// target texture in depth order (its clear colour, then the world sprites
// back to front: sprites, lines and world labels in the order of
// RenderSorting), then the screen canvases above.
class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // The renderer of the running game, for code that renders cameras on demand.
  static SceneRenderer* Current();
  void MakeCurrent();

  // One frame into the current target of `width` x `height` pixels.
  void DrawFrame(int width, int height);
  // The frame drawn only when it differs from the last one this call drew;
  // false when it was the same and nothing was drawn.
  bool DrawFrameIfChanged(int width, int height);
  // The next DrawFrameIfChanged draws whatever it finds (the window lost its picture).
  void ForgetShownFrame() { shownValid_ = false; }
  // The frame drawn off-screen and read back (the whole screen, UI included).
  PixelBuffer CaptureFrame(int width, int height, int channels = 4);
  // What the camera sees, with its clear colour, no UI, at its pixel size.
  PixelBuffer CaptureCamera(Camera& camera, int channels = 4);
  // What the camera sees at `width` x `height` pixels, with its clear colour
  // and no UI; nullopt when the off-screen target cannot be made or read.
  std::optional<PixelBuffer> RenderCamera(Camera& camera, int width, int height, int channels);
  // Renders the camera into its target texture's pixels (nothing without one).
  void RenderToTargetTexture(Camera& camera);

  QuadBatch& Batch() { return batch_; }
  TextureCache& Textures() { return textures_; }

 private:
  void RecordFrame(int width, int height);
  void RecordScene(int width, int height);
  void SubmitFrame();
  void RecordCamera(Camera& camera, int width, int height);
  void RecordCanvases(int height);
  void DrawSprite(const SpriteRenderer& sprite, const Camera& camera, int height);
  void DrawLine(const LineRenderer& line, const Camera& camera, int height);
  void DrawWorldText(Text& text, const Camera& camera, int height);
  template <class ToScreen>
  void DrawGlyphs(Text& text, const Matrix& m, float pixelsPerUnit, ToScreen toScreen);
  void DrawGraphic(Graphic& graphic, int height);
  void DrawImage(Image& image, int height);
  void DrawCanvasText(Text& text, int height);

  // A texture and UVs that draw a flat colour.
  struct Flat {
    SDL_Texture* texture;
    std::array<Vec2, 4> uvs;
    uint64_t key;
  };
  Flat FlatColour();
  // What a world sprite is drawn from: a sprite cut from another texture (an
  // atlas) is copied once onto the shared sprite pages, so the world draws
  // from one page; other sprites as they are.
  const Sprite& WorldPicture(const std::shared_ptr<Sprite>& sprite);
  std::shared_ptr<Sprite> CopyToPage(const Sprite& sprite);
  struct PageCopy {
    std::weak_ptr<Sprite> source;
    std::shared_ptr<Sprite> copy;  // none: drawn as it is
  };

  SDL_Renderer* renderer_;
  QuadBatch batch_;
  QuadBatch shown_;  // what DrawFrameIfChanged drew last
  bool shownValid_ = false;
  TextureCache textures_;
  std::vector<Graphic*> graphics_;                 // of the canvas being drawn
  std::vector<std::array<Vec3, 4>> lineQuads_;  // of the line being drawn
  std::unordered_map<const Sprite*, PageCopy> pageCopies_;
  int sceneListener_ = 0;  // of the current renderer
};

}  // namespace meow
