// SPDX-License-Identifier: MIT
#include "tests/screens/screens_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/store/image_file.h"

namespace screens_test {

using engine::scene::Effect;

ScreensFixture::ScreensFixture(Options o) {
  testing_support::AppFixtureOptions fo;
  fo.width = o.width;
  fo.compose = [this, o](app::App& a) {
    screens::MenuOptions mo;
    if (!o.unavailable.empty())
      mo.levelAvailable = [bad = o.unavailable](int id) { return std::ranges::find(bad, id) == bad.end(); };
    screens::registerMenus(a, mo);
    auto& sm = a.engine().scenes();
    // The start page only has to exist; the tests open the screens themselves.
    sm.registerScene(app::scenes::kAd, [] { return std::make_unique<ProbeScene>(std::make_shared<ProbeScene::Log>()); });
    sm.registerScene(app::scenes::kGame, [this] { return std::make_unique<ProbeScene>(game); });
    if (!o.realViewer)
      sm.registerScene(app::scenes::kScreenshot, [this] { return std::make_unique<ProbeScene>(viewer); });
    sm.registerScene(app::scenes::kMoreApp, [this] { return std::make_unique<ProbeScene>(parents); });
  };
  m_f = std::make_unique<testing_support::AppFixture>(fo);
  m_f->start();
}

void ScreensFixture::open(const std::string& scene, engine::scene::Params params) {
  app().engine().scenes().gotoScene(scene, {Effect::None, 0, std::move(params)});
  m_f->frames(2);
  m_f->wait(150);  // the strip's first slide (100 ms) is over
}

std::string ScreensFixture::current() { return app().engine().scenes().currentName(); }

screens::GameOptionsScene* ScreensFixture::levels() {
  return dynamic_cast<screens::GameOptionsScene*>(app().engine().scenes().current());
}

screens::GameOptionsUI& ScreensFixture::ui() {
  auto* s = levels();
  EXPECT_NE(s, nullptr);
  return *s->ui();
}

void ScreensFixture::addPhotos(int count, int frame) {
  engine::core::ImageData img;
  img.width = 8;
  img.height = 6;
  img.rgba.assign(static_cast<size_t>(img.width * img.height * 4), 200);
  for (int i = 1; i <= count; ++i) {
    const std::string name = "Tangram_" + std::to_string(i) + ".png";
    ASSERT_TRUE(engine::store::saveImage(app().document(name), img, engine::store::ImageFormat::Png));
    app().db().gallery.push_back({name, frame});
  }
}

engine::core::Vec2 ScreensFixture::centreOf(const std::string& name) {
  auto* n = m_f->find(name);
  EXPECT_NE(n, nullptr) << name;
  return n ? n->contentBounds().center() : engine::core::Vec2{};
}

void ScreensFixture::tapPhoto(int id, int taps) {
  // The tile's centre is its touch area's centre (the frame may reach further).
  auto* tile = m_f->find("photo" + std::to_string(id));
  ASSERT_NE(tile, nullptr);
  const auto c = tile->localToContent({0, 0});
  for (int i = 0; i < taps; ++i) {
    m_f->down(c.x, c.y);
    m_f->wait(20);
    m_f->up(c.x, c.y);
    m_f->wait(20);
  }
}

}  // namespace screens_test
