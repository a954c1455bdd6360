// SPDX-License-Identifier: MIT
#include "engine/render/quad_raster.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine::render {

namespace {

// Draws each quad by walking the pixels of its bounding box and mapping every pixel centre back to
// a position (s, t) inside the quad. That position gives the texture coordinates and, when the
// corners differ, the mixed colour; the sampled texel is tinted, blended with the target pixel and
// packed again. Colours from the texture and target are premultiplied floats in between, while
// vertex colours are straight until the tint is applied. The target is flushed before the direct
// pixel access and marked dirty once at the end, so cairo sees the changes.
struct Px {
  float a, r, g, b;  // premultiplied, 0..255
};

Px unpack(std::uint32_t p) {
  return {static_cast<float>(p >> 24), static_cast<float>((p >> 16) & 0xff), static_cast<float>((p >> 8) & 0xff),
          static_cast<float>(p & 0xff)};
}

// Clamps before rounding, so blend results above 255 cannot spill into the neighbouring channel.
std::uint32_t pack(Px p) {
  auto c = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 255.0f) + 0.5f); };
  return (c(p.a) << 24) | (c(p.r) << 16) | (c(p.g) << 8) | c(p.b);
}

class Sampler {
 public:
  explicit Sampler(const Raster& r)
      : m_w(r.width()), m_h(r.height()), m_stride(cairo_image_surface_get_stride(r.surface()) / 4),
        m_data(reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(r.surface()))) {}
  [[nodiscard]] bool ok() const { return m_data && m_w > 0 && m_h > 0; }

  /// Bilinear sample at normalised (u, v), edges clamped.
  [[nodiscard]] Px at(float u, float v) const {
    // Texel centres lie at half positions, hence the 0.5. With a width of 4, u = 0.5 gives 1.5, an
    // even mix of texels 1 and 2; u = 0 gives -0.5, clamped to texel 0.
    const float fx = std::clamp(u * m_w - 0.5f, 0.0f, static_cast<float>(m_w - 1));
    const float fy = std::clamp(v * m_h - 0.5f, 0.0f, static_cast<float>(m_h - 1));
    const int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    const int x1 = std::min(x0 + 1, m_w - 1), y1 = std::min(y0 + 1, m_h - 1);
    const float tx = fx - x0, ty = fy - y0;
    const Px p00 = unpack(m_data[y0 * m_stride + x0]), p10 = unpack(m_data[y0 * m_stride + x1]);
    const Px p01 = unpack(m_data[y1 * m_stride + x0]), p11 = unpack(m_data[y1 * m_stride + x1]);
    auto mix = [&](float a, float b, float c, float d) {
      return (a * (1 - tx) + b * tx) * (1 - ty) + (c * (1 - tx) + d * tx) * ty;
    };
    return {mix(p00.a, p10.a, p01.a, p11.a), mix(p00.r, p10.r, p01.r, p11.r), mix(p00.g, p10.g, p01.g, p11.g),
            mix(p00.b, p10.b, p01.b, p11.b)};
  }

 private:
  int m_w, m_h, m_stride;
  const std::uint32_t* m_data;
};

Px colourOf(const Vertex& v) {
  return {static_cast<float>(v.a), static_cast<float>(v.r), static_cast<float>(v.g), static_cast<float>(v.b)};
}

// Both colours must be premultiplied. Add leaves colour sums above 255 for pack() to clamp. In
// Multiply an opaque white source leaves the target as it was, and the k term lets the target show
// through where the source is transparent.
Px blendOnto(Px s, Px d, BlendMode mode) {
  switch (mode) {
    case BlendMode::Add: return {std::min(255.0f, s.a + d.a), s.r + d.r, s.g + d.g, s.b + d.b};
    case BlendMode::Screen:
      return {s.a + d.a - s.a * d.a / 255, s.r + d.r - s.r * d.r / 255, s.g + d.g - s.g * d.g / 255,
              s.b + d.b - s.b * d.b / 255};
    case BlendMode::Multiply: {
      const float k = 1 - s.a / 255;
      return {s.a + d.a * k, s.r * d.r / 255 + d.r * k, s.g * d.g / 255 + d.g * k, s.b * d.b / 255 + d.b * k};
    }
    case BlendMode::Normal: break;
  }
  const float k = 1 - s.a / 255;
  return {s.a + d.a * k, s.r + d.r * k, s.g + d.g * k, s.b + d.b * k};
}

}  // namespace

