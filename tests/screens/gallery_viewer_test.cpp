// SPDX-License-Identifier: MIT
// The gallery viewer over the level selection: frames and their record, the album save on
// closing, the share panel and the frame strip, sharing, and photos that cannot be shown.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/runtime/script.h"
#include "engine/store/files.h"
#include "engine/store/image_file.h"
#include "screens/gallery_viewer.h"
#include "screens/gallery_viewer_ui.h"
#include "tests/screens/screens_fixture.h"

namespace {

namespace fs = std::filesystem;
using screens::GalleryViewer;
using screens::GalleryViewerUi;
using screens_test::ScreensFixture;

using screens_test::kLevels;
constexpr const char* kViewer = "assets.shared.pages.screenshot";

// A picture like a photo of the game: sky, sun and a green hill, w x h pixels.
void writePhoto(const fs::path& file, int w, int h) {
  engine::core::ImageData img;
  img.width = w;
  img.height = h;
  img.rgba.resize(static_cast<size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &img.rgba[(static_cast<size_t>(y) * w + x) * 4];
      const bool hill = y > h * 0.7 + 30 * std::sin(x * 0.01);
      const bool sun = std::hypot(x - w * 0.75, y - h * 0.25) < h * 0.1;
      p[0] = hill ? 110 : sun ? 255 : static_cast<std::uint8_t>(120 + 100 * y / h);
      p[1] = hill ? 200 : sun ? 210 : static_cast<std::uint8_t>(190 + 50 * y / h);
      p[2] = hill ? 80 : sun ? 60 : 250;
      p[3] = 255;
    }
  ASSERT_TRUE(engine::store::saveImage(file, img, engine::store::ImageFormat::Png));
}

// An album that keeps a copy of every picture it is given, to be looked at afterwards.
class KeptAlbum final : public engine::platform::PhotoAlbum {
 public:
  explicit KeptAlbum(fs::path dir) : m_dir(std::move(dir)) { fs::create_directories(m_dir); }
  bool save(const fs::path& file) override {
    const fs::path copy = m_dir / (std::to_string(m_saved.size() + 1) + "_" + file.filename().string());
    if (!engine::store::copyFile(file, copy, nullptr, engine::store::CopyMode::NoReplace)) return false;
    m_saved.push_back(copy);
    return true;
  }
  [[nodiscard]] std::vector<fs::path> list() const override { return m_saved; }

 private:
  fs::path m_dir;
  std::vector<fs::path> m_saved;
};

class Viewer {
 public:
  explicit Viewer(int width = 1024) : s(screens_test::Options{width, {}, true}) {
    auto kept = std::make_unique<KeptAlbum>(s.f().tempDir() / "album");
    album = kept.get();
    app::AppServices services;
    services.album = std::move(kept);
    s.app().replaceServices(std::move(services));
  }

  /// Writes the photo files named in `files` and lists `entries` in the gallery.
  void gallery(const std::vector<app::GalleryEntry>& entries, const std::vector<std::string>& files) {
    for (const auto& f : files) writePhoto(s.app().document(f), 1024, 768);
    s.app().db().gallery = entries;
  }
  void openGallery() {
    s.open(kLevels, {{"slideview", 1.0}});
    s.f().wait(200);
  }
  /// Opens the viewer over the level selection as a photo tap does.
  void open(const std::string& src, double frame) {
    engine::scene::Params p;
    p.set("src", src).set("id", 1.0).set("frame", frame);
    s.app().engine().scenes().showOverlay(kViewer, {true, engine::scene::Effect::SlideUp, 300, std::move(p)});
    s.f().wait(400);
  }
  GalleryViewer* viewer() { return dynamic_cast<GalleryViewer*>(s.app().engine().scenes().overlay()); }
  GalleryViewerUi& ui() { return *viewer()->ui(); }
  void tapOn(const std::string& name) {
    s.f().tapOn(name);
    s.f().frames();
  }
  /// Brings the strip up if needed, scrolls thumbnail `n` into the middle and taps it.
  void chooseFrame(int n) {
    if (!viewer()->stripShown()) {
      tapOn("frame_btn");
      s.f().wait(350);
    }
    auto* sv = ui().frameScroll.get();
    const double x = ui().frameImagesTable[static_cast<size_t>(n - 1)]->x();
    sv->scrollToPosition(std::min(0.0, sv->viewWidth() / 2 - x), 0, 0);
    s.f().frames();
    tapOn("frame" + std::to_string(n));
  }
  void close() {
    tapOn("homebtn");
    s.f().wait(700);  // the page delay and the slide down
  }
  int logged(const std::string& line) { return s.f().log.count(line); }

