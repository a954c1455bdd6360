// SPDX-License-Identifier: MIT
#include "engine/render/renderer.h"

#include <SDL.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "engine/render/cairo_canvas.h"
#include "engine/render/shape_raster.h"
#include "engine/render/soft_quads.h"

namespace engine::render {

// Composites frames of a 1024 x 768 logical canvas into an output of another size through an
// SDL_Renderer. Renderer::create builds the renderer and takes the first metrics; renderFrame then
// turns damage into pixel rectangles, lends the caller's draw function a GpuCanvas for each and
// presents the result. The canvas turns images, shapes and text into quads, keeping rasterised
// shapes and text in the caller's slots until their revision or scale changes. On the CPU path it
// may also write straight into the surface SDL draws to, so SDL's queued commands have to be
// flushed before such a write. Other entry points draw offscreen or copy finished pixels out for
// the caller.
static_assert(sizeof(Vertex) == sizeof(SDL_Vertex) && offsetof(Vertex, r) == offsetof(SDL_Vertex, color) &&
                  offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord),
              "Vertex batches are handed to SDL_RenderGeometry as they are");

// Takes the smaller of the two ratios so the whole canvas fits, then centres it. For 1920 x 1080
// the ratios are 1.875 and 1.40625, so scale is 1.40625, the canvas is 1440 pixels wide, offsetX
// is 240 and offsetY 0. The visible area then runs from about -170.7 to 1194.7 points and scaleX
// is 1.333. Raising both sizes to at least 1 keeps scale above zero, which the divisions here and
// in outputToCanvas rely on.
CanvasMetrics CanvasMetrics::forOutput(int w, int h) {
  CanvasMetrics m;
  m.outputWidth = std::max(1, w);
  m.outputHeight = std::max(1, h);
  m.scale = std::min(m.outputWidth / kCanvasWidth, m.outputHeight / kCanvasHeight);
  m.offsetX = (m.outputWidth - kCanvasWidth * m.scale) / 2;
  m.offsetY = (m.outputHeight - kCanvasHeight * m.scale) / 2;
  m.visible = core::Bounds{-m.offsetX / m.scale, -m.offsetY / m.scale, kCanvasWidth + m.offsetX / m.scale,
                           kCanvasHeight + m.offsetY / m.scale};
  // Never below 1: in letterbox mode the visible width is at least the canvas width.
  m.scaleX = std::max(1.0, m.visible.width() / kCanvasWidth);
  return m;
}

// Computes source * alpha + destination * (1 - source) and leaves the destination alpha alone.
// With alpha 1, source 0.5 over destination 0.5 gives 0.5 + 0.25 = 0.75.
static SDL_BlendMode screenBlend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                    SDL_BLENDOPERATION_ADD);
}

/// Draws display content as textured quads through SDL_RenderGeometry.
class Renderer::GpuCanvas final : public Canvas {
 public:
  /// `base`: output-pixel rectangle every drawing stays inside (a damaged rectangle), or null.
  /// `direct`: the frame's own pixels, where particles and turned images are drawn by our
  /// rasteriser instead of SDL's (CPU path only); null pixels otherwise.
  explicit GpuCanvas(Renderer& r, const SDL_Rect* base = nullptr, SoftPixels direct = {}) : m_r(r), m_direct(direct) {
    // Copied, so popClip and the destructor can restore it without depending on the caller's
    // rectangle.
    if (base) m_base = *base;
    m_hasBase = base != nullptr;
  }
  ~GpuCanvas() override {
    // The clip is state of the SDL renderer and would outlast this canvas. Draws made later
    // without setting a clip of their own would be cropped by it.
    if (!m_clips.empty()) SDL_RenderSetClipRect(m_r.m_renderer, m_hasBase ? &m_base : nullptr);  // unbalanced push
  }
  GpuCanvas(const GpuCanvas&) = delete;
  GpuCanvas& operator=(const GpuCanvas&) = delete;

