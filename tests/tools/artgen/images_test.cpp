// SPDX-License-Identifier: MIT
// Every shared-screen image is generated at its size, with its @2x twin, and is real art.
#include <cairo.h>
#include <gtest/gtest.h>

#include <iterator>

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <unordered_map>
#include <unordered_set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

enum class Look {
  Opaque,  // full-screen art: no transparent pixel anywhere
  Cutout,  // buttons, badges, stickers: transparent corners around the shape
  Any,
};

struct Expected {
  std::string path;  // as the app names it
  int w, h;          // in points (pixels of the 1x file)
  Look look;
};

// Full-screen art is 1366 wide (16:9, drawn to cover); everything else is its plain size.
const Expected kImages[] = {
    {"assets/shared/images/scenetrans/visualgate1.png", 683, 768, Look::Opaque},
    {"assets/shared/images/scenetrans/visualgate2.png", 683, 768, Look::Opaque},
    {"assets/shared/magic/delete/memory_delete.png", 131, 30, Look::Cutout},
    {"assets/shared/magic/delete/memory_yes.png", 76, 87, Look::Cutout},
    {"assets/shared/magic/delete/memory_no.png", 76, 87, Look::Cutout},
    {"assets/shared/images/uipanel/uipanel.png", 146, 646, Look::Any},
    {"assets/shared/images/uipanel/panelhit_show.png", 115, 58, Look::Cutout},
    {"assets/shared/images/uipanel/panelhit_hide.png", 115, 58, Look::Cutout},
    {"assets/shared/images/button/kwkhomebtn.png", 110, 109, Look::Cutout},
    {"assets/shared/images/button/tnailbtn.png", 110, 105, Look::Cutout},
    {"assets/shared/images/button/magicbtn.png", 110, 113, Look::Cutout},
    {"assets/shared/images/button/nextpuzzle.png", 110, 105, Look::Cutout},
    {"assets/shared/images/other/orb.png", 300, 300, Look::Cutout},
    {"assets/shared/images/other/turn_minus.png", 96, 96, Look::Cutout},
    {"assets/shared/images/other/turn_plus.png", 96, 96, Look::Cutout},
    {"assets/shared/images/other/pointer_hand.png", 90, 96, Look::Cutout},
    {"assets/shared/images/congrat/title.png", 589, 534, Look::Cutout},
    {"assets/shared/images/congrat/job.png", 409, 295, Look::Cutout},
    {"assets/shared/images/background/gallery.png", 1366, 768, Look::Opaque},
    {"assets/shared/images/background/levelbg.png", 1366, 768, Look::Opaque},
    {"assets/shared/images/other/thumb.png", 204, 176, Look::Cutout},
    {"assets/shared/images/other/timer_displaybg.png", 201, 53, Look::Cutout},
    {"assets/shared/images/other/next.png", 60, 70, Look::Cutout},
    {"assets/shared/images/gallery/defaultss.png", 227, 182, Look::Cutout},
    {"assets/shared/magic/other/bgcancel.png", 95, 85, Look::Cutout},
    {"assets/shared/magic/other/closebtn.png", 95, 85, Look::Cutout},
    {"assets/shared/images/crosspromo/crosspromobg.png", 1366, 768, Look::Opaque},
    {"assets/shared/images/crosspromo/promobanner1.png", 446, 379, Look::Cutout},
    {"assets/shared/images/crosspromo/promobanner2.png", 446, 379, Look::Cutout},
    {"assets/shared/images/menu/menu_bg.png", 1366, 768, Look::Opaque},
    {"assets/shared/images/menu/menu_tutorial.png", 138, 117, Look::Cutout},
    {"assets/shared/images/menu/menu_moreapp.png", 138, 124, Look::Cutout},
    {"assets/shared/images/menu/menu_ads.png", 138, 117, Look::Cutout},
    {"assets/shared/images/menu/menu_logo.png", 460, 369, Look::Cutout},
    {"assets/shared/images/menu/menu_play.png", 331, 152, Look::Cutout},
    {"assets/shared/images/menu/menu_zzz.png", 26, 26, Look::Cutout},
    {"assets/shared/images/help/tutorial.png", 1366, 768, Look::Opaque},
    {"assets/shared/images/more/moreapp_bg.png", 1366, 768, Look::Opaque},
    {"assets/shared/images/more/more_blockspace1.png", 458, 508, Look::Cutout},
    {"assets/shared/images/more/more_blockspace2.png", 458, 508, Look::Cutout},
    {"assets/shared/images/more/more_rateapp.png", 247, 75, Look::Cutout},
    {"assets/shared/images/more/more_contest.png", 247, 75, Look::Cutout},
    {"assets/shared/images/more/more_onmusic.png", 247, 75, Look::Cutout},
    {"assets/shared/images/more/more_offmusic.png", 247, 75, Look::Cutout},
    {"assets/shared/images/more/more_patterns_on.png", 247, 42, Look::Cutout},
    {"assets/shared/images/more/more_patterns_off.png", 247, 42, Look::Cutout},
    {"assets/shared/images/more/more_calm_on.png", 247, 42, Look::Cutout},
    {"assets/shared/images/more/more_calm_off.png", 247, 42, Look::Cutout},
    {"assets/shared/images/more/more_tap_on.png", 247, 42, Look::Cutout},
    {"assets/shared/images/more/more_tap_off.png", 247, 42, Look::Cutout},
    {"assets/shared/images/more/more_names_on.png", 247, 42, Look::Cutout},
    {"assets/shared/images/more/more_names_off.png", 247, 42, Look::Cutout},
    {"assets/shared/images/other/stardefault.png", 35, 35, Look::Cutout},
    {"assets/shared/images/other/star.png", 35, 35, Look::Cutout},
    {"assets/shared/images/grownup/gate_card.png", 600, 690, Look::Cutout},
    {"assets/shared/images/grownup/gate_key.png", 124, 124, Look::Cutout},
    {"assets/shared/images/grownup/gate_cancel.png", 86, 86, Look::Cutout},
    {"assets/shared/images/grownup/gate_note.png", 520, 92, Look::Cutout},
    {"assets/shared/images/background/p1_quolvynewsbg.png", 1366, 768, Look::Opaque},
    {"assets/shared/images/background/p1_localadbtn.png", 601, 442, Look::Cutout},
    {"assets/shared/images/background/x_button.png", 135, 120, Look::Cutout},
    {"assets/server/local_banner.png", 468, 60, Look::Cutout},
    {"assets/server/local_full.png", 1024, 768, Look::Opaque},
    {"assets/server/tangram_redirect.png", 601, 442, Look::Cutout},
    {"assets/server/moreapp1.png", 458, 508, Look::Cutout},
    {"assets/server/moreapp2.png", 458, 508, Look::Cutout},
    {"assets/shared/images/gallery/share_btn.png", 80, 70, Look::Cutout},
    {"assets/shared/images/gallery/frame_btn.png", 80, 70, Look::Cutout},
    {"assets/shared/images/gallery/share_panel.png", 70, 167, Look::Cutout},
    {"assets/shared/images/gallery/fb.png", 80, 70, Look::Cutout},
    {"assets/shared/images/gallery/email.png", 80, 70, Look::Cutout},
    {"assets/shared/images/gallery/framebg.png", 1366, 126, Look::Opaque},
    {"assets/shared/images/gallery/photo_missing.png", 630, 474, Look::Cutout},
};

