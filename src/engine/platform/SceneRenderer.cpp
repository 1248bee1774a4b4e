/*
 * Draws the loaded scene through SDL by recording its cameras and canvases as textured quads in
 * batch_ and then flushing them. Recording is kept apart from submitting so that a frame can be
 * compared with the last one shown, or recorded again when a texture outgrew its GPU copy. Within
 * a recording, cameras with a target texture come first, then the other cameras, then the canvases
 * on top. The draw methods take GPU copies from textures_ and pass a content key with textured
 * quads. The capture methods run the same recording with a RenderTexture bound and read the pixels
 * back.
 */
#include "engine/platform/SceneRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/RenderTexture.h"
#include "engine/platform/Resources.h"
#include "engine/platform/TextEngine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "engine/world/LineRenderer.h"
#include "engine/world/RenderSorting.h"
#include "engine/world/SpriteRenderer.h"

namespace meow {
namespace {

// Not an owner: MakeCurrent sets it and the destructor clears it if it still points at the dying
// renderer.
SceneRenderer* current = nullptr;

// Local rectangle corners TL, TR, BR, BL (y up) through a matrix and a map to target pixels.
template <class ToScreen>
std::array<Vec2, 4> Corners(const Rect& r, const Matrix& m, ToScreen toScreen) {
  // The corner order must match that of Uvs. With y up, the top edge is r.y + r.height: a
  // rectangle at (-1, -1) of size 2 x 2 starts at (-1, 1). Each corner is mapped on its own, so
  // rotation is kept.
  const Vec2 local[4] = {{r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}, {r.x, r.y}};
  std::array<Vec2, 4> out{};
  for (size_t i = 0; i < 4; ++i) out[i] = toScreen(m.MultiplyPoint(Vec3(local[i])));
  return out;
}

// `pixel` of a texture `size` pixels across as a texture coordinate that
// gives `pixel` back when multiplied by `size`: the software renderer cuts
// that product to a whole texel, and a coordinate a hair short (as a page
// height such as 896 gives) would shift the picture by a texel.
float TexCoord(float pixel, float size) {
  const float coordinate = pixel / size;
  // One float step upward is taken when the product falls short; 2.0f merely gives the direction.
  // The far edge stays exactly 1, since size / size needs no correction.
  return coordinate * size < pixel ? std::nextafter(coordinate, 2.0f) : coordinate;
}

// Texture-pixel rectangle (top-left origin) to UVs TL, TR, BR, BL.
std::array<Vec2, 4> Uvs(const Rect& px, float texW, float texH, bool flipX = false, bool flipY = false) {
  // A 64 x 32 rectangle at (128, 0) of a 256 x 128 texture gives u from 0.5 to 0.75 and v from 0
  // to 0.25.
  float u0 = TexCoord(px.x, texW), u1 = TexCoord(px.x + px.width, texW);
  float v0 = TexCoord(px.y, texH), v1 = TexCoord(px.y + px.height, texH);
  if (flipX) std::swap(u0, u1);
  if (flipY) std::swap(v0, v1);
  return {Vec2{u0, v0}, Vec2{u1, v0}, Vec2{u1, v1}, Vec2{u0, v1}};
}

// World points to pixels of a target `height` pixels high (y down).
auto WorldToTarget(const Camera& camera, int height) {
  // The camera is captured by reference, so the returned function must not outlive it. On a target
  // 600 pixels high, a screen y of 100 becomes 500.
  return [&camera, height](Vec3 world) {
    const Vec3 s = camera.WorldToScreenPoint(world);
    return Vec2{s.x, static_cast<float>(height) - s.y};
  };
}

const std::array<Vec2, 4> kUnitUv{Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}};

// The longer of the two transformed unit axes, used as the pixel density for glyphs: a scale of
// (2, 3) gives 3, so neither direction gets too few pixels.
float AxisScale(const Matrix& m) {
  const Vec3 x = m.MultiplyVector(Vec3(1, 0, 0));
  const Vec3 y = m.MultiplyVector(Vec3(0, 1, 0));
  return std::max(x.Length(), y.Length());
}

// A texture's content: its id and its edit count.
uint64_t ContentKey(const Texture& texture) { return texture.Id() << 32 | (texture.Version() & 0xffffffffu); }

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), batch_(renderer), shown_(renderer), textures_(renderer) {}