  void drawImage(ImageEntry& image, const core::Bounds& rect, Fit fit, const DrawParams& p) override {
    const core::Affine& m = p.world;
    // The direct path needs frame pixels, a blend mode SoftQuads handles and a usable image. If
    // any of these is missing, or no raster comes back below, control falls through to the texture
    // path.
    if (m_direct.pixels && SoftQuads::handles(p.blend) && image.ok() && !rect.empty()) {
      const FitRects f = fitRects(image.pixelWidth(), image.pixelHeight(), rect, fit);
      // Zero b and c rule out rotation and skew, and positive a and d rule out mirroring. A half
      // turn also has b = c = 0, but its negative a and d send it to the rasteriser.
      const bool upright = m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0;
      // Turned or mirrored, on the CPU path: upright copies stay with SDL's blitters (fast
      // row copies and blends, smooth scaling). The CPU copy is taken before any texture
      // is made, so an image drawn only here never holds a texture as well.
      RasterRef r = !upright ? image.raster() : nullptr;
      if (r) {
        const double w = image.pixelWidth(), h = image.pixelHeight();
        // The fitted source rectangle is in image pixels and is normalised here: sx 50 and sw 100
        // in an image 200 wide give u from 0.25 to 0.75.
        drawDirect(*r, f.dest, f.sx / w, f.sy / h, (f.sx + f.sw) / w, (f.sy + f.sh) / h, p);
        return;
      }
    }
    TextureRef tex = image.texture(m_r.m_renderer);
    if (!tex || rect.empty()) return;
    const FitRects f = fitRects(tex->width(), tex->height(), rect, fit);
    quad(tex.get(), f.dest, f.sx / tex->width(), f.sy / tex->height(), (f.sx + f.sw) / tex->width(),
         (f.sy + f.sh) / tex->height(), p);
  }

  void drawShape(const ShapeSpec& spec, RasterSlot& slot, std::uint64_t revision, const DrawParams& p) override {
    if (spec.kind == ShapeSpec::Kind::Rect && spec.cornerRadius <= 0 && spec.strokeWidth <= 0 && spec.hasFill) {
      // Plain rectangles need no texture: one untextured quad, however large.
      DrawParams q = p;
      // Fill and tint multiply channel by channel, so a fill alpha of 0.5 under a tint alpha of
      // 0.5 is drawn at 0.25. Rounding to bytes is left to colourOf.
      q.mod = core::Color{spec.fill.r * p.mod.r, spec.fill.g * p.mod.g, spec.fill.b * p.mod.b, spec.fill.a * p.mod.a};
      quad(nullptr, core::Bounds{0, 0, spec.width, spec.height}, 0, 0, 1, 1, q);
      return;
    }
    // The largest stretch of the world transform picks the raster resolution. The result is
    // compared exactly below, so a raster is reused as long as scaleBucket returns the identical
    // value.
    const double scale = scaleBucket(p.world.maxScale());
    // A slot is current when it has a texture and both revision and scale match. After a failed
    // upload the texture is null, so drawSlot skips it and the next draw rasterises again.
    if (!slot.texture || slot.revision != revision || slot.scale != scale) {
      RasterRef r = rasterizeShape(spec, scale);
      const double pad = shapePadding(spec);
      slot.texture = m_r.upload(*r);
      slot.revision = revision;
      slot.scale = scale;
      // The raster begins `pad` units above and to the left of the shape's own origin. The
      // negative origin puts the shape itself back at 0, 0: with a pad of 2 the quad starts at -2,
      // -2.
      slot.originX = -pad;
      slot.originY = -pad;
      // Slot sizes are in local units, not pixels: 300 pixels rasterised at scale 1.5 give a width
      // of 200. The world transform scales them up again when the slot is drawn.
      slot.width = r->width() / scale;
      slot.height = r->height() / scale;
    }
    drawSlot(slot, p);
  }

  void drawText(const TextSpec& spec, RasterSlot& slot, std::uint64_t revision, const DrawParams& p) override {
    const double scale = scaleBucket(p.world.maxScale());
    // The same cache rule as in drawShape: the text is laid out and uploaded again when its
    // revision or scale bucket changes, not when it just moves.
    if (!slot.texture || slot.revision != revision || slot.scale != scale) {
      RasterRef r = m_r.m_fonts->rasterize(spec, scale);
      slot.texture = m_r.upload(*r);
      slot.revision = revision;
      slot.scale = scale;
      // Unlike shapes, text has no padding to undo, so its raster starts at the local origin.
      slot.originX = 0;
      slot.originY = 0;
      slot.width = r->width() / scale;
      slot.height = r->height() / scale;
    }
    drawSlot(slot, p);
  }

  void drawSlot(const RasterSlot& slot, const DrawParams& p) override {
    if (!slot.texture) return;
    quad(slot.texture.get(), core::Bounds{slot.originX, slot.originY, slot.originX + slot.width, slot.originY + slot.height},
         0, 0, 1, 1, p);
  }

