// SPDX-License-Identifier: MIT
// Value types shared by the renderer and the display tree.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

struct SDL_Texture;
struct _cairo_surface;

namespace engine::render {

enum class BlendMode { Normal, Add, Screen, Multiply };

/// One corner of a batched textured quad: position in the canvas's output pixels (what its
/// world transforms map to), colour with straight alpha (0..255) and texture coordinates
/// (0..1). Laid out exactly like SDL_Vertex, so a batch goes to the GPU without a copy.
struct Vertex {
  float x = 0, y = 0;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  float u = 0, v = 0;
};

/// How an image's pixels fill its node's rectangle.
enum class Fit {
  Stretch,  // fill the rectangle exactly (default)
  Cover,    // keep the aspect ratio, fill the rectangle, crop the overflow (full-screen art)
  Contain,  // keep the aspect ratio, fit inside the rectangle, leave the rest empty
};

/// A GPU texture; destroyed with the last reference.
class Texture {
 public:
  Texture(SDL_Texture* tex, int w, int h, bool opaque = false) : m_tex(tex), m_w(w), m_h(h), m_opaque(opaque) {}
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;
  [[nodiscard]] SDL_Texture* raw() const { return m_tex; }
  [[nodiscard]] int width() const { return m_w; }
  [[nodiscard]] int height() const { return m_h; }
  /// Every pixel fully opaque: drawing it needs no blending.
  [[nodiscard]] bool opaque() const { return m_opaque; }

 private:
  SDL_Texture* m_tex;
  int m_w, m_h;
  bool m_opaque;
};
using TextureRef = std::shared_ptr<Texture>;

/// A CPU raster (cairo image surface, premultiplied ARGB32); destroyed with the last reference.
class Raster {
 public:
  explicit Raster(_cairo_surface* s);
  Raster(int w, int h);  // transparent
  ~Raster();
  Raster(const Raster&) = delete;
  Raster& operator=(const Raster&) = delete;
  [[nodiscard]] _cairo_surface* surface() const { return m_s; }
  [[nodiscard]] int width() const;
  [[nodiscard]] int height() const;
  [[nodiscard]] bool ok() const;
  /// Alpha (0..1) of the pixel nearest to (px, py); 0 outside.
  [[nodiscard]] double alphaAt(double px, double py) const;
  /// Mask value (luminance x alpha, 0..1) of the pixel nearest to (px, py); 0 outside.
  [[nodiscard]] double luminanceAt(double px, double py) const;

 private:
  _cairo_surface* m_s;
};
using RasterRef = std::shared_ptr<const Raster>;

/// A drawn shape, in its own local rectangle starting at (0, 0) of size w x h.
struct ShapeSpec {
  enum class Kind { Rect, Circle, Line, Polygon } kind = Kind::Rect;
  double width = 0, height = 0;
  double cornerRadius = 0;              // Rect only
  std::vector<core::Vec2> points;       // Line / Polygon, local coordinates
  core::Color fill{1, 1, 1, 1};
  bool hasFill = true;
  core::Color stroke{0, 0, 0, 1};
  double strokeWidth = 0;
  bool roundCaps = true;                // Line only
  friend bool operator==(const ShapeSpec&, const ShapeSpec&) = default;
};

enum class TextAlign { Left, Center, Right };

struct TextSpec {
  std::string text;
  std::string font;          // registered font name or a pango family description
  double size = 24;          // points
  double wrapWidth = 0;      // 0: one line per paragraph, no wrapping
  TextAlign align = TextAlign::Left;
  core::Color color{0, 0, 0, 1};
  friend bool operator==(const TextSpec&, const TextSpec&) = default;
};

/// A cached rasterisation owned by one display node: re-made only when the node's
/// content revision or its on-screen scale bucket changes.
struct RasterSlot {
  TextureRef texture;        // GPU canvases
  RasterRef cpu;             // CPU canvases
  std::uint64_t revision = ~0ull;
  double scale = 0;          // pixels per local unit the texture was made for
  double originX = 0, originY = 0;  // local position of the texture's top-left corner
  double width = 0, height = 0;     // local size covered by the texture
};

}  // namespace engine::render