// The scene listener captures `this`, so it has to be removed before the object goes.
SceneRenderer::~SceneRenderer() {
  if (current == this) current = nullptr;
  if (sceneListener_) SceneManager::SceneLoaded().RemoveListener(sceneListener_);
}

SceneRenderer* SceneRenderer::Current() { return current; }

void SceneRenderer::MakeCurrent() {
  current = this;
  // A new scene's pictures are placed afresh (once, by the renderer on
  // screen): the old scene's give back their rows.
  if (!sceneListener_) {
    sceneListener_ = SceneManager::SceneLoaded().AddListener([this](const std::string&) {
      // Each renderer that was ever made current keeps its listener, so the ones no longer current
      // must do nothing here.
      if (current != this) return;
      TextEngine::Shared().Atlas().LetGo();
      Resources::PlacePicturesAfresh();
    });
  }
}

void SceneRenderer::DrawFrame(int width, int height) {
  RecordFrame(width, height);
  SubmitFrame();
}

// Returns false when the recording equals the last one submitted here, in which case nothing is
// drawn. shownValid_ makes the first call submit, as there is no earlier frame to compare with.
// CaptureFrame goes through DrawFrame, which leaves shown_ alone, so a capture does not disturb
// the comparison.
bool SceneRenderer::DrawFrameIfChanged(int width, int height) {
  RecordFrame(width, height);
  if (shownValid_ && batch_.SameAs(shown_)) {
    // This path skips SubmitFrame, so it must empty the batch and collect textures itself;
    // otherwise the next recording would be added to this one.
    batch_.Discard();
    textures_.Collect();
    return false;
  }
  batch_.CopyTo(shown_);
  shownValid_ = true;
  SubmitFrame();
  return true;
}

void SceneRenderer::RecordFrame(int width, int height) {
  textures_.Collect();  // copies of pages gone since the last frame go before new ones are made
  // Pictures drawn for the first time may grow their page more than once in
  // a frame: its copy is then made once, for the frame recorded again with
  // every picture in place, after the copy it outgrew is gone.
  textures_.HoldOutgrown(true);
  RecordScene(width, height);
  const bool outgrown = textures_.Outgrown();
  textures_.HoldOutgrown(false);
  if (!outgrown) return;
  // The first recording may refer to the outgrown copies, so it is thrown away before they are
  // dropped. The second pass runs with holding switched off.
  batch_.Discard();
  textures_.DropOutgrown();
  RecordScene(width, height);
}

void SceneRenderer::RecordScene(int width, int height) {
  // Cameras with a target texture render first: the frame may show their pictures.
  for (Camera* camera : Camera::AllCameras()) {
    // This flushes batch_ into the camera's own target, so it must happen before anything of the
    // frame itself is recorded; quads already waiting would end up in that target.
    if (camera->targetTexture && camera->GetGameObject()->ActiveInHierarchy()) RenderToTargetTexture(*camera);
  }
  for (Camera* camera : Camera::AllCameras()) {
    if (!camera->targetTexture && camera->GetGameObject()->ActiveInHierarchy()) RecordCamera(*camera, width, height);
  }
  RecordCanvases(height);
}

void SceneRenderer::SubmitFrame() {
  std::erase_if(pageCopies_, [](const auto& entry) { return entry.second.source.expired(); });
  // With no background recorded, the target would keep its earlier pixels wherever nothing is
  // drawn, so it is cleared to opaque black.
  if (!batch_.HasBackground()) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  batch_.Flush();
  // Collected after the flush, because the batch draws from these copies.
  textures_.Collect();
}

