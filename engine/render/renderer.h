// SPDX-License-Identifier: MIT
// The compositor: SDL_Renderer drawing textured quads (OpenGL in a window, software
// headless) with the logical 1024 x 768 canvas letterboxed and centred in the output.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/image_data.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/render/canvas.h"
#include "engine/render/font_book.h"
#include "engine/render/image_cache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine::render {

class SoftQuads;
struct SoftPixels;

inline constexpr double kCanvasWidth = 1024;
inline constexpr double kCanvasHeight = 768;

/// How the canvas sits in the output.
struct CanvasMetrics {
  int outputWidth = 1024, outputHeight = 768;  // pixels
  double scale = 1;                             // output pixels per canvas point
  double offsetX = 0, offsetY = 0;              // output pixels of the canvas origin
  core::Bounds visible;                         // canvas points visible on screen
  double scaleX = 1;                            // visible width / 1024 (1.333 on 16:9)

  static CanvasMetrics forOutput(int w, int h);
  [[nodiscard]] core::Vec2 outputToCanvas(double px, double py) const {
    return {(px - offsetX) / scale, (py - offsetY) / scale};
  }
};

/// Where window frames are composited. Gpu: OpenGL into a persistent target texture. Cpu:
/// SDL's software renderer straight into the window surface, sending only the changed
/// rectangles to the display. Auto: Gpu unless the OpenGL driver itself runs on the CPU.
enum class RenderPath { Auto, Gpu, Cpu };
/// "auto", "gpu" or "cpu"; false for anything else.
bool parseRenderPath(const std::string& text, RenderPath& out);

/// What a screen frame repaints: canvas-point rectangles, or the whole output.
struct FrameDamage {
  bool full = true;
  std::vector<core::Bounds> rects;
};

struct RendererConfig {
  bool headless = true;
  RenderPath path = RenderPath::Auto;
  int width = 1024, height = 768;  // window size (screen points) or headless output pixels
  std::string title = "App";
  bool vsync = true;
  std::string driver;              // "" = best available ("opengl" first, then software)
};

class Renderer {
 public:
  /// Null with `error` filled when no renderer can be made.
  static std::unique_ptr<Renderer> create(const RendererConfig& cfg, core::Log& log, std::filesystem::path resourceRoot,
                                          std::string* error);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  [[nodiscard]] const CanvasMetrics& metrics() const { return m_metrics; }
  /// Re-reads the output size (after the window was resized).
  void updateOutputSize();

  /// Draws one frame: for each damaged rectangle (output pixels, clipped), clears it to
  /// `clear` and calls `draw` with the GPU canvas whose root transform is canvas points and
  /// with the canvas-point rectangle to cull to; then presents only those rectangles. A
  /// frame with nothing damaged draws and counts nothing.
  using DrawFn = std::function<void(Canvas&, const core::Affine& root, const core::Bounds* cull)>;
  /// `covered`, if given, tells when drawing will paint a whole rectangle opaquely: then
  /// it is not cleared first.
  using CoveredFn = std::function<bool(const core::Affine& root, const core::Bounds& cull)>;
  void renderFrame(core::Color clear, const FrameDamage& damage, const DrawFn& draw, const CoveredFn& covered = {});
  /// A full redraw.
  void renderFrame(core::Color clear, const std::function<void(Canvas&, const core::Affine& root)>& draw);
  [[nodiscard]] int framesRendered() const { return m_frames; }
  /// Output-pixel rectangles repainted by the last frame, and their total area.
  struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  [[nodiscard]] const std::vector<PixelRect>& lastRects() const { return m_lastRects; }
  [[nodiscard]] long long lastPixels() const;
  /// Frames composite on the CPU (software renderer into the window surface, or headless).
  [[nodiscard]] bool cpuPath() const { return m_cpuPath; }
  /// On the CPU path particles and turned images are drawn by our own rasteriser; off,
  /// by SDL's software geometry (for comparisons in tests and benchmarks).
  void setOwnRasteriser(bool on) { m_ownRasteriser = on; }
  [[nodiscard]] SoftQuads& softQuads() { return *m_soft; }
  /// Textures made from rasters so far (shapes, texts, masks): re-rasterisation counter.
  [[nodiscard]] int uploads() const { return m_uploads; }

  /// Renders `draw` into an offscreen target covering `region` (canvas points) at
  /// `pixelsPerPoint` and reads it back. False on failure.
  bool renderToImage(const core::Bounds& region, double pixelsPerPoint, core::Color clear,
                     const std::function<void(Canvas&, const core::Affine& root)>& draw, core::ImageData& out);
  /// Draws a frame at the output size with the CPU canvas (cairo: antialiased edges and
  /// smooth scaling on any backend) and reads it back; for screenshots.
  bool renderCpu(core::Color clear, const std::function<void(Canvas&, const core::Affine& root)>& draw,
                 core::ImageData& out);
  /// The last presented frame (headless only: window back buffers are not kept).
  bool readLastFrame(core::ImageData& out);

  [[nodiscard]] ImageCache& images() { return *m_images; }
  [[nodiscard]] FontBook& fonts() { return *m_fonts; }
  [[nodiscard]] std::shared_ptr<FontBook> fontsShared() { return m_fonts; }
  [[nodiscard]] SDL_Window* window() const { return m_window; }
  [[nodiscard]] SDL_Renderer* sdl() const { return m_renderer; }
  [[nodiscard]] const std::string& driverName() const { return m_driver; }
  [[nodiscard]] bool headless() const { return m_window == nullptr; }
  /// Whether the screen blend mode is real (GPU) or approximated by add (software).
  [[nodiscard]] bool hasCustomBlend() const { return m_customBlend; }

  /// Makes a GPU texture from a CPU raster (premultiplied in, straight alpha on the GPU).
  TextureRef upload(const Raster& raster);
  /// Replaces the pixels of `texture` inside the raster rectangle (x, y, w, h) by the
  /// raster's (same size as the texture): a small change costs a small upload.
  void updateRegion(Texture& texture, const Raster& raster, int x, int y, int w, int h);

 private:
  Renderer(core::Log& log, std::filesystem::path root);
  class GpuCanvas;
  bool createWindowRenderer(const RendererConfig& cfg);
  std::vector<PixelRect> toPixels(const FrameDamage& damage) const;
  SoftPixels directPixels() const;

  core::Log& m_log;
  SDL_Window* m_window = nullptr;
  SDL_Renderer* m_renderer = nullptr;
  SDL_Surface* m_headlessSurface = nullptr;
  SDL_Texture* m_frameTarget = nullptr;  // GPU path: the persistent picture of the screen
  int m_targetW = 0, m_targetH = 0;
  bool m_cpuPath = false;
  bool m_targetLost = true;  // the next frame repaints everything
  std::vector<PixelRect> m_lastRects;
  std::unique_ptr<ImageCache> m_images;
  std::shared_ptr<FontBook> m_fonts;
  CanvasMetrics m_metrics;
  std::string m_driver;
  bool m_customBlend = false;
  int m_frames = 0;
  int m_uploads = 0;
  std::unique_ptr<SoftQuads> m_soft;
  bool m_ownRasteriser = true;
  std::vector<int> m_quadIndices;  // 0 1 2 0 2 3, 4 5 6 4 6 7, ...: indices of batched quads
};

}  // namespace engine::render