  void drawQuads(ImageEntry& image, const Vertex* vertices, std::size_t count, BlendMode blend) override {
    if (m_direct.pixels && SoftQuads::handles(blend)) {
      if (RasterRef r = image.raster()) {
        SDL_RenderFlush(m_r.m_renderer);  // what SDL has queued lies below
        m_r.m_soft->draw(m_direct, SoftTexture::of(*r), vertices, count, blend, clipNow());
      }
      return;
    }
    TextureRef tex = image.texture(m_r.m_renderer);
    // Whole quads only: 10 vertices make 2 quads and the last 2 vertices are ignored. The draw
    // call below passes quads * 4 for the same reason.
    const std::size_t quads = count / 4;
    if (!tex || quads == 0) return;
    std::vector<int>& idx = m_r.m_quadIndices;
    // The indices of quad q depend on q alone, so existing entries stay valid when the list grows,
    // and a smaller batch simply uses the first quads * 6 of them.
    if (idx.size() < quads * 6) {
      // Two triangles a quad, (0 1 2) and (0 2 3); grown once, shared by every batch.
      const std::size_t have = idx.size() / 6;
      idx.resize(quads * 6);
      for (std::size_t q = have; q < quads; ++q) {
        const int b = static_cast<int>(q * 4);
        const int tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        std::copy(tri, tri + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
      }
    }
    // Blend mode and colour modulation stay on the texture between draws. An upright quad() may
    // have left a tint there, which would multiply into the vertex colours if it were not reset.
    SDL_SetTextureBlendMode(tex->raw(), this->blend(blend));
    SDL_SetTextureColorMod(tex->raw(), 255, 255, 255);  // the vertices carry colour and alpha
    SDL_SetTextureAlphaMod(tex->raw(), 255);
    SDL_RenderGeometry(m_r.m_renderer, tex->raw(), reinterpret_cast<const SDL_Vertex*>(vertices),
                       static_cast<int>(quads * 4), idx.data(), static_cast<int>(quads * 6));
  }

  void pushClip(const core::Bounds& rect, const core::Affine& world) override {
    // Scissor rectangles are axis-aligned output pixels: a turned clip clips to its bounds.
    SDL_Rect r{0, 0, 0, 0};
    // An empty rectangle stays at zero size but is still pushed, so the matching popClip removes
    // the right entry.
    if (!rect.empty()) {
      const core::Bounds b = world.mapRect(rect.xMin, rect.yMin, rect.width(), rect.height());
      // Edges round outwards so that partly covered pixels stay inside the clip. The 1e-6
      // tolerance stops floating-point noise from adding a pixel: a left edge of 99.9999999 gives
      // 100 instead of 99, and a right edge of 200.0000001 gives 200 instead of 201.
      const int x0 = static_cast<int>(std::floor(b.xMin + 1e-6)), y0 = static_cast<int>(std::floor(b.yMin + 1e-6));
      const int x1 = static_cast<int>(std::ceil(b.xMax - 1e-6)), y1 = static_cast<int>(std::ceil(b.yMax - 1e-6));
      r = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    // Intersecting with the top entry is enough, because it was itself cut to everything below it,
    // down to the base. Rectangles that do not meet become an explicit zero rectangle.
    if (!m_clips.empty() || m_hasBase) {
      SDL_Rect both{0, 0, 0, 0};
      if (!SDL_IntersectRect(&r, m_clips.empty() ? &m_base : &m_clips.back(), &both)) both = SDL_Rect{0, 0, 0, 0};
      r = both;
    }
    m_clips.push_back(r);
    SDL_RenderSetClipRect(m_r.m_renderer, &r);
  }

  void popClip() override {
    // An extra pop is ignored. The base rectangle is not on the stack, so popping cannot remove it
    // and drawing stays within the damaged area.
    if (m_clips.empty()) return;
    m_clips.pop_back();
    const SDL_Rect* below = !m_clips.empty() ? &m_clips.back() : m_hasBase ? &m_base : nullptr;
    SDL_RenderSetClipRect(m_r.m_renderer, below);
  }

  RasterRef rasterizeSubtree(const core::Bounds& region, double scale,
                             const std::function<void(Canvas&, const core::Affine&)>& draw) override {
    return CairoCanvas::renderRegion(*m_r.m_fonts, region, scale, draw);
  }

  RasterSlot applyMask(const RasterRef& content, const core::Bounds& region, double scale, ImageEntry& mask,
                       const core::Affine& maskTransform, double maskW, double maskH) override {
    RasterRef out = CairoCanvas::masked(content, region, scale, mask, maskTransform, maskW, maskH);
    // An empty slot has no texture, and drawSlot draws nothing for it.
    if (!out) return {};
    // placeRaster returns a complete slot, so the texture has to be assigned after it.
    RasterSlot slot = CairoCanvas::placeRaster(*out, region, scale);
    slot.texture = m_r.upload(*out);
    return slot;
  }

 private:
  // Clamps before rounding to the nearest byte, so a tint above 1 saturates instead of wrapping
  // round: 0.5 becomes 128 and 1.2 becomes 255.
  static SDL_Color colourOf(const DrawParams& p) {
    auto c8 = [](double v) { return static_cast<Uint8>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    return SDL_Color{c8(p.mod.r), c8(p.mod.g), c8(p.mod.b), c8(p.mod.a)};
  }

  /// The output-pixel rectangle drawing may change now.
  PixelClip clipNow() const {
    const SDL_Rect* r = !m_clips.empty() ? &m_clips.back() : m_hasBase ? &m_base : nullptr;
    if (!r) return PixelClip{0, 0, m_direct.width, m_direct.height};
    // PixelClip holds edges where SDL_Rect holds a size: x 10, y 20, w 30, h 40 becomes 10, 20,
    // 40, 60.
    return PixelClip{r->x, r->y, r->x + r->w, r->y + r->h};
  }

  /// One textured quad by our own rasteriser, into the frame's pixels.
  void drawDirect(const Raster& raster, const core::Bounds& r, double u0, double v0, double u1, double v1,
                  const DrawParams& p) {
    const SDL_Color col = colourOf(p);
    // Tested after rounding, so an alpha below 0.5 / 255 also counts as invisible and costs
    // neither a flush nor a raster pass.
    if (col.a == 0) return;
    // Corners run top left, top right, bottom right, bottom left before the transform. The texture
    // coordinates below follow the same order and must be changed together with it.
    const core::Vec2 pts[4] = {p.world.apply({r.xMin, r.yMin}), p.world.apply({r.xMax, r.yMin}),
                               p.world.apply({r.xMax, r.yMax}), p.world.apply({r.xMin, r.yMax})};
    const float uv[4][2] = {{float(u0), float(v0)}, {float(u1), float(v0)}, {float(u1), float(v1)}, {float(u0), float(v1)}};
    Vertex v[4];
    for (int i = 0; i < 4; ++i)
      v[i] = Vertex{static_cast<float>(pts[i].x), static_cast<float>(pts[i].y), col.r, col.g, col.b, col.a, uv[i][0], uv[i][1]};
    // SDL batches its commands, so earlier draws may still be waiting. They must reach the surface
    // first, or they would later be painted over the pixels written here.
    SDL_RenderFlush(m_r.m_renderer);
    m_r.m_soft->draw(m_direct, SoftTexture::of(raster), v, 4, p.blend, clipNow());
  }

  void quad(Texture* tex, const core::Bounds& r, double u0, double v0, double u1, double v1, const DrawParams& p) {
    const SDL_Color col = colourOf(p);
    if (col.a == 0) return;
    const core::Vec2 pts[4] = {p.world.apply({r.xMin, r.yMin}), p.world.apply({r.xMax, r.yMin}),
                               p.world.apply({r.xMax, r.yMax}), p.world.apply({r.xMin, r.yMax})};
    if (tex && p.world.b == 0 && p.world.c == 0 && p.world.a > 0 && p.world.d > 0) {
      // Upright and not mirrored: a plain copy, the fastest path of every SDL backend.
      SDL_BlendMode mode = blend(p.blend);
      // With an opaque texture and full tint alpha, normal blending gives the source pixel
      // unchanged, so plain replacement looks the same and need not read the destination.
      if (tex->opaque() && col.a == 255 && p.blend == BlendMode::Normal) mode = SDL_BLENDMODE_NONE;
      SDL_SetTextureBlendMode(tex->raw(), mode);
      SDL_SetTextureColorMod(tex->raw(), col.r, col.g, col.b);
      SDL_SetTextureAlphaMod(tex->raw(), col.a);
      // SDL takes the source in whole pixels, so the normalised coordinates are turned back into
      // them. Rounding matters: dividing and multiplying again may yield 99.9999, which a plain
      // cast would cut to 99.
      const SDL_Rect src{static_cast<int>(std::lround(u0 * tex->width())), static_cast<int>(std::lround(v0 * tex->height())),
                         static_cast<int>(std::lround((u1 - u0) * tex->width())),
                         static_cast<int>(std::lround((v1 - v0) * tex->height()))};
      // Without rotation or mirroring, corners 0 and 2 are the top left and bottom right, so they
      // describe the whole destination.
      const SDL_FRect dst{static_cast<float>(pts[0].x), static_cast<float>(pts[0].y),
                          static_cast<float>(pts[2].x - pts[0].x), static_cast<float>(pts[2].y - pts[0].y)};
      SDL_RenderCopyF(m_r.m_renderer, tex->raw(), &src, &dst);
      return;
    }
    if (!tex && p.world.b == 0 && p.world.c == 0 && p.world.a > 0 && p.world.d > 0) {
      // An upright fill (backdrops, dims, blockers): SDL's rectangle fill is a plain span
      // loop on every backend, where a geometry fill runs the per-pixel triangle walker.
      const bool opaque = col.a == 255 && p.blend == BlendMode::Normal;
      SDL_SetRenderDrawBlendMode(m_r.m_renderer, opaque ? SDL_BLENDMODE_NONE : blend(p.blend));
      SDL_SetRenderDrawColor(m_r.m_renderer, col.r, col.g, col.b, col.a);
      const SDL_FRect dst{static_cast<float>(pts[0].x), static_cast<float>(pts[0].y),
                          static_cast<float>(pts[2].x - pts[0].x), static_cast<float>(pts[2].y - pts[0].y)};
      SDL_RenderFillRectF(m_r.m_renderer, &dst);
      return;
    }
    // Reached by quads that are turned, skewed or mirrored. They need real vertices, since the
    // rectangle calls above take no transform.
    const float uv[4][2] = {{float(u0), float(v0)}, {float(u1), float(v0)}, {float(u1), float(v1)}, {float(u0), float(v1)}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
      v[i].position = SDL_FPoint{static_cast<float>(pts[i].x), static_cast<float>(pts[i].y)};
      v[i].color = col;
      v[i].tex_coord = SDL_FPoint{uv[i][0], uv[i][1]};
    }
    static const int kIdx[6] = {0, 1, 2, 0, 2, 3};
    SDL_BlendMode mode = blend(p.blend);
    // An opaque plain fill needs no blending (much faster on the software renderer).
    if (!tex && col.a == 255 && p.blend == BlendMode::Normal) mode = SDL_BLENDMODE_NONE;
    if (tex) {
      SDL_SetTextureBlendMode(tex->raw(), mode);
      SDL_SetTextureColorMod(tex->raw(), 255, 255, 255);  // vertex colours carry the tint here
      SDL_SetTextureAlphaMod(tex->raw(), 255);
    } else {
      // Without a texture, SDL_RenderGeometry takes its blend mode from the renderer's draw state.
      SDL_SetRenderDrawBlendMode(m_r.m_renderer, mode);
    }
    SDL_RenderGeometry(m_r.m_renderer, tex ? tex->raw() : nullptr, v, 4, kIdx, 6);
  }

  // Screen falls back to additive when the probe in create found that the driver rejects the
  // custom mode. That comes out brighter: 0.5 over 0.5 gives 1.0 instead of 0.75.
  SDL_BlendMode blend(BlendMode b) const {
    switch (b) {
      case BlendMode::Add: return SDL_BLENDMODE_ADD;
      case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
      case BlendMode::Screen: return m_r.m_customBlend ? screenBlend() : SDL_BLENDMODE_ADD;
      case BlendMode::Normal: break;
    }
    return SDL_BLENDMODE_BLEND;
  }

  Renderer& m_r;
  // Null pixels switch the direct path off, and everything then goes through SDL.
  SoftPixels m_direct;
  std::vector<SDL_Rect> m_clips;  // output pixels, each already intersected with the one below
  // Meaningful only while m_hasBase is true; the zero rectangle by itself does not mean "clip
  // everything".
  SDL_Rect m_base{0, 0, 0, 0};
  bool m_hasBase = false;
};

Renderer::Renderer(core::Log& log, std::filesystem::path root)
    : m_log(log),
      m_images(std::make_unique<ImageCache>(log, std::move(root))),
      m_fonts(std::make_shared<FontBook>()),
      m_soft(std::make_unique<SoftQuads>()) {}

// Releases things in reverse order of dependence: textures, then the renderer, then the surface or
// window it draws to. The null checks matter because create also destroys half-built objects when
// it fails.
Renderer::~Renderer() {
  m_images.reset();  // textures die before their renderer
  if (m_frameTarget) SDL_DestroyTexture(m_frameTarget);
  if (m_renderer) SDL_DestroyRenderer(m_renderer);
  if (m_headlessSurface) SDL_FreeSurface(m_headlessSurface);
  if (m_window) SDL_DestroyWindow(m_window);
}

// Every failure returns null and lets the unique_ptr destroy whatever was already made. The steps
// after the renderer check depend on a live m_renderer, so they must stay behind it.
std::unique_ptr<Renderer> Renderer::create(const RendererConfig& cfg, core::Log& log, std::filesystem::path root,
                                           std::string* error) {
  std::unique_ptr<Renderer> r(new Renderer(log, std::move(root)));
  // SDL reads this hint when a texture is created, so it has to be set before the first one. The
  // frame target overrides it with nearest sampling.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (cfg.headless) {
    // If the surface cannot be made, m_renderer stays null and the common check below reports the
    // failure.
    r->m_headlessSurface = SDL_CreateRGBSurfaceWithFormat(0, cfg.width, cfg.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (r->m_headlessSurface) r->m_renderer = SDL_CreateSoftwareRenderer(r->m_headlessSurface);
    r->m_cpuPath = true;
  } else {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      if (error) *error = std::string("cannot start video: ") + SDL_GetError();
      return nullptr;
    }
    // If a window exists but its renderer failed, control goes on to the check below, which names
    // the renderer rather than the window as the cause.
    if (!r->createWindowRenderer(cfg) && !r->m_window) {
      if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
      return nullptr;
    }
  }
  if (!r->m_renderer) {
    if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(r->m_renderer, &info) == 0) r->m_driver = info.name;
  // Is a custom (screen) blend mode available on this driver?
  if (SDL_Texture* t = SDL_CreateTexture(r->m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
    // Setting the mode on a throwaway 1 x 1 texture is the test itself, as SDL returns an error
    // for a mode the driver lacks. If the texture cannot be made, m_customBlend stays false and
    // Screen uses Add.
    r->m_customBlend = SDL_SetTextureBlendMode(t, screenBlend()) == 0;
    SDL_DestroyTexture(t);
  }
  r->m_images->setRenderer(r->m_renderer);
  r->updateOutputSize();
  return r;
}

// The new size is compared before m_metrics is overwritten, since a changed size means the kept
// picture no longer fits and all of it must be repainted. If the query leaves both values at 0,
// forOutput raises them to 1.
void Renderer::updateOutputSize() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m_renderer, &w, &h);
  if (w != m_metrics.outputWidth || h != m_metrics.outputHeight) m_targetLost = true;
  m_metrics = CanvasMetrics::forOutput(w, h);
  m_images->setPreferredDensity(m_metrics.scale);
}

namespace {

// Cairo's premultiplied pixels of the rectangle as SDL's straight-alpha ARGB, row by row.
std::vector<uint32_t> straightPixels(const Raster& raster, int x0, int y0, int w, int h) {
  cairo_surface_t* s = raster.surface();
  // Cairo may hold back drawing, so it must be flushed before its memory is read directly.
  cairo_surface_flush(s);
  const int stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  const bool a8 = cairo_image_surface_get_format(s) == CAIRO_FORMAT_A8;
  for (int y = 0; y < h; ++y) {
    const unsigned char* row = data + static_cast<ptrdiff_t>(y + y0) * stride;
    for (int x = 0; x < w; ++x) {
      uint32_t p;
      if (a8) {
        // An A8 raster holds coverage only. It becomes the alpha of a white pixel, 0x80 giving
        // 0x80ffffff, so that the tint at draw time supplies the colour.
        p = (static_cast<uint32_t>(row[x + x0]) << 24) | 0xffffff;
      } else {
        p = reinterpret_cast<const uint32_t*>(row)[x + x0];
        const uint32_t a = p >> 24;
        // Alpha 0 would divide by zero, and at 255 both forms are equal, so these pixels pass
        // through unchanged.
        if (a != 0 && a != 255) {  // cairo is premultiplied, SDL's blend wants straight alpha
          // Undoes the multiplication by alpha: red 64 at alpha 128 becomes 64 * 255 / 128 = 127.
          // The min below keeps a channel larger than its alpha from spilling into the
          // neighbouring bits.
          const uint32_t r = ((p >> 16) & 0xff) * 255 / a, g = ((p >> 8) & 0xff) * 255 / a, b = (p & 0xff) * 255 / a;
          p = (a << 24) | (std::min(r, 255u) << 16) | (std::min(g, 255u) << 8) | std::min(b, 255u);
        }
      }
      px[static_cast<size_t>(y) * w + x] = p;
    }
  }
  return px;
}

}  // namespace

TextureRef Renderer::upload(const Raster& raster) {
  const int w = raster.width(), h = raster.height();
  const std::vector<uint32_t> px = straightPixels(raster, 0, 0, w, h);
  SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  // A null result is passed on to the caller and not counted in m_uploads.
  if (!t) return nullptr;
  ++m_uploads;
  SDL_UpdateTexture(t, nullptr, px.data(), w * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<Texture>(t, w, h);
}

// Does nothing for an empty rectangle or when texture and raster differ in size, because the same
// x and y address both. The caller must keep the rectangle within the raster. These partial
// updates do not count in m_uploads.
void Renderer::updateRegion(Texture& texture, const Raster& raster, int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || texture.width() != raster.width() || texture.height() != raster.height()) return;
  const std::vector<uint32_t> px = straightPixels(raster, x, y, w, h);
  const SDL_Rect r{x, y, w, h};
  SDL_UpdateTexture(texture.raw(), &r, px.data(), w * 4);
}

// A default FrameDamage is a full one, so the cull rectangle is null and can be dropped. Capturing
// `draw` by reference works because the call finishes before this one returns.
void Renderer::renderFrame(core::Color clear, const std::function<void(Canvas&, const core::Affine&)>& draw) {
  renderFrame(clear, FrameDamage{}, [&draw](Canvas& c, const core::Affine& root, const core::Bounds*) { draw(c, root); });
}

void Renderer::renderFrame(core::Color clear, const FrameDamage& damage, const DrawFn& draw, const CoveredFn& covered) {
  auto c8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  const int ow = m_metrics.outputWidth, oh = m_metrics.outputHeight;
  // The target must match the output pixel for pixel. The CPU path has none, as it draws into the
  // surface itself.
  if (!m_cpuPath && (!m_frameTarget || m_targetW != ow || m_targetH != oh)) {
    if (m_frameTarget) SDL_DestroyTexture(m_frameTarget);
    m_frameTarget = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
    if (m_frameTarget) {
      // The target is copied to the window unscaled and as it is, so it needs neither blending nor
      // smoothing.
      SDL_SetTextureBlendMode(m_frameTarget, SDL_BLENDMODE_NONE);
      SDL_SetTextureScaleMode(m_frameTarget, SDL_ScaleModeNearest);
    }
    m_targetW = ow;
    m_targetH = oh;
    // A new target holds no earlier picture, so repainting just the damage would leave the rest
    // undefined.
    m_targetLost = true;
  }
  // toPixels runs before m_targetLost is cleared, so the flag still tells it that the old picture
  // is gone.
  m_lastRects = toPixels(damage);
  m_targetLost = false;
  // Leaves before the target is touched: what is on screen stays there and m_frames does not
  // advance.
  if (m_lastRects.empty()) return;
  SDL_SetRenderTarget(m_renderer, m_frameTarget);  // null on the CPU path: the surface itself
  const SoftPixels direct = directPixels();
  // Scales first, then shifts by the letterbox offset. At 1920 x 1080 the canvas centre 512, 384
  // lands on 960, 540.
  const core::Affine root =
      core::Affine::translate(m_metrics.offsetX, m_metrics.offsetY) * core::Affine::scale(m_metrics.scale, m_metrics.scale);
  for (const PixelRect& pr : m_lastRects) {
    const SDL_Rect r{pr.x, pr.y, pr.w, pr.h};
    SDL_RenderSetClipRect(m_renderer, &r);
    // Canvas points of the rectangle: nodes whose box misses it are not even visited.
    const core::Bounds cull{(pr.x - m_metrics.offsetX) / m_metrics.scale, (pr.y - m_metrics.offsetY) / m_metrics.scale,
                            (pr.x + pr.w - m_metrics.offsetX) / m_metrics.scale,
                            (pr.y + pr.h - m_metrics.offsetY) / m_metrics.scale};
    // A full repaint clears without asking `covered`, which takes care of the letterbox bars too.
    // For partial damage the clear is skipped when the drawing is going to hide it anyway.
    if (damage.full || !covered || !covered(root, cull)) {
      SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(m_renderer, c8(clear.r), c8(clear.g), c8(clear.b), 255);
      SDL_RenderFillRect(m_renderer, &r);
    }
    // Passing the rectangle as the base confines nested clips to it. The canvas ends with each
    // pass, so its clip stack does not carry over to the next rectangle.
    GpuCanvas canvas(*this, &r, direct);
    draw(canvas, root, damage.full ? nullptr : &cull);
  }
  // Lifted before presenting, or the copy of the target would be cropped to the last rectangle.
  SDL_RenderSetClipRect(m_renderer, nullptr);
  // A back buffer's contents are undefined after a present, so the whole target is copied even
  // when a single small rectangle has changed.
  if (m_frameTarget) {
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_RenderCopy(m_renderer, m_frameTarget, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
  } else if (m_window) {
    // Only the changed rectangles travel to the display.
    SDL_RenderFlush(m_renderer);
    std::vector<SDL_Rect> rects;
    rects.reserve(m_lastRects.size());
    for (const PixelRect& pr : m_lastRects) rects.push_back(SDL_Rect{pr.x, pr.y, pr.w, pr.h});
    SDL_UpdateWindowSurfaceRects(m_window, rects.data(), static_cast<int>(rects.size()));
  } else {
    // Headless: presenting runs the queued commands, so the surface holds the finished frame for
    // readLastFrame.
    SDL_RenderPresent(m_renderer);
  }
  ++m_frames;
}

// An empty result is a normal answer and makes the canvas draw through SDL. The surface is asked
// for again on every frame because SDL replaces a window's surface when the window is resized.
SoftPixels Renderer::directPixels() const {
  if (!m_cpuPath || !m_ownRasteriser) return {};
  SDL_Surface* s = m_headlessSurface ? m_headlessSurface : SDL_GetWindowSurface(m_window);
  // The rasteriser writes 32-bit words with red in bits 16 to 23, green in 8 to 15 and blue in 0
  // to 7. Surfaces laid out otherwise, or needing a lock around access, are left to SDL.
  if (!s || SDL_MUSTLOCK(s) || s->format->BytesPerPixel != 4 || s->format->Rmask != 0x00ff0000u ||
      s->format->Gmask != 0x0000ff00u || s->format->Bmask != 0x000000ffu)
    return {};
  // The stride is handed over in pixels, so a pitch of 4096 bytes becomes 1024. It may exceed the
  // width when rows are padded.
  return SoftPixels{static_cast<std::uint32_t*>(s->pixels), s->pitch / 4, s->w, s->h};
}

bool Renderer::renderToImage(const core::Bounds& region, double ppp, core::Color clear,
                             const std::function<void(Canvas&, const core::Affine&)>& draw, core::ImageData& out) {
  // Rounds to the nearest pixel with a minimum of 1, as a texture cannot have size zero: 33.3
  // points at 2 pixels per point give 67.
  const int w = std::max(1, static_cast<int>(std::lround(region.width() * ppp)));
  const int h = std::max(1, static_cast<int>(std::lround(region.height() * ppp)));
  SDL_Texture* target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!target) return false;
  SDL_SetRenderTarget(m_renderer, target);
  auto c8 = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(m_renderer, c8(clear.r), c8(clear.g), c8(clear.b), c8(clear.a));
  SDL_RenderClear(m_renderer);
  // No direct pixels are passed, because those belong to the screen's surface and not to this
  // target. Everything therefore goes through SDL.
  GpuCanvas canvas(*this);
  // Moves the region's corner to the origin before scaling: for a region starting at x 100 and 2
  // pixels per point, x 110 lands on pixel 20.
  draw(canvas, core::Affine::scale(ppp, ppp) * core::Affine::translate(-region.xMin, -region.yMin));
  out.width = w;
  out.height = h;
  out.rgba.assign(static_cast<size_t>(w) * h * 4, 0);
  // Has to run while the target is still bound, since it reads from the current one.
  const bool ok = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ABGR8888, out.rgba.data(), w * 4) == 0;
  SDL_SetRenderTarget(m_renderer, nullptr);
  SDL_DestroyTexture(target);
  return ok;
}