void SceneRenderer::RecordCamera(Camera& camera, int width, int height) {
  if (camera.clearFlags == Camera::ClearFlags::SolidColor) {
    // A background replaces the whole target, so it suits just an opaque colour with nothing
    // recorded before it. A second camera, or a clear colour with alpha 0.5, gets a full-size quad
    // instead, which goes over what is already there.
    if (batch_.Empty() && camera.clearColor.a >= 1) {
      batch_.SetBackground(camera.clearColor);  // the first thing drawn: a clear of the target
    } else {
      const auto w = static_cast<float>(width);
      const auto h = static_cast<float>(height);
      batch_.Add(nullptr, {Vec2{0, 0}, Vec2{w, 0}, Vec2{w, h}, Vec2{0, h}}, kUnitUv, camera.clearColor);
    }
  }
  for (Behaviour* item : RenderSorting::DrawList(camera)) {
    // Quads are recorded in list order, which decides what covers what. An item of none of these
    // three types draws nothing.
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(item)) DrawSprite(*sprite, camera, height);
    else if (auto* line = dynamic_cast<LineRenderer*>(item)) DrawLine(*line, camera, height);
    else if (auto* text = dynamic_cast<Text*>(item)) DrawWorldText(*text, camera, height);
  }
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer, const Camera& camera, int height) {
  if (!renderer.sprite || !renderer.sprite->GetTexture()) return;
  const Sprite* sprite = &WorldPicture(renderer.sprite);
  const auto& texture = sprite->GetTexture();
  const Rect local = renderer.LocalRect();
  const std::optional<DrawnPiece> piece = sprite->Piece(local);
  if (!piece) return;
  Rect area = piece->area;  // a flipped picture is mirrored about its centre
  // Only the position is mirrored here; Uvs swaps the pixels. With local.x = -1 and width 4 the
  // centre is 1, so an area from 0 to 1 moves to -2 + 4 - 0 - 1 = 1 and covers 1 to 2.
  if (renderer.flipX) area.x = 2 * local.x + local.width - area.x - area.width;
  if (renderer.flipY) area.y = 2 * local.y + local.height - area.y - area.height;
  const Matrix m = renderer.GetTransform()->LocalToWorld();
  const auto toScreen = WorldToTarget(camera, height);
  batch_.Add(textures_.Get(texture), Corners(area, m, toScreen),
             Uvs(piece->texture, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()),
                 renderer.flipX, renderer.flipY),
             renderer.color, ContentKey(*texture));
}

// Gives the sprite to draw in the world: the given one, or its copy on a shared sprite page when
// it is cut from some other larger texture. The reference points into the sprite or pageCopies_,
// so use it before either changes.
const Sprite& SceneRenderer::WorldPicture(const std::shared_ptr<Sprite>& sprite) {
  const auto& texture = sprite->GetTexture();
  const Rect rect = sprite->TextureRect();
  if (rect.width >= static_cast<float>(texture->Width()) && rect.height >= static_cast<float>(texture->Height())) {
    return *sprite;  // a picture of its own texture
  }
  auto found = pageCopies_.find(sprite.get());
  // The key is a bare address, which a new sprite may reuse after the old one is freed; comparing
  // the weak source catches that.
  if (found == pageCopies_.end() || found->second.source.lock() != sprite) {
    // A null copy is stored too, both for a sprite already on a shared page and for a failed copy.
    // The original is then drawn, and no copy is tried again while the entry stands.
    PageCopy entry{sprite, Resources::IsSpritePage(*texture) ? nullptr : CopyToPage(*sprite)};
    found = pageCopies_.insert_or_assign(sprite.get(), std::move(entry)).first;
  }
  return found->second.copy ? *found->second.copy : *sprite;
}

std::shared_ptr<Sprite> SceneRenderer::CopyToPage(const Sprite& sprite) {
  const Rect rect = sprite.TextureRect();
  const int w = static_cast<int>(std::lround(rect.width)), h = static_cast<int>(std::lround(rect.height));
  SDL_Texture* gpu = textures_.Get(sprite.GetTexture());
  if (!gpu || w <= 0 || h <= 0) return nullptr;
  // Read back from the GPU copy: the atlas page may have let its pixels go.
  RenderTexture target(renderer_, w, h);
  if (!target.Valid()) return nullptr;
  target.Bind();
  target.Clear(Color(0, 0, 0, 0));
  // Blending is turned off so colour and alpha arrive unchanged: blended over the cleared target,
  // a red of 200 at alpha 128 would come back as about 100. The old mode is put back because
  // ordinary drawing uses the same GPU copy.
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(gpu, &mode);
  SDL_SetTextureBlendMode(gpu, SDL_BLENDMODE_NONE);
  const SDL_Rect from{static_cast<int>(std::lround(rect.x)), static_cast<int>(std::lround(rect.y)), w, h};
  SDL_RenderCopy(renderer_, gpu, &from, nullptr);
  SDL_SetTextureBlendMode(gpu, mode);
  std::optional<PixelBuffer> pixels = target.TryReadPixels(4);
  target.Unbind();
  return pixels ? Resources::AddToSpritePage(w, h, std::move(pixels->pixels), sprite.Name()) : nullptr;
}

