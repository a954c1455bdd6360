// SPDX-License-Identifier: MIT
#include "editors/outline_gallery.h"

#include <algorithm>

#include "app/app.h"
#include "app/audio_list.h"
#include "app/orvel_data.h"
#include "editors/editor_kit.h"
#include "engine/store/files.h"
#include "play/editor_host.h"

namespace editors {

using namespace engine::display;
using engine::scene::Effect;
using engine::scene::Phase;

namespace {
// Shows the outline pictures as a sideways pager and hands the chosen one to the editor
// underneath. Building the view and making it respond are separate steps: listeners go on once the
// overlay has arrived and come off before it leaves, so taps during a slide do nothing. A choice
// just stores two paths and starts the slide out; the host hears of it after that, with empty
// paths when the gallery was cancelled. Once m_closing is set, further picks and cancels are
// ignored.
constexpr int kPerPage = 16;
constexpr double kTile = 116;
constexpr double kViewW = 572, kViewH = 556, kViewX = 512, kViewY = 364;
// Resting positions of pages 1 to 5, within a few points of the 578 point page pitch used for the
// tiles.
constexpr double kPageX[5] = {0, -579, -1159, -1733, -2311};
// Comes to 739: 22 points below the bottom edge of the panel, which is 666 tall and centred at
// 384.
constexpr double kDotsY = 384 + 666 / 2.0 + 22;

// Files count from 1. For "generic" and k = 3, src is "generic/actual/3.png", while thumb carries
// the full root because the gallery loads it itself.
void addSet(std::vector<GalleryTile>& out, const std::string& set, int count) {
  for (int k = 1; k <= count; ++k) {
    GalleryTile t;
    const std::string n = std::to_string(k) + ".png";
    t.src = set + "/actual/" + n;
    t.msrc = set + "/mask/" + n;
    t.thumb = kOutlineRoot + set + "/thumb/" + n;
    t.imgid = set + " - " + n;
    out.push_back(std::move(t));
  }
}
}  // namespace

std::vector<GalleryTile> galleryTiles(bool seasonal) {
  std::vector<GalleryTile> out;
  if (seasonal) addSet(out, "christmas", 16);
  addSet(out, "generic", 64);
  for (size_t i = 0; i < out.size(); ++i) {
    // Fills a page row by row, four across. Tile 21 gets page 1, row 1, column 1 (all from 0), so
    // x = 2 + 144.5 + 578 = 724.5 and y = 145.5.
    const int k = static_cast<int>(i), page = k / kPerPage, row = (k % kPerPage) / 4, col = k % 4;
    out[i].page = page + 1;
    out[i].x = 2 + 144.5 * col + 578 * page;
    out[i].y = 2 + 143.5 * row;
  }
  return out;
}

// Must agree with galleryTiles: 80 or 64 tiles at 16 a page. The dots and the scroll width are
// built from this number.
int galleryPageCount(bool seasonal) { return seasonal ? 5 : 4; }

double pageContentX(int page) { return kPageX[std::clamp(page, 1, 5) - 1]; }

// The first boundary lies past the midpoint of pages 1 and 2 (-289.5), so letting go at -300 falls
// back to page 1. The result can be 5 even when the gallery has four pages; onScroll caps it.
std::optional<int> snapPage(double x) {
  if (x > -318) return 1;
  if (x < -318 && x > -871) return 2;
  if (x < -871 && x > -1442) return 3;
  if (x < -1442 && x > -2024) return 4;
  if (x < -2024) return 5;
  return std::nullopt;
}

void OutlineGallery::create(const engine::scene::Params& params) {
  m_return = params.getString("page", "accessedit");
  m_actual.reset();
  m_mask.reset();
  m_page = 1;
  m_moved = m_closing = false;
  m_tapSound = m_app.audio().loadSound(m_app.resource(m_app._gbl.audioDir + "sfx_shorttap_low.mp3"));
  // Read now: a download that ends while the gallery is open counts at the next opening.
  const bool seasonal = app::seasonalOutlines(m_app._gbl.orveldata);
  m_tiles = galleryTiles(seasonal);
  auto& f = m_app.engine().display();
  Group& v = view();
  blocker(m_app, v, {0, 0, 0, 0.8f}).setName("bg");
  f.newImage(v, m_app._gbl.imgDir + "outlinepanel/panel.png", 512, 384, 637, 666).setName("panel");
  engine::ui::ScrollViewOptions o;
  o.left = kViewX - kViewW / 2;
  o.top = kViewY - kViewH / 2;
  o.width = kViewW;
  o.height = kViewH;
  o.verticalScroll = false;
  // The last page has no gap after it: four pages give 2306, so the 572 wide window stops at
  // -1734, three whole pages along.
  o.scrollWidth = 578.0 * galleryPageCount(seasonal) - 6;
  o.listener = [this](const engine::ui::ScrollEvent& e) { onScroll(e); };
  auto& scroll = v.add<engine::ui::ScrollView>(engine::ui::uiContextOf(m_app.engine()), o);
  scroll.setName("scroller");
  m_scroll = scroll.handle<engine::ui::ScrollView>();
  m_tileNodes.clear();
  for (const GalleryTile& t : m_tiles) {
    auto& tile = f.newGroup(scroll.content());
    tile.setPosition(t.x + kTile / 2, t.y + kTile / 2);
    tile.setName("tile");
    auto& sq = f.newRect(tile, 0, 0, kTile, kTile, {1, 1, 1, 1});
    sq.setStrokeColor({0.23f, 0.18f, 0.35f, 1});
    sq.setStrokeWidth(4);
    // A picture missing from the resources leaves an empty white tile that does nothing.
    const bool present = engine::store::fileExists(m_app.resource(t.thumb));
    if (present) f.newImage(tile, t.thumb, 0, 0, kTile - 8, kTile - 8);
    // The empty handle keeps this list in step with m_tiles; show passes the same index on to
    // choose.
    m_tileNodes.push_back(present ? tile.handle() : NodeHandle{});
  }
  const int pages = galleryPageCount(seasonal);
  auto& bottom = f.newGroup(v);
  bottom.setName("bottomGroup");
  m_dots.clear();
  const double step = 40 * m_app._gbl.scaleX;
  for (int p = 1; p <= pages; ++p) {
    auto& g = f.newGroup(bottom);
    g.setName("rect" + std::to_string(p));
    // Centres the row on 512 for odd and even counts: with four pages the offsets are -1.5, -0.5,
    // 0.5 and 1.5 steps.
    g.setPosition(512 + (p - (pages + 1) / 2.0) * step, kDotsY);
    f.newRect(g, 0, 0, 30, 30, {0, 0, 0, 1}).setName("Rect_down");
    auto& up = f.newRect(g, 0, 0, 26, 26, {1, 1, 1, 1});
    up.setName("Rect_up");
    m_dots.push_back({g.handle<Group>(), up.handle<Rect>()});
  }
  // Hiding the white square lets the black one beneath show, which marks the current page.
  m_dots.front().up->setVisible(false);
  const auto c = cancelButtonAt(m_app);
  m_cancel = artButton(m_app, v, "other/closebtn.png", "cancel", c.x, c.y, 81, 72).handle<engine::ui::ImageButton>();
}

void OutlineGallery::show(Phase phase, const engine::scene::Params&) {
  if (phase != Phase::Did) return;
  for (size_t i = 0; i < m_tileNodes.size(); ++i)
    if (Node* n = m_tileNodes[i].get())
      m_listeners.emplace_back(n->handle(), n->addTapListener([this, i](const TapEvent&) {
        choose(i);
        return true;
      }));
  for (size_t p = 0; p < m_dots.size(); ++p)
    if (Group* g = m_dots[p].group.get())
      m_listeners.emplace_back(g->handle(), g->addTapListener([this, p](const TapEvent&) {
        if (auto* list = m_app._gbl.audiolist) list->play(10 + static_cast<int>(p) + 1);
        showPage(static_cast<int>(p) + 1, 500);
        return true;
      }));
  if (auto* b = m_cancel.get()) {
    b->setOnPress([this](const engine::ui::ButtonEvent&) { blink(m_app); });
    b->setOnRelease([this](const engine::ui::ButtonEvent&) {
      if (m_closing) return;
      // Set before the delay starts, so a tile tapped while the timer runs can no longer be
      // chosen.
      m_closing = true;
      auto& timers = m_app.engine().timers();
      m_closeTimer = timers.performWithDelay(m_app.orvel().pagedelay, [this](const engine::anim::TimerEvent&) {
        manager().hideOverlay(Effect::SlideDown, 200);
      }, 1, guard());
      m_app._gbl.timerStash.set("delaypage", m_closeTimer);
    });
  }
  m_app.analytics().postScene("Outline - Gallery");
}

void OutlineGallery::showPage(int p, double ms) {
  p = std::clamp(p, 1, pageCount());
  // The old dot is restored before the new one is marked, so asking for the page already shown
  // still leaves its dot marked.
  if (auto* old = m_dots[static_cast<size_t>(m_page - 1)].up.get()) old->setVisible(true);
  if (auto* s = m_scroll.get()) s->scrollToPosition(pageContentX(p), 0, ms);
  m_page = p;
  if (auto* now = m_dots[static_cast<size_t>(p - 1)].up.get()) now->setVisible(false);
}

void OutlineGallery::onScroll(const engine::ui::ScrollEvent& e) {
  // Remembers that a real drag took place; a touch that ends without one does not snap.
  if (e.phase == engine::ui::ScrollPhase::Moved && !e.limitReached) m_moved = true;
  if (e.phase != engine::ui::ScrollPhase::Ended || !m_moved || e.limitReached) return;
  if (auto p = snapPage(e.position.x)) showPage(std::min(*p, pageCount()), 500);
  m_moved = false;
}

void OutlineGallery::choose(size_t i) {
  if (m_closing || i >= m_tiles.size()) return;
  m_closing = true;
  m_app.audio().stop(8);
  m_app.audio().play(m_tapSound, {8});
  m_actual = m_tiles[i].src;
  m_mask = m_tiles[i].msrc;
  m_app.analytics().postEvent("Outline", m_tiles[i].imgid, "Clicked");
  manager().hideOverlay(Effect::SlideDown, 200);
}

void OutlineGallery::hide(Phase phase) {
  if (phase == Phase::Will) {
    for (auto& [node, id] : m_listeners)
      if (Node* n = node.get()) n->removeListener(id);
    m_listeners.clear();
    if (auto* b = m_cancel.get()) {
      b->setOnPress(nullptr);
      b->setOnRelease(nullptr);
    }
    return;
  }
  if (auto* host = editorHost(*this)) host->outlineOverlayEnd(m_actual, m_mask, m_return);
}

void OutlineGallery::destroy() {
  // choose starts this sound just before the overlay slides out, so it may still be playing and is
  // stopped before its release.
  m_app.audio().stop(8);
  m_app.audio().release(m_tapSound);
  m_tileNodes.clear();
  m_dots.clear();
}

}  // namespace editors
