// SPDX-License-Identifier: MIT
#include "editors/skin_cut.h"

#include <algorithm>
#include <cmath>
#include <future>

#include "play/model/tangram_square.h"

namespace editors {

namespace {

using engine::core::Affine;
using engine::core::ImageData;
using engine::core::Vec2;
namespace model = play::model;

/// Half-planes of a convex outline: inside where every n·p + c <= 0 (n of unit length),
/// so the largest value is the signed distance to the outline (negative inside).
struct Edges {
  std::array<std::array<double, 3>, 4> e{};
  int count = 0;
  [[nodiscard]] double signedDistance(double x, double y) const {
    double d = -1e9;
    for (int i = 0; i < count; ++i) d = std::max(d, e[i][0] * x + e[i][1] * y + e[i][2]);
    return d;
  }
};

Edges edgesOf(const model::Polygon& poly) {
  Edges out;
  const double orient = model::signedArea(poly) > 0 ? -1.0 : 1.0;
  for (size_t i = 0; i < poly.size() && i < out.e.size(); ++i) {
    const model::Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
    const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // For an outline of negative signed area the outward normal of edge a->b is (-dy, dx).
    const double nx = -dy / len * orient, ny = dx / len * orient;
    out.e[static_cast<size_t>(out.count++)] = {nx, ny, -(nx * a.x + ny * a.y)};
  }
  return out;
}

/// Index of the piece that owns square point (x, y): the one it lies deepest inside (or
/// closest to), so overlaps and slivers between the pieces are shared out without gaps.
struct Owner {
  std::array<Edges, 7> pieces;
  Owner() {
    for (int i = 0; i < 7; ++i) pieces[static_cast<size_t>(i)] = edgesOf(model::squarePiecePolygon(i));
  }
  /// The owner and how much deeper it is than the runner-up (square units).
  [[nodiscard]] std::pair<int, double> at(double x, double y) const {
    int best = 0;
    double d1 = 1e9, d2 = 1e9;
    for (int i = 0; i < 7; ++i) {
      const double d = pieces[static_cast<size_t>(i)].signedDistance(x, y);
      if (d < d1) {
        d2 = d1;
        d1 = d;
        best = i;
      } else if (d < d2) {
        d2 = d;
      }
    }
    return {best, d2 - d1};
  }
};

/// Premultiplied bilinear sample of a straight-alpha picture at pixel coordinates (x, y).
void sample(const ImageData& img, double x, double y, double out[4]) {
  out[0] = out[1] = out[2] = out[3] = 0;
  const double fx = x - 0.5, fy = y - 0.5;
  const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
  const double tx = fx - x0, ty = fy - y0;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      const int px = x0 + i, py = y0 + j;
      if (px < 0 || py < 0 || px >= img.width || py >= img.height) continue;
      const double w = (i ? tx : 1 - tx) * (j ? ty : 1 - ty);
      const std::uint8_t* p = &img.rgba[(static_cast<size_t>(py) * img.width + px) * 4];
      const double a = p[3] / 255.0 * w;
      out[0] += p[0] * a;
      out[1] += p[1] * a;
      out[2] += p[2] * a;
      out[3] += a;
    }
  }
}

}  // namespace

double skinDensity(int paintingPixels) { return paintingPixels / model::kSquareSide; }

Affine skinToPainting(int index, int paintingPixels) {
  const double s = skinDensity(paintingPixels);
  const model::SquarePlacement& p = model::squarePlacements().at(static_cast<size_t>(index));
  const Vec2 size = kSkinSizes.at(static_cast<size_t>(index));
  const double h = model::kSquareSide / 2;
  return Affine::scale(s, s) * Affine::translate(h + p.x, h + p.y) * Affine::rotate(p.rotation) *
         Affine::translate(-size.x / 2, -size.y / 2) * Affine::scale(1 / s, 1 / s);
}

namespace {

/// Skin i of the painting (see cutSkins).
ImageData cutSkin(const ImageData& painting, int i) {
  static const Owner owner;
  const int P = painting.width;
  const double s = skinDensity(P), h = model::kSquareSide / 2;
  const double pixel = 1 / s;  // one pixel in square units
  const Vec2 size = kSkinSizes[static_cast<size_t>(i)];
  ImageData out;
  out.width = std::max(1, static_cast<int>(std::lround(size.x * s)));
  out.height = std::max(1, static_cast<int>(std::lround(size.y * s)));
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  const Affine toPaint = skinToPainting(i, P);
  const Affine toSquare = Affine::translate(-h, -h) * Affine::scale(pixel, pixel) * toPaint;
  // One skin pixel step moves this far in the square (a rotation keeps lengths).
  const Vec2 du{toSquare.a, toSquare.b}, dv{toSquare.c, toSquare.d};
  const Edges& ownEdges = owner.pieces[static_cast<size_t>(i)];
  for (int v = 0; v < out.height; ++v) {
    for (int u = 0; u < out.width; ++u) {
      const Vec2 q = toSquare.apply(Vec2{u + 0.5, v + 0.5});
      if (std::abs(q.x) > h + pixel || std::abs(q.y) > h + pixel) continue;
      // Most pixels lie well inside or well outside their own piece: the pieces tile the
      // square, so deep inside it no other piece comes within 1.5 pixels (the owner test
      // below would give full cover), and far outside another piece is nearer at every
      // subsample (no cover). Only the rim needs all seven pieces.
      const double own = ownEdges.signedDistance(q.x, q.y);
      if (own > 4 * pixel) continue;
      auto [who, margin] = own < -1.5 * pixel ? std::pair<int, double>{i, 1e9} : owner.at(q.x, q.y);
      double cover;
      if (margin > 1.5 * pixel) {
        cover = who == i ? 1.0 : 0.0;
      } else {
        int mine = 0;
        for (int k = 0; k < 4; ++k) {
          const double ou = (k % 2 ? 0.25 : -0.25), ov = (k / 2 ? 0.25 : -0.25);
          const Vec2 sq{q.x + du.x * ou + dv.x * ov, q.y + du.y * ou + dv.y * ov};
          if (owner.at(sq.x, sq.y).first == i) ++mine;
        }
        cover = mine / 4.0;
      }
      if (cover <= 0) continue;
      const Vec2 pp = toPaint.apply(Vec2{u + 0.5, v + 0.5});
      double c[4];
      sample(painting, pp.x, pp.y, c);
      const double a = c[3] * cover;
      if (a <= 0) continue;
      std::uint8_t* o = &out.rgba[(static_cast<size_t>(v) * out.width + u) * 4];
      for (int k = 0; k < 3; ++k) o[k] = static_cast<std::uint8_t>(std::clamp(c[k] / c[3], 0.0, 255.0) + 0.5);
      o[3] = static_cast<std::uint8_t>(std::clamp(a * 255.0, 0.0, 255.0) + 0.5);
    }
  }
  return out;
}

}  // namespace

std::array<ImageData, 7> cutSkins(const ImageData& painting) {
  std::array<ImageData, 7> skins;
  if (painting.empty()) return skins;
  // Two threads of about equal work: the two big triangles apart, the rest shared out.
  auto half = std::async(std::launch::async, [&] {
    for (int i : {3, 5, 2}) skins[static_cast<size_t>(i)] = cutSkin(painting, i);
  });
  for (int i : {4, 6, 0, 1}) skins[static_cast<size_t>(i)] = cutSkin(painting, i);
  half.get();
  return skins;
}

}  // namespace editors