// The photo frames 1 to 20 in their three sizes (strip thumbnail, gallery tile, viewer),
// the widened two with their 16:9 twins.
std::vector<Expected> allImages() {
  std::vector<Expected> all(std::begin(kImages), std::end(kImages));
  for (int n = 1; n <= 20; ++n) {
    const std::string file = std::to_string(n) + ".png";
    all.push_back({"assets/shared/frame/small/" + file, 129, 103, Look::Cutout});
    all.push_back({"assets/shared/frame/medium/" + file, 227, 182, Look::Cutout});
    all.push_back({"assets/shared/frame/large/" + file, 907, 728, Look::Cutout});
    all.push_back({"assets/shared/frame/medium/wide/" + file, 303, 182, Look::Cutout});
    all.push_back({"assets/shared/frame/large/wide/" + file, 1210, 728, Look::Cutout});
  }
  return all;
}

// Test names and failure messages show the path instead of the struct's bytes.
void PrintTo(const Expected& e, std::ostream* os) { *os << e.path; }

using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;

fs::path resourcesRoot() {
  const char* assets = std::getenv("APP_ASSETS");
  return assets ? fs::path(assets).parent_path() : fs::path("assets").parent_path();
}

Surface load(const fs::path& file) {
  return Surface(cairo_image_surface_create_from_png(file.c_str()), &cairo_surface_destroy);
}