SceneRenderer::Flat SceneRenderer::FlatColour() {
  // Opaque white on the first glyph page: flat quads join the runs of text.
  const GlyphImage& solid = TextEngine::Shared().Atlas().Solid();
  // The coordinates are worked out on each call from the page's present size, so they must not be
  // kept across a change of that size.
  const Texture& page = *solid.page;
  return Flat{textures_.Get(solid.page),
              Uvs(solid.rect, static_cast<float>(page.Width()), static_cast<float>(page.Height())), ContentKey(page)};
}

void SceneRenderer::DrawLine(const LineRenderer& line, const Camera& camera, int height) {
  const auto toScreen = WorldToTarget(camera, height);
  const Flat flat = FlatColour();
  // The quads are already in world space, so they go straight to the target without an object
  // matrix. lineQuads_ is a member so its storage can serve the next line.
  line.WorldQuads(lineQuads_);
  for (const auto& quad : lineQuads_) {
    batch_.Add(flat.texture, {toScreen(quad[0]), toScreen(quad[1]), toScreen(quad[2]), toScreen(quad[3])}, flat.uvs,
               line.color, flat.key);
  }
}

void SceneRenderer::DrawWorldText(Text& text, const Camera& camera, int height) {
  RectTransform* rt = text.GetRectTransform();
  if (!rt) return;
  const Matrix m = rt->LocalToWorld();
  // Density is target pixels per local unit: a scale of 0.5 under a camera with 100 pixels per
  // unit asks for glyphs at 50.
  DrawGlyphs(text, m, AxisScale(m) * camera.PixelsPerUnit(), WorldToTarget(camera, height));
}

template <class ToScreen>
void SceneRenderer::DrawGlyphs(Text& text, const Matrix& m, float pixelsPerUnit, ToScreen toScreen) {
  // Callers must have checked that the RectTransform exists. An empty rectangle draws no text.
  const Rect rect = text.GetRectTransform()->GetRect();
  if (rect.width <= 0 || rect.height <= 0) return;
  const Color color = text.DrawColor();
  const float top = rect.y + rect.height;
  for (const GlyphQuad& glyph : text.Glyphs(pixelsPerUnit)) {
    // Glyphs are measured downward from the top of the rectangle, while local space has y up. With
    // the top at 20, a glyph 5 down and 10 high starts at 20 - 5 - 10 = 5 and reaches 15.
    const Rect local{rect.x + glyph.local.x, top - glyph.local.y - glyph.local.height, glyph.local.width,
                     glyph.local.height};
    const std::shared_ptr<Texture> page = glyph.page.lock();  // the label's pieces were just made
    if (!page) continue;
    batch_.Add(textures_.Get(page), Corners(local, m, toScreen),
               Uvs(glyph.uv, static_cast<float>(page->Width()), static_cast<float>(page->Height())), color,
               ContentKey(*page));
  }
}

void SceneRenderer::RecordCanvases(int height) {
  for (Canvas* canvas : Canvas::AllCanvases()) {
    canvas->Graphics(graphics_);
    for (Graphic* graphic : graphics_) DrawGraphic(*graphic, height);
  }
  // Removes the clip of the last graphic so it cannot carry over to what is recorded next.
  batch_.SetClip(nullptr);
}

void SceneRenderer::DrawGraphic(Graphic& graphic, int height) {
  const Mask* mask = graphic.GetGameObject()->GetComponent<Mask>();
  if (mask && mask->Enabled() && !mask->showMaskGraphic) return;
  if (auto clip = graphic.ClipRect()) {
    // Edges are rounded outward so partly covered pixels stay visible, and y is turned over. On a
    // target 600 high, a clip at (10.4, 100.5) of size 20 x 50 becomes x 10 to 31 and y 449 to
    // 500.
    const int x0 = static_cast<int>(std::floor(clip->x));
    const int x1 = static_cast<int>(std::ceil(clip->x + clip->width));
    const int top = static_cast<int>(std::floor(static_cast<float>(height) - (clip->y + clip->height)));
    const int bottom = static_cast<int>(std::ceil(static_cast<float>(height) - clip->y));
    // The previous clip may stay set here, since each graphic that gets drawn sets or clears its
    // own first.
    if (x1 <= x0 || bottom <= top) return;  // clipped away
    const SDL_Rect rect{x0, top, x1 - x0, bottom - top};
    batch_.SetClip(&rect);
  } else {
    batch_.SetClip(nullptr);
  }
  if (auto* image = dynamic_cast<Image*>(&graphic)) DrawImage(*image, height);
  else if (auto* text = dynamic_cast<Text*>(&graphic)) DrawCanvasText(*text, height);
}