  ScreensFixture s;
  KeptAlbum* album = nullptr;
};

// Mean brightness of a picture over a few points of its left border band (0..1).
double borderBrightness(app::App& a, const fs::path& file) {
  auto img = a.engine().display().images().get(file.string());
  auto raster = img->raster();
  double sum = 0;
  int n = 0;
  for (double y = 0.2; y <= 0.8; y += 0.05, ++n) sum += raster->luminanceAt(raster->width() * 0.06, raster->height() * y);
  return sum / n;
}

}  // namespace

TEST(GalleryViewer, ChosenFrameGoesIntoTheFirstEntryAndTheFramedPhotoToTheAlbumOnClose) {
  Viewer v;
  // The photo is listed twice: the first entry is the one that changes.
  v.gallery({{"Tangram_1.png", 0}, {"Tangram_2.png", 5}, {"Tangram_1.png", 3}}, {"Tangram_1.png", "Tangram_2.png"});
  v.openGallery();
  v.s.tapPhoto(1);
  v.s.f().wait(600);
  ASSERT_NE(v.viewer(), nullptr);
  EXPECT_EQ(v.ui().src(), "Tangram_1.png");
  EXPECT_FALSE(v.ui().obj) << "frame 0 opens unframed";
  EXPECT_FALSE(v.viewer()->framed());

  v.chooseFrame(3);
  v.chooseFrame(9);
  const auto& gallery = v.s.app().db().gallery;
  EXPECT_EQ(gallery[0].frame, 9);
  EXPECT_EQ(gallery[1].frame, 5);
  EXPECT_EQ(gallery[2].frame, 3);
  ASSERT_TRUE(v.ui().obj);
  EXPECT_EQ(v.ui().obj->path().find("frame/large/9.png") != std::string::npos, true) << v.ui().obj->path();
  EXPECT_EQ(v.ui().framegrp->numChildren(), 1u) << "the old frame came off";
  // The strip shows which frame is on.
  ASSERT_TRUE(v.ui().frameSelected->isVisible());
  EXPECT_EQ(v.ui().frameSelected->x(), v.ui().frameImagesTable[8]->x());
  EXPECT_TRUE(v.viewer()->framed());
  EXPECT_EQ(v.logged("Analytics event: Gallery | Frame 3 | click"), 1);
  EXPECT_EQ(v.logged("Analytics event: Gallery | Frame 9 | click"), 1);
  // The choice reached the save file at once.
  std::ifstream saved(v.s.f().documents() / "Vozavovu.json");
  const auto record = nlohmann::json::parse(saved);
  EXPECT_EQ(record["db"]["gallery"][0][1], 9);
  EXPECT_TRUE(v.album->list().empty()) << "nothing reaches the album before closing";

  v.close();
  EXPECT_EQ(v.s.app().engine().scenes().overlayName(), "");
  ASSERT_EQ(v.album->list().size(), 1u);
  const fs::path framed = v.album->list()[0];
  EXPECT_NE(framed.filename().string().find("Tangram_1_framed.png"), std::string::npos);
  // The whole frame was captured (907 x 728 on this 4:3 screen), and it is frame 9 (a cream
  // border) rather than frame 3 (a green one).
  auto picture = v.s.app().engine().display().images().get(framed.string());
  EXPECT_EQ(picture->pixelWidth(), 907);
  EXPECT_EQ(picture->pixelHeight(), 728);
  EXPECT_GT(borderBrightness(v.s.app(), framed), 0.8);
  // The level selection shows the new frame on the photo's tile at once.
  auto& tile = v.s.ui().gallery().screenshots()[0];
  EXPECT_EQ(tile.frameIndex, 9);
  ASSERT_TRUE(tile.frame);
  EXPECT_NE(tile.frame->path().find("frame/medium/9.png"), std::string::npos);
}

