// SPDX-License-Identifier: MIT
// A display node holding a painting: strokes are drawn into one CPU picture as they come
// and only the tiles they touched are uploaded again, so a painting frame costs the same
// with ten strokes or a thousand.
#pragma once

#include <cairo.h>

#include <memory>
#include <vector>

#include "engine/core/image_data.h"
#include "engine/display/node.h"
#include "engine/render/image_cache.h"

namespace editors {

/// The pixels of a cairo ARGB32 image surface (premultiplied) as straight RGBA.
[[nodiscard]] engine::core::ImageData straightPixels(cairo_surface_t* surface);

class PaintSurface final : public engine::display::Node {
 public:
  /// A transparent painting of w x h points at `density` pixels per point.
  PaintSurface(double w, double h, double density);
  ~PaintSurface() override;
  [[nodiscard]] const char* typeName() const override { return "paintSurface"; }
  [[nodiscard]] double width() const override { return m_w; }
  [[nodiscard]] double height() const override { return m_h; }
  [[nodiscard]] int pixelWidth() const { return m_pw; }
  [[nodiscard]] int pixelHeight() const { return m_ph; }

  /// Paint lands only where `mask` (any size, stretched over the painting; luminance x
  /// alpha) is light, and only there does the surface take touches. Empty: no limit.
  void setClip(const engine::core::ImageData& mask);
  [[nodiscard]] bool hasClip() const { return m_clip != nullptr; }
  /// With a clip, touches still count anywhere on the painting (the paint stays inside
  /// anyway): a stroke a child starts just outside a shape's line still colours it.
  void setTouchOutsideClip(bool on) { m_touchOutsideClip = on; }
  /// Clip value 0..1 at a local point (1 without a clip, 0 outside the painting).
  [[nodiscard]] double clipAt(engine::core::Vec2 local) const;

  /// A filled dot of radius r (points) centred at a local point.
  void dot(engine::core::Vec2 p, double r, engine::core::Color c);
  /// A straight line of `width` points with butt ends from a to b (local points).
  void segment(engine::core::Vec2 a, engine::core::Vec2 b, double width, engine::core::Color c);
  /// Everything transparent again.
  void clear();
  /// The painting's pixels (straight alpha).
  [[nodiscard]] engine::core::ImageData pixels() const;
  /// Tiles uploaded so far (to see that a stroke re-uploads only what it touched).
  [[nodiscard]] int tileBuilds() const { return m_tileBuilds; }

 protected:
  void drawContent(engine::render::Canvas& canvas, const DrawState& state) override;
  [[nodiscard]] bool containsLocal(engine::core::Vec2 p) const override;

 private:
  static constexpr int kTile = 128;  // pixels
  struct Tile {
    engine::render::ImageRef image;  // empty while the tile is blank
    bool dirty = false;
    bool blank = true;
    int x0 = 0, y0 = 0;  // the tile's first pixel in the painting
  };
  void paintPath(engine::core::Color c, const engine::core::Bounds& pixelBox);
  void markPixels(const engine::core::Bounds& pixelBox);
  void buildTile(int tx, int ty, Tile& t);

  double m_w, m_h, m_density;
  int m_pw, m_ph, m_cols, m_rows;
  cairo_surface_t* m_surface = nullptr;  // premultiplied ARGB32, m_pw x m_ph
  cairo_t* m_cr = nullptr;
  cairo_surface_t* m_clip = nullptr;     // A8, same size, or null
  std::vector<Tile> m_tiles;
  int m_tileBuilds = 0;
  bool m_touchOutsideClip = false;
};

}  // namespace editors
