// SPDX-License-Identifier: MIT
// Photo tiles by page, with page culling and photos loaded a few per frame.
#include "screens/photo_wall.h"

#include <algorithm>
#include <cmath>

#include "app/app.h"
#include "screens/frame_record.h"
#include "screens/selection_geometry.h"

namespace screens {

using engine::display::Group;
namespace geo = screens::geometry;

namespace {
constexpr double kPhotoW = 160, kPhotoH = 120;  // the photo on a tile (width x scaleX)
constexpr double kFrameW = 227, kFrameH = 182;  // the medium frame around it (width x scaleX)
constexpr engine::core::Color kSlot{1.0f, 0.97f, 0.90f, 1};  // the paper the photo lies on
// Vertical reach of a page's tiles from the page's top (first row centre 190, last 606).
constexpr double kPageTileTop = 190 - PhotoWall::kTouchH / 2, kPageTileBottom = 606 + PhotoWall::kTouchH / 2;
constexpr double kShowMargin = geo::kPageHeight / 2, kReleaseMargin = geo::kPageHeight * 2;
}  // namespace

PhotoWall::PhotoWall(ScreenKit& kit, Group& content, TouchFn onTouch)
    : m_kit(kit),
      m_content(content.handle<Group>()),
      m_onTouch(std::move(onTouch)),
      m_thumbs(kit.app, kPhotoW * kit.scaleX, kPhotoH) {}

Group& PhotoWall::pageGroup(int page) {
  while (static_cast<int>(m_pages.size()) < page) {
    auto& g = m_kit.f.newGroup(*m_content.get());
    g.setName("galleryPage" + std::to_string(m_pages.size() + 1));
    m_pages.push_back(g.handle<Group>());
  }
  return *m_pages[static_cast<size_t>(page - 1)].get();
}

void PhotoWall::add(const std::string& src, int frameIndex, bool missing) {
  const int index = static_cast<int>(m_tiles.size()) + 1;
  PhotoTile t;
  t.src = src;
  t.key = m_nextKey++;
  auto& g = m_kit.f.newGroup(pageGroup(geo::pageOfPhoto(index)));
  // The touch area is a bare invisible rectangle: never drawn, a box test for hits.
  auto& area = m_kit.f.newRect(g, 0, 0, kTouchW, kTouchH, {0, 0, 0, 1});
  area.setAlpha(0);
  area.setHitTestable(true);
  area.addTouchListener([this, key = t.key](const engine::display::TouchEvent& e) { return m_onTouch(e, key); });
  t.slot = m_kit.f.newRoundedRect(g, 0, 0, kPhotoW * m_kit.scaleX, kPhotoH, 6, kSlot).handle();
  t.group = g.handle<Group>();
  m_tiles.push_back(std::move(t));
  PhotoTile& added = m_tiles.back();
  if (missing) showMissing(added);
  setFrame(added, frameIndex);
  place(added, index);
  m_pending = true;
}

void PhotoWall::place(PhotoTile& t, int index) {
  t.id = index;
  Group* g = t.group.get();
  if (!g) return;
  g->setName("photo" + std::to_string(index));
  const auto p = geo::photoTilePosition(index, m_kit.scaleX);
  g->setPosition(p.x, p.y);
  Group& page = pageGroup(geo::pageOfPhoto(index));
  if (g->parent() != &page) page.adopt(*g);
}

void PhotoWall::layout() {
  for (size_t i = 0; i < m_tiles.size(); ++i) place(m_tiles[i], static_cast<int>(i) + 1);
  m_pending = true;
}

void PhotoWall::remove(size_t index) {
  if (index >= m_tiles.size()) return;
  unloadPhoto(m_tiles[index]);
  if (auto* g = m_tiles[index].group.get()) g->removeSelf();
  m_thumbs.forget(m_tiles[index].src);
  m_tiles.erase(m_tiles.begin() + static_cast<std::ptrdiff_t>(index));
  m_pending = true;
}

void PhotoWall::setFrame(PhotoTile& t, int frameIndex) {
  if (auto* old = t.frame.get()) old->removeSelf();
  t.frame = {};
  t.frameIndex = frameIndex;
  Group* g = t.group.get();
  if (!g || !isFrameNumber(frameIndex)) return;
  // Stretched with the photo: the frame's window (70% x 65.5%) has to stay around it.
  auto& f = m_kit.f.newImage(*g, mediumFrameFile(frameIndex, m_kit.scaleX), 0, 0, kFrameW * m_kit.scaleX, kFrameH);
  f.setName("frame");
  t.frame = f.handle<engine::display::Image>();
}

PhotoTile* PhotoWall::byKey(std::uint64_t key) {
  for (auto& t : m_tiles)
    if (t.key == key) return &t;
  return nullptr;
}

void PhotoWall::loadPhoto(PhotoTile& t, const std::string& file) {
  Group* g = t.group.get();
  if (!g) return;
  auto img = m_kit.f.makeImage(file, kPhotoW * m_kit.scaleX, kPhotoH);
  img->setFit(engine::render::Fit::Cover);
  img->setName("photo");
  auto& ref = static_cast<engine::display::Image&>(g->insertAt(2, std::move(img)));  // over the paper, under the frame
  t.photo = ref.handle<engine::display::Image>();
  t.load = ref.image() && ref.image()->ok() ? PhotoTile::Load::Loaded : PhotoTile::Load::Failed;
  // The photo covers the paper: drawing both would be fill for nothing.
  if (auto* s = t.slot.get()) s->setVisible(t.load != PhotoTile::Load::Loaded);
  if (t.load == PhotoTile::Load::Failed) showMissing(t);
}

void PhotoWall::unloadPhoto(PhotoTile& t) {
  if (auto* p = t.photo.get()) {
    const std::string path = p->path();
    p->removeSelf();
    // Nothing else shows this thumbnail: let its pixels go.
    m_kit.f.images().invalidate(path);
  }
  t.photo = {};
  if (t.load == PhotoTile::Load::Loaded) t.load = PhotoTile::Load::Waiting;
  if (auto* s = t.slot.get()) s->setVisible(true);
}

void PhotoWall::showMissing(PhotoTile& t) {
  t.load = PhotoTile::Load::Failed;
  Group* g = t.group.get();
  if (!g || t.missingCard) return;
  // On the tile's paper, under the frame: the same little card the viewer shows large.
  auto card = m_kit.f.makeImage(m_kit.app._gbl.imgDir + "gallery/photo_missing.png", kPhotoW * m_kit.scaleX, kPhotoH);
  card->setFit(engine::render::Fit::Contain);
  card->setName("photomissing");
  const size_t above = t.slot ? static_cast<size_t>(g->indexOf(*t.slot.get()) + 1) : g->numChildren();
  t.missingCard = g->insertAt(above, std::move(card)).handle();
}

bool PhotoWall::fill(int page, int& cachedBudget, bool& madeOne) {
  const size_t first = static_cast<size_t>(page - 1) * geo::kPhotosPerPage;
  const size_t last = std::min(m_tiles.size(), first + geo::kPhotosPerPage);
  for (size_t i = first; i < last; ++i) {
    PhotoTile& t = m_tiles[i];
    if (t.load != PhotoTile::Load::Waiting) continue;
    if (cachedBudget <= 0 || madeOne) return false;
    std::string file = m_thumbs.cached(t.src);
    if (file.empty()) {
      // A thumbnail is made off the event thread, one at a time, started only in a frame
      // that loaded nothing else; the tile shows it as soon as it is written.
      if (cachedBudget < kCachedLoadsPerFrame || m_thumbs.making()) return false;
      madeOne = true;
      t.load = PhotoTile::Load::Making;
      m_thumbs.make(t.src, [this, key = t.key](const std::string& thumb) {
        m_pending = true;
        PhotoTile* tile = byKey(key);
        if (!tile || tile->load != PhotoTile::Load::Making) return;
        tile->load = PhotoTile::Load::Waiting;
        // A photo that cannot be read gets the "photo not found" card, and can be deleted.
        if (thumb.empty()) showMissing(*tile);
        else loadPhoto(*tile, thumb);
      });
      return false;
    }
    --cachedBudget;
    loadPhoto(t, file);
  }
  return true;
}

void PhotoWall::step(double contentY) {
  if (contentY == m_lastY && !m_pending) return;
  m_lastY = contentY;
  const double top = -contentY, bottom = top + 768;
  const int pages = geo::pageCount(m_tiles.size());
  // Gap in points between a page's tiles and the view (0 when they reach into it).
  auto gap = [&](int p) {
    const double a = geo::kPageHeight * (p - 1) + kPageTileTop, b = geo::kPageHeight * (p - 1) + kPageTileBottom;
    return a > bottom ? a - bottom : (b < top ? top - b : 0.0);
  };
  std::vector<std::pair<double, int>> near;
  for (int p = 1; p <= pages; ++p) {
    const double d = gap(p);
    // Drawn and filled from half a page away, so a page is ready before it scrolls in;
    // photos go back only two pages away, so a little back and forth reloads nothing.
    const bool shown = d < kShowMargin;
    if (auto* g = m_pages.size() >= static_cast<size_t>(p) ? m_pages[static_cast<size_t>(p - 1)].get() : nullptr)
      g->setVisible(shown);
    if (shown) near.emplace_back(d, p);
    if (d > kReleaseMargin) {
      const size_t first = static_cast<size_t>(p - 1) * geo::kPhotosPerPage;
      for (size_t i = first; i < std::min(m_tiles.size(), first + geo::kPhotosPerPage); ++i)
        if (m_tiles[i].photo) unloadPhoto(m_tiles[i]);
    }
  }
  for (size_t i = static_cast<size_t>(pages); i < m_pages.size(); ++i)  // emptied by deletions
    if (auto* g = m_pages[i].get()) g->setVisible(false);
  std::stable_sort(near.begin(), near.end());
  int budget = kCachedLoadsPerFrame;
  bool made = false;
  m_pending = false;
  for (const auto& [d, p] : near) {
    if (!fill(p, budget, made)) {
      m_pending = true;
      break;
    }
  }
}

int PhotoWall::loadedCount() const {
  return static_cast<int>(std::count_if(m_tiles.begin(), m_tiles.end(),
                                        [](const PhotoTile& t) { return t.load == PhotoTile::Load::Loaded; }));
}

std::vector<int> PhotoWall::shownPages() const {
  std::vector<int> out;
  for (size_t i = 0; i < m_pages.size(); ++i)
    if (auto* g = m_pages[i].get(); g && g->isVisible()) out.push_back(static_cast<int>(i) + 1);
  return out;
}

}  // namespace screens