// Uses the same metrics and root transform as renderFrame, so the layout matches the screen, but
// draws into a raster of its own and leaves the presented frame and m_frames alone.
bool Renderer::renderCpu(core::Color clear, const std::function<void(Canvas&, const core::Affine&)>& draw,
                         core::ImageData& out) {
  auto target = std::make_shared<Raster>(m_metrics.outputWidth, m_metrics.outputHeight);
  if (!target->ok()) return false;
  {
    cairo_t* cr = cairo_create(target->surface());
    cairo_set_source_rgb(cr, clear.r, clear.g, clear.b);
    cairo_paint(cr);
    cairo_destroy(cr);
    CairoCanvas canvas(target, *m_fonts);
    draw(canvas, core::Affine::translate(m_metrics.offsetX, m_metrics.offsetY) *
                     core::Affine::scale(m_metrics.scale, m_metrics.scale));
  }
  cairo_surface_t* s = target->surface();
  cairo_surface_flush(s);
  const int w = target->width(), h = target->height(), stride = cairo_image_surface_get_stride(s);
  const unsigned char* data = cairo_image_surface_get_data(s);
  out.width = w;
  out.height = h;
  out.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      const uint32_t p = row[x];
      uint8_t* o = &out.rgba[(static_cast<size_t>(y) * w + x) * 4];
      // Cairo packs a pixel into one native 32-bit word with red in bits 16 to 23, so shifting
      // works on either byte order: 0xff336699 gives 0x33, 0x66, 0x99.
      o[0] = static_cast<uint8_t>(p >> 16);
      o[1] = static_cast<uint8_t>(p >> 8);
      o[2] = static_cast<uint8_t>(p);
      o[3] = 255;  // the screen is opaque
    }
  }
  return true;
}

// Works on a converted copy, so the headless surface itself is left unchanged for the next partial
// repaint.
bool Renderer::readLastFrame(core::ImageData& out) {
  if (!m_headlessSurface) return false;
  SDL_Surface* conv = SDL_ConvertSurfaceFormat(m_headlessSurface, SDL_PIXELFORMAT_ABGR8888, 0);
  if (!conv) return false;
  out.width = conv->w;
  out.height = conv->h;
  out.rgba.resize(static_cast<size_t>(conv->w) * conv->h * 4);
  // Copies row by row because the surface's pitch may be larger than w * 4, while the output has
  // no gaps between rows.
  for (int y = 0; y < conv->h; ++y)
    std::memcpy(out.rgba.data() + static_cast<size_t>(y) * conv->w * 4,
                static_cast<const uint8_t*>(conv->pixels) + static_cast<ptrdiff_t>(y) * conv->pitch, conv->w * 4);
  SDL_FreeSurface(conv);
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the screen is opaque
  return true;
}

}  // namespace engine::render
