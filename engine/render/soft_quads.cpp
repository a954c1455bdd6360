// SPDX-License-Identifier: MIT
#include "engine/render/soft_quads.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::render {

namespace {

constexpr int kBandRows = 8;  // split batches interleave blocks of this many rows

/// One quad, ready to walk: pixel centre (X, Y) maps to s, t in [0, 1) across the quad
/// and to texel coordinates (U, V).
struct QuadWalk {
  double s0, dsdx, dsdy, t0, dtdx, dtdy;  // s, t at pixel coordinates (0, 0)
  double u0, dudx, dudy, v0, dvdx, dvdy;  // texels
  int y0, y1;                             // rows touched, already clipped
  int tx0, tx1, ty0, ty1;                 // texel rectangle sampled (inclusive)
  std::uint32_t kr, kg, kb, ka;           // colour x alpha and alpha, 0..65536
};

bool setUp(const Vertex* q, const SoftTexture& tex, const PixelClip& clip, QuadWalk& w) {
  const Vertex& p0 = q[0];
  const Vertex& p1 = q[1];
  const Vertex& p3 = q[3];
  if (p0.a == 0) return false;
  const double e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p3.x - p0.x, e2y = p3.y - p0.y;
  const double det = e1x * e2y - e1y * e2x;
  if (std::abs(det) < 1e-9) return false;
  w.dsdx = e2y / det;
  w.dsdy = -e2x / det;
  w.dtdx = -e1y / det;
  w.dtdy = e1x / det;
  w.s0 = -p0.x * w.dsdx - p0.y * w.dsdy;
  w.t0 = -p0.x * w.dtdx - p0.y * w.dtdy;
  const double W = tex.width, H = tex.height;
  const double du1 = (p1.u - p0.u) * W, du2 = (p3.u - p0.u) * W, dv1 = (p1.v - p0.v) * H, dv2 = (p3.v - p0.v) * H;
  w.dudx = w.dsdx * du1 + w.dtdx * du2;
  w.dudy = w.dsdy * du1 + w.dtdy * du2;
  w.u0 = p0.u * W + w.s0 * du1 + w.t0 * du2;
  w.dvdx = w.dsdx * dv1 + w.dtdx * dv2;
  w.dvdy = w.dsdy * dv1 + w.dtdy * dv2;
  w.v0 = p0.v * H + w.s0 * dv1 + w.t0 * dv2;
  const float us[3] = {p0.u, p1.u, p3.u}, vs[3] = {p0.v, p1.v, p3.v};
  const float u2 = p1.u + p3.u - p0.u, v2 = p1.v + p3.v - p0.v;
  const double umin = std::min({us[0], us[1], us[2], u2}), umax = std::max({us[0], us[1], us[2], u2});
  const double vmin = std::min({vs[0], vs[1], vs[2], v2}), vmax = std::max({vs[0], vs[1], vs[2], v2});
  w.tx0 = std::clamp(static_cast<int>(std::floor(umin * W + 1e-4)), 0, tex.width - 1);
  w.tx1 = std::clamp(static_cast<int>(std::ceil(umax * W - 1e-4)) - 1, w.tx0, tex.width - 1);
  w.ty0 = std::clamp(static_cast<int>(std::floor(vmin * H + 1e-4)), 0, tex.height - 1);
  w.ty1 = std::clamp(static_cast<int>(std::ceil(vmax * H - 1e-4)) - 1, w.ty0, tex.height - 1);
  const double ymin = std::min({p0.y, p1.y, p3.y, p1.y + p3.y - p0.y});
  const double ymax = std::max({p0.y, p1.y, p3.y, p1.y + p3.y - p0.y});
  w.y0 = std::max(clip.y0, static_cast<int>(std::floor(ymin)));
  w.y1 = std::min(clip.y1, static_cast<int>(std::ceil(ymax)));
  if (w.y0 >= w.y1) return false;
  auto k = [](double v) { return static_cast<std::uint32_t>(std::lround(v * 65536.0)); };
  w.ka = k(p0.a / 255.0);
  w.kr = k(p0.r * p0.a / 65025.0);
  w.kg = k(p0.g * p0.a / 65025.0);
  w.kb = k(p0.b * p0.a / 65025.0);
  return true;
}

/// Narrows [lo, hi) (pixel-centre x) to where c + d * X lies in [0, 1).
void narrow(double c, double d, double& lo, double& hi) {
  if (d > 1e-12) {
    lo = std::max(lo, -c / d);
    hi = std::min(hi, (1 - c) / d);
  } else if (d < -1e-12) {
    lo = std::max(lo, (1 - c) / d);
    hi = std::min(hi, -c / d);
  } else if (c < 0 || c >= 1) {
    hi = lo;
  }
}

inline std::uint32_t scaled(std::uint32_t channel, std::uint32_t k) { return (channel * k + 32768) >> 16; }

/// Each of the two bytes at bits 0-7 and 16-23 of x (0..65025 each) divided by 255, rounded.
inline std::uint32_t div255Pair(std::uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

/// Premultiplied `s` over `d`.
inline std::uint32_t over(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t inv = 255 - (s >> 24);
  return s + div255Pair((d & 0x00ff00ffu) * inv) + (div255Pair(((d >> 8) & 0x00ff00ffu) * inv) << 8);
}

/// `s` added to `d`, each colour byte saturating at 255; d's alpha byte stays.
inline std::uint32_t plus(std::uint32_t s, std::uint32_t d) {
  std::uint32_t rb = (d & 0x00ff00ffu) + (s & 0x00ff00ffu);
  std::uint32_t g = (d & 0x0000ff00u) + (s & 0x0000ff00u);
  rb |= 0xffu * ((rb >> 8) & 0x00010001u);  // a carry out of either lane fills that lane
  g |= 0x0000ff00u * ((g >> 16) & 1u);
  return (d & 0xff000000u) | (rb & 0x00ff00ffu) | (g & 0x0000ff00u);
}

/// The texel tinted by the quad's colour and alpha (premultiplied stays premultiplied).
inline std::uint32_t tinted(std::uint32_t s, const QuadWalk& w) {
  return (scaled(s >> 24, w.ka) << 24) | (scaled((s >> 16) & 0xff, w.kr) << 16) | (scaled((s >> 8) & 0xff, w.kg) << 8) |
         scaled(s & 0xff, w.kb);
}

/// One texel onto one frame pixel.
template <BlendMode Mode, bool Tint>
inline void put(std::uint32_t s, std::uint32_t& d, const QuadWalk& w) {
  if (s == 0) return;
  if constexpr (Tint) s = tinted(s, w);
  if constexpr (Mode == BlendMode::Add) {
    d = plus(s, d);
  } else if (s >= 0xff000000u) {
    d = s;
  } else {
    d = over(s, d);
  }
}

template <BlendMode Mode, bool Tint>
void walkRows(const SoftPixels& dst, const SoftTexture& tex, const QuadWalk& w, const PixelClip& clip, int band) {
  constexpr double kFix = 65536.0;
  for (int y = w.y0; y < w.y1; ++y) {
    if (band >= 0 && ((y / kBandRows) & 1) != band) continue;
    const double Y = y + 0.5;
    double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
    narrow(w.s0 + w.dsdy * Y, w.dsdx, lo, hi);
    narrow(w.t0 + w.dtdy * Y, w.dtdx, lo, hi);
    if (!(lo < hi)) continue;
    const int xa = std::max(clip.x0, static_cast<int>(std::ceil(lo - 0.5)));
    const int xb = std::min(clip.x1, static_cast<int>(std::ceil(hi - 0.5)));
    if (xa >= xb) continue;
    const double X = xa + 0.5;
    auto fu = static_cast<std::int32_t>(std::floor((w.u0 + w.dudy * Y + w.dudx * X) * kFix));
    auto fv = static_cast<std::int32_t>(std::floor((w.v0 + w.dvdy * Y + w.dvdx * X) * kFix));
    const auto du = static_cast<std::int32_t>(std::lround(w.dudx * kFix));
    const auto dv = static_cast<std::int32_t>(std::lround(w.dvdx * kFix));
    std::uint32_t* row = dst.pixels + static_cast<std::ptrdiff_t>(y) * dst.stride;
    if (dv == 0 && du == 65536) {
      // Upright and unscaled: one texel row, walked texel by texel.
      const std::uint32_t* texels = tex.pixels + static_cast<std::ptrdiff_t>(std::clamp(fv >> 16, w.ty0, w.ty1)) * tex.stride;
      const int shift = (fu >> 16) - xa;
      for (int x = xa; x < xb; ++x) put<Mode, Tint>(texels[std::clamp(x + shift, w.tx0, w.tx1)], row[x], w);
      continue;
    }
    // Texel coordinates are linear along the row: inside the sampled rectangle at both
    // ends means inside everywhere, and the walk needs no clamping.
    const std::int64_t n = xb - xa - 1;
    const std::int64_t uEnd = fu + n * du, vEnd = fv + n * dv;
    const std::int64_t ulo = std::int64_t{w.tx0} << 16, uhi = (std::int64_t{w.tx1} + 1) << 16;
    const std::int64_t vlo = std::int64_t{w.ty0} << 16, vhi = (std::int64_t{w.ty1} + 1) << 16;
    if (fu >= ulo && fu < uhi && uEnd >= ulo && uEnd < uhi && fv >= vlo && fv < vhi && vEnd >= vlo && vEnd < vhi) {
      for (int x = xa; x < xb; ++x, fu += du, fv += dv)
        put<Mode, Tint>(tex.pixels[static_cast<std::ptrdiff_t>(fv >> 16) * tex.stride + (fu >> 16)], row[x], w);
      continue;
    }
    for (int x = xa; x < xb; ++x, fu += du, fv += dv) {
      const int tx = std::clamp(fu >> 16, w.tx0, w.tx1), ty = std::clamp(fv >> 16, w.ty0, w.ty1);
      put<Mode, Tint>(tex.pixels[static_cast<std::ptrdiff_t>(ty) * tex.stride + tx], row[x], w);
    }
  }
}

void drawBand(const SoftPixels& dst, const SoftTexture& tex, const Vertex* v, std::size_t count, BlendMode blend,
              const PixelClip& clip, int band) {
  for (std::size_t q = 0; q + 3 < count; q += 4) {
    QuadWalk w;
    if (!setUp(v + q, tex, clip, w)) continue;
    const bool tint = (w.ka & w.kr & w.kg & w.kb) != 65536;
    if (blend == BlendMode::Normal) {
      if (tint) walkRows<BlendMode::Normal, true>(dst, tex, w, clip, band);
      else walkRows<BlendMode::Normal, false>(dst, tex, w, clip, band);
    } else if (tint) {
      walkRows<BlendMode::Add, true>(dst, tex, w, clip, band);
    } else {
      walkRows<BlendMode::Add, false>(dst, tex, w, clip, band);
    }
  }
}

/// Pixels the batch covers inside the clip, roughly (each quad's area, capped by the clip's).
long long coverage(const Vertex* v, std::size_t count, const PixelClip& clip) {
  const long long clipArea = static_cast<long long>(clip.x1 - clip.x0) * (clip.y1 - clip.y0);
  long long total = 0;
  for (std::size_t q = 0; q + 3 < count; q += 4) {
    const double area = std::abs((v[q + 1].x - v[q].x) * (v[q + 3].y - v[q].y) - (v[q + 1].y - v[q].y) * (v[q + 3].x - v[q].x));
    total += std::min(clipArea, static_cast<long long>(area));
  }
  return total;
}

}  // namespace

SoftTexture SoftTexture::of(const Raster& raster) {
  cairo_surface_t* s = raster.surface();
  SoftTexture t;
  if (!raster.ok() || cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) return t;
  cairo_surface_flush(s);
  t.pixels = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s));
  t.stride = cairo_image_surface_get_stride(s) / 4;
  t.width = raster.width();
  t.height = raster.height();
  return t;
}