void rasterQuads(cairo_surface_t* ts, const Raster& texture, const Vertex* v, std::size_t count, BlendMode blend,
                 PixelClip clip) {
  const Sampler tex(texture);
  auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(ts));
  if (!tex.ok() || !dst) return;
  const int stride = cairo_image_surface_get_stride(ts) / 4;
  // Keeps the writes inside the surface even if the caller's clip is larger than it.
  clip.x0 = std::max(clip.x0, 0);
  clip.y0 = std::max(clip.y0, 0);
  clip.x1 = std::min(clip.x1, cairo_image_surface_get_width(ts));
  clip.y1 = std::min(clip.y1, cairo_image_surface_get_height(ts));
  cairo_surface_flush(ts);
  // Corners left over after the last full group of four are ignored.
  for (std::size_t q = 0; q + 3 < count; q += 4) {
    const Vertex& p0 = v[q];
    const Vertex& p1 = v[q + 1];
    const Vertex& p2 = v[q + 2];
    const Vertex& p3 = v[q + 3];
    if ((p0.a | p1.a | p2.a | p3.a) == 0) continue;
    // (s, t) in [0, 1]^2 spans the parallelogram: p = p0 + s (p1 - p0) + t (p3 - p0).
    const float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p3.x - p0.x, e2y = p3.y - p0.y;
    // Twice the area of triangle p0, p1, p3, with a sign for the winding. Near zero the quad has
    // collapsed and the inverse below would divide by almost nothing; either winding is drawn.
    const float det = e1x * e2y - e1y * e2x;
    if (std::abs(det) < 1e-6f) continue;
    // The inverse of the edge matrix: how far s and t move per pixel. Edges (10, 0) and (0, 20)
    // give det = 200, dsdx = 0.1 and dtdy = 0.05.
    const float dsdx = e2y / det, dsdy = -e2x / det, dtdx = -e1y / det, dtdy = e1x / det;
    const float xs[4] = {p0.x, p1.x, p2.x, p3.x}, ys[4] = {p0.y, p1.y, p2.y, p3.y};
    const int x0 = std::max(clip.x0, static_cast<int>(std::floor(*std::min_element(xs, xs + 4))));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))));
    const int y0 = std::max(clip.y0, static_cast<int>(std::floor(*std::min_element(ys, ys + 4))));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))));
    if (x0 >= x1 || y0 >= y1) continue;
    const bool flat = p0.r == p1.r && p0.r == p2.r && p0.r == p3.r && p0.g == p1.g && p0.g == p2.g &&
                      p0.g == p3.g && p0.b == p1.b && p0.b == p2.b && p0.b == p3.b && p0.a == p1.a &&
                      p0.a == p2.a && p0.a == p3.a;
    // Texture coordinates come from corners 0, 1 and 3 alone; corner 2 is taken to complete the
    // parallelogram.
    const float du1 = p1.u - p0.u, dv1 = p1.v - p0.v, du2 = p3.u - p0.u, dv2 = p3.v - p0.v;
    for (int y = y0; y < y1; ++y) {
      const float dy = y + 0.5f - p0.y;
      // Worked out afresh at the start of each row, so rounding errors from the repeated additions
      // do not build up down the quad.
      float s = (x0 + 0.5f - p0.x) * dsdx + dy * dsdy;
      float t = (x0 + 0.5f - p0.x) * dtdx + dy * dtdy;
      std::uint32_t* row = dst + static_cast<std::ptrdiff_t>(y) * stride;
      for (int x = x0; x < x1; ++x, s += dsdx, t += dtdx) {
        if (s < 0 || s > 1 || t < 0 || t > 1) continue;
        Px c = colourOf(p0);
        if (!flat) {
          // Corner weights that sum to 1; corner 2 is the one at s = 1, t = 1.
          const float w0 = (1 - s) * (1 - t), w1 = s * (1 - t), w2 = s * t, w3 = (1 - s) * t;
          const Px c0 = colourOf(p0), c1 = colourOf(p1), c2 = colourOf(p2), c3 = colourOf(p3);
          c = {c0.a * w0 + c1.a * w1 + c2.a * w2 + c3.a * w3, c0.r * w0 + c1.r * w1 + c2.r * w2 + c3.r * w3,
               c0.g * w0 + c1.g * w1 + c2.g * w2 + c3.g * w3, c0.b * w0 + c1.b * w1 + c2.b * w2 + c3.b * w3};
        }
        Px src = tex.at(p0.u + s * du1 + t * du2, p0.v + s * dv1 + t * dv2);
        if (src.a <= 0) continue;
        const float ka = c.a / 255;
        // Colour is scaled by the vertex alpha as well, which keeps the result premultiplied. An
        // opaque texel with red 200 under a white vertex of alpha 128 becomes alpha 128, red about
        // 100.
        src = {src.a * ka, src.r * c.r / 255 * ka, src.g * c.g / 255 * ka, src.b * c.b / 255 * ka};
        row[x] = pack(blendOnto(src, unpack(row[x]), blend));
      }
    }
  }
  cairo_surface_mark_dirty(ts);
}

}  // namespace engine::render
