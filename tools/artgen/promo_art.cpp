// SPDX-License-Identifier: MIT
// Promotion cards and strips for the maker's (fictional) other children's apps.
#include "tools/artgen/promo_art.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/artgen/draw_kit.h"
#include "tools/artgen/text_kit.h"

namespace artgen::kit {

namespace {

Rgb appColor(OtherApp app) {
  switch (app) {
    case OtherApp::BubbleFish: return pal::kBlue;
    case OtherApp::LittleTrain: return pal::kCoral;
    case OtherApp::PaintGarden: return pal::kBerry;
    case OtherApp::CountingStars: return pal::kPurple;
  }
  return pal::kBlue;
}

}  // namespace

const char* otherAppName(OtherApp app) {
  switch (app) {
    case OtherApp::BubbleFish: return "Bubble Fish";
    case OtherApp::LittleTrain: return "Little Train";
    case OtherApp::PaintGarden: return "Paint Garden";
    case OtherApp::CountingStars: return "Counting Stars";
  }
  return "";
}

std::vector<OtherApp> promotedApps(const std::filesystem::path& settingsFile) {
  std::ifstream in(settingsFile);
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.contains("promotedApps") || !j["promotedApps"].is_array() ||
      j["promotedApps"].size() < 2)
    throw std::runtime_error(settingsFile.string() + ": no list of at least two 'promotedApps'");
  std::vector<OtherApp> apps;
  for (const auto& a : j["promotedApps"]) {
    const std::string name = a.is_object() ? a.value("name", "") : "";
    bool found = false;
    for (OtherApp o : {OtherApp::BubbleFish, OtherApp::LittleTrain, OtherApp::PaintGarden, OtherApp::CountingStars})
      if (name == otherAppName(o)) {
        apps.push_back(o);
        found = true;
      }
    if (!found) throw std::runtime_error(settingsFile.string() + ": no drawing for the promoted app '" + name + "'");
  }
  return apps;
}

void playBadge(cairo_t* cr, double cx, double cy, double r) {
  const Rect face = candy(cr, {cx - r, cy - r, 2 * r, 2 * r}, r, pal::kGrassDeep);
  Paint p;
  drawEmbossedGlyph(cr, Glyph::Play, face.cx() + r * 0.06, face.cy(), face.h * 0.6, p, darker(pal::kGrassDeep, 0.45));
}

void drawPromoCard(cairo_t* cr, double w, double h, OtherApp app) {
  const Rgb band = appColor(app);
  const double m = std::min(w, h);
  const Rect card{m * 0.03, m * 0.02, w - m * 0.06, h - m * 0.08};
  const double r = m * 0.08;
  softShadow(
      cr, [&](cairo_t* c) { roundedRect(c, card.x, card.y, card.w, card.h, r); }, 0, m * 0.025, m * 0.02,
      pal::kInk, 0.4);
  roundedRect(cr, card.x, card.y, card.w, card.h, r);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  const double rim = m * 0.03;
  const Rect inner{card.x + rim, card.y + rim, card.w - 2 * rim, card.h - 2 * rim};
  const double bandH = inner.h * (h > w ? 0.24 : 0.27);
  {
    Saved keep(cr);
    roundedRect(cr, inner.x, inner.y, inner.w, inner.h, r - rim);
    cairo_clip(cr);
    drawAppScene(cr, app, {inner.x, inner.y, inner.w, inner.h - bandH});
    cairo_rectangle(cr, inner.x, inner.y + inner.h - bandH, inner.w, bandH);
    fillVertical(cr, inner.y + inner.h - bandH, inner.y + inner.h, lighter(band, 0.15), darker(band, 0.1));
  }
  const double badgeR = bandH * 0.62;
  const double bx = inner.x + inner.w - badgeR * 1.15, by = inner.y + inner.h - bandH;
  TextStyle st;
  st.size = bandH * 0.5;
  st.outline = darker(band, 0.45);
  st.outlineWidth = bandH * 0.05;
  st.shadowDy = bandH * 0.04;
  const double textRight = bx - badgeR * 1.1;
  drawTextFit(cr, otherAppName(app), (inner.x + textRight) / 2 + inner.w * 0.01, by + bandH * 0.5,
              textRight - inner.x - inner.w * 0.06, bandH * 0.8, st);
  playBadge(cr, bx, by, badgeR);
}

void drawPromoStrip(cairo_t* cr, double w, double h, OtherApp app) {
  const Rgb band = appColor(app);
  const Rect box{2, 1, w - 4, h - 5};
  const double r = box.h / 2;
  softShadow(
      cr, [&](cairo_t* c) { roundedRect(c, box.x, box.y, box.w, box.h, r); }, 0, 1.5, 1.5, pal::kInk, 0.4);
  roundedRect(cr, box.x, box.y, box.w, box.h, r);
  setColor(cr, pal::kWhite);
  cairo_fill(cr);
  const double rim = 3;
  const Rect in{box.x + rim, box.y + rim, box.w - 2 * rim, box.h - 2 * rim};
  {
    Saved keep(cr);
    roundedRect(cr, in.x, in.y, in.w, in.h, r - rim);
    cairo_clip(cr);
    cairo_rectangle(cr, in.x, in.y, in.w, in.h);
    fillVertical(cr, in.y, in.y + in.h, lighter(band, 0.15), darker(band, 0.1));
    drawAppScene(cr, app, {in.x, in.y, in.h * 2.2, in.h});
  }
  const double badgeR = in.h * 0.42;
  const double bx = in.x + in.w - badgeR - in.h * 0.12;
  TextStyle st;
  st.size = in.h * 0.56;
  st.outline = darker(band, 0.45);
  st.outlineWidth = in.h * 0.05;
  const double left = in.x + in.h * 2.3, right = bx - badgeR * 1.3;
  drawTextFit(cr, otherAppName(app), (left + right) / 2, in.cy(), right - left, in.h * 0.8, st);
  playBadge(cr, bx, in.cy(), badgeR);
}

}  // namespace artgen::kit