SoftQuads::~SoftQuads() {
  {
    std::lock_guard lock(m_mutex);
    m_quit = true;
  }
  m_wake.notify_one();
  if (m_helper.joinable()) m_helper.join();
}

void SoftQuads::draw(const SoftPixels& target, const SoftTexture& texture, const Vertex* vertices, std::size_t count,
                     BlendMode blend, PixelClip clip) {
  if (!target.pixels || !texture.pixels || texture.width <= 0 || texture.height <= 0 || !handles(blend)) return;
  clip.x0 = std::max(clip.x0, 0);
  clip.y0 = std::max(clip.y0, 0);
  clip.x1 = std::min(clip.x1, target.width);
  clip.y1 = std::min(clip.y1, target.height);
  if (clip.x0 >= clip.x1 || clip.y0 >= clip.y1) return;
  if (clip.y1 - clip.y0 < 2 * kBandRows || coverage(vertices, count, clip) < m_splitPixels) {
    drawBand(target, texture, vertices, count, blend, clip, -1);
    return;
  }
  const std::function<void()> other = [&] { drawBand(target, texture, vertices, count, blend, clip, 1); };
  runOnHelper(other);
  drawBand(target, texture, vertices, count, blend, clip, 0);
  std::unique_lock lock(m_mutex);
  m_done.wait(lock, [this] { return !m_busy; });
}

void SoftQuads::runOnHelper(const std::function<void()>& job) {
  std::lock_guard lock(m_mutex);
  if (!m_helper.joinable()) m_helper = std::thread([this] { helperLoop(); });
  m_job = &job;
  m_busy = true;
  m_wake.notify_one();
}

void SoftQuads::helperLoop() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return m_quit || m_job != nullptr; });
    if (m_quit) return;
    const std::function<void()>* job = m_job;
    m_job = nullptr;
    lock.unlock();
    (*job)();
    lock.lock();
    m_busy = false;
    m_done.notify_one();
  }
}

}  // namespace engine::render