fs::path twinOf(const fs::path& file) {
  fs::path twin = file;
  twin.replace_filename(file.stem().string() + "@2x" + file.extension().string());
  return twin;
}

std::uint32_t pixel(cairo_surface_t* s, int x, int y) {
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  return reinterpret_cast<const std::uint32_t*>(row)[x];
}

class GeneratedImage : public ::testing::TestWithParam<Expected> {};

TEST_P(GeneratedImage, HasItsSizeAndATwiceAsLargeTwin) {
  const Expected e = GetParam();
  const fs::path file = resourcesRoot() / e.path;
  ASSERT_TRUE(fs::exists(file)) << file;
  Surface one = load(file);
  ASSERT_EQ(cairo_surface_status(one.get()), CAIRO_STATUS_SUCCESS) << file << " does not decode as PNG";
  EXPECT_EQ(cairo_image_surface_get_width(one.get()), e.w);
  EXPECT_EQ(cairo_image_surface_get_height(one.get()), e.h);
  Surface two = load(twinOf(file));
  ASSERT_EQ(cairo_surface_status(two.get()), CAIRO_STATUS_SUCCESS) << twinOf(file);
  EXPECT_EQ(cairo_image_surface_get_width(two.get()), 2 * e.w);
  EXPECT_EQ(cairo_image_surface_get_height(two.get()), 2 * e.h);
}

// What a placeholder cannot have: a flat (even antialiased) shape is one colour region and
// a gradient box has no sharp edge inside it; a real picture has several large colour
// regions (skies, faces, rims) and crisp outlines between them.
struct ArtStats {
  int opaque = 0;
  int largeRegions = 0;  // coarse colours covering at least 3 % of the opaque pixels
  int innerEdges = 0;    // opaque pixels whose right or lower neighbour jumps sharply in colour
};

ArtStats artStats(cairo_surface_t* s) {
  const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
  std::unordered_map<std::uint32_t, int> coarse;
  ArtStats st;
  const auto channel = [](std::uint32_t p, int shift) { return static_cast<int>((p >> shift) & 0xff); };
  const auto sharp = [&](std::uint32_t a, std::uint32_t b) {
    if ((a >> 24) < 250 || (b >> 24) < 250) return false;
    for (int shift : {0, 8, 16})
      if (std::abs(channel(a, shift) - channel(b, shift)) > 40) return true;
    return false;
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint32_t p = pixel(s, x, y);
      if ((p >> 24) < 250) continue;
      ++st.opaque;
      ++coarse[p & 0x00e0e0e0];  // 3 bits a channel
      if ((x + 1 < w && sharp(p, pixel(s, x + 1, y))) || (y + 1 < h && sharp(p, pixel(s, x, y + 1)))) ++st.innerEdges;
    }
  for (const auto& [colour, n] : coarse) st.largeRegions += n * 100 >= st.opaque * 3;
  return st;
}