TEST(GalleryViewer, AVisitWithoutAFrameChangesNothingAndSavesNoPicture) {
  Viewer v;
  v.gallery({{"Tangram_1.png", 6}}, {"Tangram_1.png"});
  v.openGallery();
  v.open("Tangram_1.png", 6);
  ASSERT_TRUE(v.ui().obj);
  EXPECT_NE(v.ui().obj->path().find("frame/large/6.png"), std::string::npos);
  v.tapOn("frame_btn");  // looking at the frames is not choosing one
  v.s.f().wait(350);
  v.close();
  EXPECT_TRUE(v.album->list().empty());
  EXPECT_EQ(v.s.app().db().gallery[0].frame, 6);
  EXPECT_EQ(v.s.app().engine().scenes().overlayName(), "");
}

TEST(GalleryViewer, FrameNumbersOutsideOneToTwentyShowNoFrameAndStayInTheRecord) {
  for (const int frame : {-1, 21, 1000, 20}) {
    Viewer v;
    v.gallery({{"Tangram_1.png", frame}}, {"Tangram_1.png"});
    v.openGallery();
    v.open("Tangram_1.png", frame);
    EXPECT_EQ(static_cast<bool>(v.ui().obj), frame == 20) << frame;
    EXPECT_EQ(v.ui().frame(), frame == 20 ? 20 : 0) << frame;
    v.close();
    EXPECT_EQ(v.s.app().db().gallery[0].frame, frame) << frame;
    auto& tile = v.s.ui().gallery().screenshots()[0];
    EXPECT_EQ(static_cast<bool>(tile.frame), frame == 20) << frame;
  }
}

TEST(GalleryViewer, APhotoThatCannotBeShownGetsTheCardAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> write;
  };
  const Case cases[] = {
      {"missing", [](const fs::path&) {}},
      {"not a picture", [](const fs::path& f) { std::ofstream(f) << "hello, this is not a photo"; }},
      {"cut short",
       [](const fs::path& f) {
         writePhoto(f, 64, 48);
         fs::resize_file(f, 60);
       }},
      {"claims to be huge",
       [](const fs::path& f) {
         writePhoto(f, 64, 48);
         std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
         io.seekp(16);
         const char huge[8] = {0, 1, 0, 0, 0, 1, 0, 0};  // 65536 x 65536
         io.write(huge, 8);
       }},
  };
  for (const Case& c : cases) {
    Viewer v;
    v.gallery({{"Tangram_1.png", 4}}, {});
    c.write(v.s.app().document("Tangram_1.png"));
    v.openGallery();
    v.open("Tangram_1.png", 4);
    ASSERT_NE(v.viewer(), nullptr) << c.what;
    if (std::string(c.what) == "claims to be huge") {  // refused by the guarded loader before decoding, once
      EXPECT_EQ(v.logged("Image could not be loaded: " + v.s.app().document("Tangram_1.png").string() +
                         " (the picture is larger than 8192 pixels on a side)"),
                1);
    }
    EXPECT_TRUE(v.ui().src().empty()) << c.what;
    EXPECT_FALSE(v.ui().photo) << c.what;
    EXPECT_NE(v.s.f().find("photomissing"), nullptr) << c.what;
    EXPECT_EQ(v.s.f().find("photomissingtext") ? static_cast<engine::display::Text*>(v.s.f().find("photomissingtext"))->text()
                                               : "",
              "Photo not found")
        << c.what;
    EXPECT_FALSE(v.ui().obj) << c.what;
    // Nothing to frame or share: the buttons are away, a tap where they were does nothing.
    EXPECT_EQ(v.s.f().find("frame_btn"), nullptr) << c.what;
    EXPECT_EQ(v.s.f().find("share_btn"), nullptr) << c.what;
    v.s.f().tap(990, 720);
    v.s.f().wait(350);
    EXPECT_FALSE(v.viewer()->stripShown()) << c.what;
    v.close();
    EXPECT_EQ(v.s.app().engine().scenes().overlayName(), "") << c.what;
    EXPECT_TRUE(v.album->list().empty()) << c.what;
    ASSERT_EQ(v.s.app().db().gallery.size(), 1u) << c.what;
    EXPECT_EQ(v.s.app().db().gallery[0].frame, 4) << c.what;
  }
}

