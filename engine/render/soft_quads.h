// SPDX-License-Identifier: MIT
// Textured quads drawn straight into a 32-bit CPU frame: the software path's own
// rasteriser for particles and turned images. SDL's software triangle blitter handles every
// pixel format and blend through one generic per-pixel routine; this one knows its two
// formats (premultiplied texture, xRGB frame), walks each row's exact span, samples the
// nearest texel in fixed point, and splits a large batch over two threads by rows.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/render/quad_raster.h"
#include "engine/render/types.h"

namespace engine::render {

/// 32-bit pixels, 0xAARRGGBB in a native-endian word (SDL's ARGB8888/RGB888, cairo's ARGB32).
struct SoftPixels {
  std::uint32_t* pixels = nullptr;
  int stride = 0;  // in pixels
  int width = 0, height = 0;
};
/// A texture for SoftQuads: premultiplied ARGB32.
struct SoftTexture {
  const std::uint32_t* pixels = nullptr;
  int stride = 0;  // in pixels
  int width = 0, height = 0;
  static SoftTexture of(const Raster& raster);
};

class SoftQuads {
 public:
  SoftQuads() = default;
  ~SoftQuads();
  SoftQuads(const SoftQuads&) = delete;
  SoftQuads& operator=(const SoftQuads&) = delete;

  /// Whether `draw` handles the blend: normal and add (screen is drawn as add, as SDL's
  /// software renderer does).
  static bool handles(BlendMode blend) { return blend != BlendMode::Multiply; }

  /// Draws `count / 4` quads (parallelograms, corners round the image from its top-left;
  /// corners 0, 1 and 3 span it), each in the colour and alpha of its first corner,
  /// sampling the nearest texel at each pixel centre. Only pixels inside `clip` change.
  /// Batches covering many pixels are split over this thread and one helper thread
  /// (started on first need): every pixel is still drawn by one thread in batch order.
  void draw(const SoftPixels& target, const SoftTexture& texture, const Vertex* vertices, std::size_t count,
            BlendMode blend, PixelClip clip);

  /// Pixels a batch must cover (roughly) before a second thread helps; tests set 0 or a
  /// huge value to check both ways give the same picture.
  void setSplitThreshold(long long pixels) { m_splitPixels = pixels; }

 private:
  void runOnHelper(const std::function<void()>& job);
  void helperLoop();

  long long m_splitPixels = 48 * 1024;
  std::thread m_helper;
  std::mutex m_mutex;
  std::condition_variable m_wake, m_done;
  const std::function<void()>* m_job = nullptr;
  bool m_busy = false, m_quit = false;
};

}  // namespace engine::render