TEST(ArtCheck, TellsAPlaceholderFromAPicture) {
  const auto surface = [](auto draw) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 200, 150), &cairo_surface_destroy);
    cairo_t* cr = cairo_create(s.get());
    draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(s.get());
    return s;
  };
  Surface flat = surface([](cairo_t* cr) {
    cairo_arc(cr, 100, 75, 60, 0, 6.3);
    cairo_set_source_rgb(cr, 0.9, 0.3, 0.2);
    cairo_fill(cr);
  });
  Surface gradient = surface([](cairo_t* cr) {
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 200, 150);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.1, 0.2, 0.9);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.9, 0.9, 0.2);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
  });
  Surface picture = surface([](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0.5, 0.8, 1.0);
    cairo_paint(cr);
    cairo_rectangle(cr, 0, 100, 200, 50);
    cairo_set_source_rgb(cr, 0.3, 0.7, 0.2);
    cairo_fill(cr);
    cairo_arc(cr, 100, 70, 35, 0, 6.3);
    cairo_set_source_rgb(cr, 1.0, 0.8, 0.2);
    cairo_fill_preserve(cr);
    cairo_set_source_rgb(cr, 0.3, 0.1, 0.3);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  });
  const ArtStats f = artStats(flat.get()), g = artStats(gradient.get()), p = artStats(picture.get());
  EXPECT_LT(f.largeRegions, 2) << "a flat shape is one region";
  EXPECT_EQ(g.innerEdges, 0) << "a gradient has no sharp edge";
  EXPECT_GE(p.largeRegions, 2);
  EXPECT_GT(p.innerEdges, p.opaque / 2000);
}

TEST_P(GeneratedImage, IsRealArtNotAFlatBox) {
  const Expected e = GetParam();
  Surface s = load(resourcesRoot() / e.path);
  ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS);
  const int w = cairo_image_surface_get_width(s.get()), h = cairo_image_surface_get_height(s.get());
  const ArtStats st = artStats(s.get());
  EXPECT_GE(st.largeRegions, 2) << e.path << ": one flat colour";
  // Soft full-screen backdrops still draw outlined hills, clouds and panels.
  EXPECT_GT(st.innerEdges, st.opaque / 2000) << e.path << ": no crisp outlines inside the picture";
  EXPECT_GT(st.opaque, w * h / 20) << e.path << " is almost invisible";
  if (e.look == Look::Opaque) {
    EXPECT_EQ(w * h - st.opaque, 0) << e.path << " has see-through pixels";
  }
  if (e.look == Look::Cutout) {
    EXPECT_EQ(pixel(s.get(), 0, 0) >> 24, 0u) << e.path << " has an opaque corner";
    EXPECT_EQ(pixel(s.get(), w - 1, 0) >> 24, 0u) << e.path << " has an opaque corner";
  }
}

INSTANTIATE_TEST_SUITE_P(SharedScreens, GeneratedImage, ::testing::ValuesIn(allImages()),
                         [](const ::testing::TestParamInfo<Expected>& info) {
                           std::string name = info.param.path;
                           name = name.substr(name.find('/') + 1);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(AppIcon, IsDrawnAtEveryHicolorSizeWithoutTwins) {
  for (int n : {16, 32, 48, 64, 128, 256, 512}) {
    const std::string size = std::to_string(n) + "x" + std::to_string(n);
    const fs::path file = resourcesRoot() / "packaging/icons/hicolor" / size / "apps/orvel.png";
    Surface s = load(file);
    ASSERT_EQ(cairo_surface_status(s.get()), CAIRO_STATUS_SUCCESS) << file;
    EXPECT_EQ(cairo_image_surface_get_width(s.get()), n) << file;
    EXPECT_EQ(cairo_image_surface_get_height(s.get()), n) << file;
    EXPECT_EQ(pixel(s.get(), n / 2, n / 2) >> 24, 255u) << "the icon's middle must be solid";
    EXPECT_FALSE(fs::exists(twinOf(file))) << "hicolor sizes are pixel sizes; no @2x there";
  }
}

TEST(DisplayFont, IsShippedUnderTheProfilesFontName) {
  const fs::path file = resourcesRoot() / "assets/font/LuckiestGuy.otf";
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << file;
  char magic[4] = {};
  in.read(magic, 4);
  EXPECT_EQ(std::string(magic, 4), "OTTO") << "an OpenType (CFF) font";
  EXPECT_GT(fs::file_size(file), 10000u);
}

}  // namespace