TEST(GalleryViewer, APhotoWithoutAnEntryCanBeFramedButNoEntryIsWritten) {
  Viewer v;
  v.gallery({{"Tangram_2.png", 1}}, {"Tangram_1.png", "Tangram_2.png"});
  v.openGallery();
  v.open("Tangram_1.png", 0);
  v.chooseFrame(2);
  EXPECT_EQ(v.ui().frame(), 2);
  ASSERT_EQ(v.s.app().db().gallery.size(), 1u);
  EXPECT_EQ(v.s.app().db().gallery[0].file, "Tangram_2.png");
  EXPECT_EQ(v.s.app().db().gallery[0].frame, 1);
  v.close();
  EXPECT_EQ(v.album->list().size(), 1u);
}

TEST(GalleryViewer, ASecondTapWhileThePanelOrTheStripMovesDoesNothing) {
  Viewer v(1366);
  v.gallery({{"Tangram_1.png", 0}}, {"Tangram_1.png"});
  v.openGallery();
  v.open("Tangram_1.png", 0);
  auto* panel = v.ui().sharepanel.get();
  const double sx = v.s.app()._gbl.scaleX;
  ASSERT_GT(sx, 1.3);
  EXPECT_EQ(panel->yScale(), GalleryViewerUi::kSharePanelClosed);
  EXPECT_EQ(v.s.f().find("fb"), nullptr) << "the closed panel is out of sight";

  v.tapOn("share_btn");
  v.s.f().wait(120);
  v.tapOn("share_btn");  // still growing
  v.s.f().wait(250);
  EXPECT_DOUBLE_EQ(panel->yScale(), sx);
  EXPECT_DOUBLE_EQ(panel->xScale(), sx);
  EXPECT_TRUE(v.viewer()->sharePanelOpen());
  v.tapOn("share_btn");
  v.s.f().wait(120);
  v.tapOn("share_btn");  // still shrinking
  v.s.f().wait(250);
  EXPECT_DOUBLE_EQ(panel->yScale(), GalleryViewerUi::kSharePanelClosed);
  EXPECT_FALSE(panel->isVisible());

  auto* strip = v.ui().framepanel.get();
  v.tapOn("frame_btn");
  v.s.f().wait(120);
  v.tapOn("frame_btn");  // still rising
  v.s.f().wait(250);
  EXPECT_DOUBLE_EQ(strip->y(), GalleryViewerUi::y1 - 384);
  EXPECT_TRUE(v.viewer()->stripShown());
  // The buttons rose above the strip, out of its way.
  EXPECT_LT(v.ui().frame_btn->contentBounds().yMax, GalleryViewerUi::y1 - GalleryViewerUi::kStripHeight / 2);
  v.tapOn("frame_btn");
  v.s.f().wait(120);
  v.tapOn("frame_btn");  // still going down
  v.s.f().wait(250);
  EXPECT_DOUBLE_EQ(strip->y(), GalleryViewerUi::y2 - 384);

  // A tap on the photo (no control there) puts the strip away; on the strip it does not.
  v.tapOn("frame_btn");
  v.s.f().wait(350);
  v.s.f().tap(v.s.app().engine().stage().visible().xMin + 10, 705);  // the strip's wooden end
  v.s.f().wait(350);
  EXPECT_TRUE(v.viewer()->stripShown());
  v.s.f().tap(512, 384);
  v.s.f().wait(350);
  EXPECT_DOUBLE_EQ(strip->y(), GalleryViewerUi::y2 - 384);
}