void SceneRenderer::DrawImage(Image& image, int height) {
  RectTransform* rt = image.GetRectTransform();
  if (!rt) return;
  const Matrix m = rt->LocalToWorld();
  // Canvas points are already in target pixels, so turning y over is all the mapping needed.
  const auto toScreen = [height](Vec3 p) { return Vec2{p.x, static_cast<float>(height) - p.y}; };
  const Color color = image.DrawColor();
  const auto& texture = image.sprite ? image.sprite->GetTexture() : nullptr;
  // An image without a texture is filled from the solid glyph area, with the same coordinates for
  // all its quads. For a textured one kUnitUv is a mere filler, as the loop works out coordinates
  // per quad.
  const Flat flat = texture ? Flat{textures_.Get(texture), kUnitUv, ContentKey(*texture)} : FlatColour();
  for (const UIQuad& quad : image.Quads()) {
    if (quad.local.width == 0 || quad.local.height == 0) continue;
    const auto uvs = texture ? Uvs(quad.uv, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()))
                             : flat.uvs;
    batch_.Add(flat.texture, Corners(quad.local, m, toScreen), uvs, color, flat.key);
  }
}

void SceneRenderer::DrawCanvasText(Text& text, int height) {
  RectTransform* rt = text.GetRectTransform();
  if (!rt) return;
  const Matrix m = rt->LocalToWorld();
  // One canvas unit is one target pixel, so the matrix scale alone is the glyph density.
  DrawGlyphs(text, m, AxisScale(m), [height](Vec3 p) { return Vec2{p.x, static_cast<float>(height) - p.y}; });
}

PixelBuffer SceneRenderer::CaptureFrame(int width, int height, int channels) {
  RenderTexture target(renderer_, width, height);
  if (!target.Valid()) return PixelBuffer(width, height, channels);
  // Bound before drawing, because SubmitFrame clears and flushes to whatever target is bound, and
  // read back before it is unbound.
  target.Bind();
  DrawFrame(width, height);
  PixelBuffer pixels = target.ReadPixels(channels);
  target.Unbind();
  return pixels;
}

PixelBuffer SceneRenderer::CaptureCamera(Camera& camera, int channels) {
  const Vec2 size = camera.PixelSize();
  const int width = std::max(1, static_cast<int>(size.x));
  const int height = std::max(1, static_cast<int>(size.y));
  RenderTexture target(renderer_, width, height);
  // On failure the caller still gets a buffer of the expected size, unlike RenderCamera, which
  // returns nullopt.
  if (!target.Valid()) return PixelBuffer(width, height, channels);
  target.Bind();
  target.Clear(Color(0, 0, 0, 0));
  camera.offscreenSize = {static_cast<float>(width), static_cast<float>(height)};
  RecordCamera(camera, width, height);
  // The override is needed just while recording; the quads are in target pixels by then, so it is
  // reset before the flush.
  camera.offscreenSize = {};
  // Flushed directly, not through SubmitFrame, whose opaque black clear would replace the
  // transparent one when the camera has no solid background.
  batch_.Flush();
  PixelBuffer pixels = target.ReadPixels(channels);
  target.Unbind();
  return pixels;
}

std::optional<PixelBuffer> SceneRenderer::RenderCamera(Camera& camera, int width, int height, int channels) {
  if (width <= 0 || height <= 0) return std::nullopt;
  RenderTexture target(renderer_, width, height);
  if (!target.Valid()) return std::nullopt;
  target.Bind();
  target.Clear(Color(0, 0, 0, 0));
  camera.offscreenSize = {static_cast<float>(width), static_cast<float>(height)};
  RecordCamera(camera, width, height);
  camera.offscreenSize = {};
  batch_.Flush();
  std::optional<PixelBuffer> pixels = target.TryReadPixels(channels);
  target.Unbind();
  return pixels;
}

void SceneRenderer::RenderToTargetTexture(Camera& camera) {
  if (!camera.targetTexture) return;
  // Four channels are asked for because the bytes go straight into the texture's pixels as RGBA.
  const PixelBuffer pixels = CaptureCamera(camera, 4);
  auto& out = camera.targetTexture->EditPixels();
  out.assign(pixels.pixels.begin(), pixels.pixels.end());
}

}  // namespace meow
