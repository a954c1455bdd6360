// SPDX-License-Identifier: MIT
// A text node: laid out by the font book, rasterised once per change and scale.
#pragma once

#include <memory>
#include <string>

#include "engine/display/node.h"
#include "engine/render/font_book.h"

namespace engine::display {

class Text : public Node {
 public:
  Text(std::shared_ptr<render::FontBook> fonts, render::TextSpec spec);
  [[nodiscard]] const char* typeName() const override { return "text"; }

  [[nodiscard]] const std::string& text() const { return m_spec.text; }
  void setText(std::string t);
  void setColor(core::Color c);
  void setSize(double points);
  void setFont(std::string font);
  [[nodiscard]] const render::TextSpec& spec() const { return m_spec; }

  [[nodiscard]] double width() const override { return m_size.x; }
  [[nodiscard]] double height() const override { return m_size.y; }
  /// The layout box plus room for glyphs that reach past it and the raster's rim.
  [[nodiscard]] core::Bounds localDrawBounds() const override { return localRect().grown(2); }

 protected:
  void drawContent(render::Canvas& canvas, const DrawState& state) override;

 private:
  void relayout();
  std::shared_ptr<render::FontBook> m_fonts;
  render::TextSpec m_spec;
  core::Vec2 m_size;
  render::RasterSlot m_slot;
};

}  // namespace engine::display