TEST(GalleryViewer, SharingSendsOnePictureOfTheFramedPhoto) {
  Viewer v;
  v.s.f().share->setAvailable("facebook", true);
  v.gallery({{"Tangram_1.png", 0}}, {"Tangram_1.png"});
  v.openGallery();
  v.open("Tangram_1.png", 0);
  v.chooseFrame(5);
  v.tapOn("frame_btn");
  v.tapOn("share_btn");
  v.s.f().wait(350);
  // Two taps within 250 ms: one share.
  v.tapOn("fb");
  v.s.f().wait(60);
  v.tapOn("fb");
  EXPECT_TRUE(v.s.f().share->shared().empty()) << "the share waits 250 ms";
  v.s.f().wait(300);
  ASSERT_EQ(v.s.f().share->shared().size(), 1u);
  EXPECT_EQ(v.logged("Analytics event: Gallery | FB Share | click"), 2);
  const fs::path picture = v.s.f().share->shared()[0].file;
  EXPECT_EQ(picture, v.s.app().temp("TangramSS.jpg"));
  std::ifstream in(picture, std::ios::binary);
  unsigned char magic[3] = {};
  in.read(reinterpret_cast<char*>(magic), 3);
  EXPECT_EQ(magic[0], 0xFF);
  EXPECT_EQ(magic[1], 0xD8);
  auto img = v.s.app().engine().display().images().get(picture.string());
  EXPECT_EQ(img->pixelWidth(), 907) << "the frame is in the picture";

  v.tapOn("email");
  v.s.f().wait(300);
  ASSERT_EQ(v.s.f().mail->composed().size(), 1u);
  ASSERT_EQ(v.s.f().mail->composed()[0].attachments.size(), 1u);
  EXPECT_EQ(v.s.f().mail->composed()[0].attachments[0].filename(), "TangramSS.jpg");
  EXPECT_EQ(v.logged("Analytics event: Gallery | Email Share | click"), 1);
}

TEST(GalleryViewer, ScriptFromTheGalleryPanelThroughTwoFramesAndBack) {
  Viewer v;
  v.gallery({{"Tangram_1.png", 0}}, {"Tangram_1.png"});
  v.openGallery();
  const fs::path dir = v.s.f().tempDir();
  std::istringstream script("tapon photo1\n"
                            "wait 600\n"
                            "expect-scene assets.shared.pages.screenshot\n"
                            "tapon frame_btn\n"
                            "wait 400\n"
                            "tapon frame3\n"
                            "drag 900 705 300 705 1000\n"  // the strip slides to the later frames
                            "wait 3000\n"  // until it has coasted to a stop
                            "tapon frame9\n"
                            "dump " + (dir / "viewer.json").string() + "\n"
                            "tapon homebtn\n"
                            "wait 800\n"
                            "expect-scene assets.shared.pages.gameoptions\n"
                            "dump " + (dir / "after.json").string() + "\n");
  std::string error;
  const auto commands = engine::runtime::parseScript(script, &error);
  ASSERT_TRUE(commands) << error;
  engine::runtime::ScriptRunner runner(v.s.app().engine());
  const auto result = runner.run(*commands);
  ASSERT_TRUE(result.ok) << result.reason;

  const auto viewer = nlohmann::json::parse(std::ifstream(dir / "viewer.json"));
  EXPECT_EQ(viewer["overlay"], kViewer);
  EXPECT_EQ(viewer["fields"]["frame"], 9);
  EXPECT_EQ(viewer["fields"]["framed"], true);
  const auto after = nlohmann::json::parse(std::ifstream(dir / "after.json"));
  EXPECT_EQ(after["overlay"], "");
  std::vector<std::string> frames;
  for (const auto& o : after["objects"])
    if (o["name"] == "frame") frames.push_back(o["image"]);
  ASSERT_EQ(frames.size(), 1u) << "one tile, one frame";
  EXPECT_NE(frames[0].find("assets/shared/frame/medium/9.png"), std::string::npos) << frames[0];
  EXPECT_EQ(v.s.app().db().gallery[0].frame, 9);
  EXPECT_EQ(v.album->list().size(), 1u);
}
