// SPDX-License-Identifier: MIT
// The level selection scene: level choice, photo taps, deletion through the delete panel.
#include "screens/gameoptions_scene.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "app/app.h"
#include "engine/store/files.h"
#include "promo/ad_schedule.h"
#include "screens/gameoptions_ui.h"
#include "screens/screen_kit.h"
#include "screens/selection_geometry.h"

namespace screens {

using engine::scene::Effect;
using engine::scene::Phase;

namespace {
// Runs the level selection screen: choosing a level, opening a saved photo and deleting one.
// create builds the layout and wires its events, show turns input on and hooks into the app's
// shared delete panel, and hide undoes both and cancels the pending work. Touches on photos are
// counted over a short window: one opens the viewer, two ask about deletion. The key in
// m_pendingDelete links that question to its answer, and while it is set further photo touches are
// ignored. Choosing a level or pressing home locks out the other for the rest of the visit.
constexpr const char* kPhotoTapStash = "phototap";
}

GameOptionsScene::GameOptionsScene(app::App& app, std::function<bool(int)> available)
    : m_app(app), m_available(std::move(available)) {}

GameOptionsScene::~GameOptionsScene() = default;

void GameOptionsScene::playOn(const engine::audio::SoundHandle& s, int channel) {
  m_app.audio().stop(channel);
  m_app.audio().play(s, {channel});
}

void GameOptionsScene::create(const engine::scene::Params& params) {
  m_app.ad().hide();
  m_app._gbl.bannerShow = 0;
  m_levelChosen = false;
  m_leaving = false;
  m_tapCount = 0;
  m_tapTile = 0;
  // Zero means that no question is open; the panel's listeners and photoTouchEnded both test for
  // it.
  m_pendingDelete = 0;
  m_app.db().gamelevelpageshow += 1;
  const std::string& audio = m_app._gbl.audioDir;
  m_home = m_app.audio().loadSound(m_app.resource(audio + "sfx_home.mp3"));
  m_tap = m_app.audio().loadSound(m_app.resource(audio + "sfx_shorttap_low.mp3"));
  // The tasks come first because the kit is made from them, and the layout is built on the kit.
  m_tasks = std::make_unique<ScreenTasks>(m_app);
  m_kit = std::make_unique<ScreenKit>(makeKit(m_app, *m_tasks));
  m_kit->tapSound = [this] { playOn(m_tap, 8); };
  GameOptionsUI::Events ev;
  ev.levelTapped = [this](const LevelTile& t) { levelTapped(t); };
  ev.photoTouchEnded = [this](PhotoTile& t) { photoTouchEnded(t); };
  ev.placeholderTap = [this] {
    m_app.alerts().show("Gallery is Empty!",
                        "You don't have any memories saved yet. Solve a puzzle, decorate, save and come back here again.",
                        {"OK"}, {});
  };
  ev.homePressed = [this](const engine::ui::ButtonEvent&) { playOn(m_home, 3); };
  ev.homeReleased = [this](const engine::ui::ButtonEvent&) {
    // Either flag means a page change is already on its way, and a second one must not be queued.
    if (m_levelChosen || m_leaving) return;
    m_leaving = true;
    m_tasks->timer(
        m_app.orvel().pagedelay,
        [this] { manager().gotoScene(app::scenes::kMenu, {Effect::FromRight, 250, {}}); }, "delaypage");
  };
  m_ui = std::make_unique<GameOptionsUI>(*m_kit, view(), params, m_available, std::move(ev));
}

void GameOptionsScene::show(Phase phase, const engine::scene::Params&) {
  // Input and the delete panel wait until the screen has fully arrived.
  if (phase != Phase::Did || !m_ui) return;
  m_ui->setInputEnabled(true);
  attachDeletePanel();
  m_schedule = std::make_unique<promo::AdSchedule>(m_app);
  // The condition looks at m_ui first because destroy resets the layout before the schedule.
  m_schedule->check([this] { return m_ui && m_ui->curindex() == 3; });
  manager().removeHidden();
}

// Most of the teardown runs before the screen leaves; the level scroll view is removed only in the
// Did phase, so it stays in place during the transition.
void GameOptionsScene::hide(Phase phase) {
  if (phase == Phase::Did) {
    if (m_ui) m_ui->levels().removeScroll();
    return;
  }
  if (m_ui) {
    m_ui->setInputEnabled(false);
    m_ui->stop();
  }
  // Must happen on every exit: the panel belongs to the app, and its listeners capture this scene.
  detachDeletePanel();
  m_app.resumeMusic();
  // Drops an undecided photo touch, so the viewer or the delete question cannot open over a screen
  // that is leaving.
  if (m_tasks) m_tasks->cancelStashed(StashKind::Timer, kPhotoTapStash);
  if (m_ui) m_ui->gallery().cancelHand();
  if (m_schedule) m_schedule->cancel();
  auto& audio = m_app.audio();
  audio.stop(8);
  audio.stop(3);
  audio.release(m_home);
  audio.release(m_tap);
  // Whatever else this visit started (strip, bars, page changes) ends with it.
  if (m_tasks) m_tasks->cancelAll();
}

// The layout goes first, since it was built on the kit, and the kit before the tasks it was made
// from.
void GameOptionsScene::destroy() {
  m_ui.reset();
  m_kit.reset();
  m_schedule.reset();
  m_tasks.reset();
}

void GameOptionsScene::overlayEnd(const std::string&, bool) { manager().removeHidden(); }

// A frame chosen in the viewer is already in the gallery record by now; updateFrame brings the
// tiles into line with it.
void GameOptionsScene::ssOverlayEnd() {
  manager().removeHidden();
  if (m_ui) m_ui->updateFrame();
}

void GameOptionsScene::levelTapped(const LevelTile& tile) {
  if (m_levelChosen || m_leaving) return;
  // Set at the first tap, so a second tile touched during the page delay cannot overwrite the
  // choice stored below.
  m_levelChosen = true;
  playOn(m_tap, 8);
  auto& db = m_app.db();
  db.GameType = tile.info.Type;
  db.currentGame = tile.info.id;
  m_app._gbl.partID = tile.info.partId;
  m_app._gbl.pack = tile.info.partId;
  m_app.analytics().postEvent(
      "Level Chosen", "Pack " + std::to_string(tile.info.partId) + " , Level " + std::to_string(tile.info.id), "click");
  m_tasks->timer(
      m_app.orvel().pagedelay,
      [this] { manager().gotoScene(app::scenes::kGame, {Effect::FromRight, 250, {}}); }, "delaypage");
}

// The first touch fixes the tile and starts the window; later ones only raise the count, without
// restarting the timer. What the touches mean is settled in photoTapDecided when the window ends.
void GameOptionsScene::photoTouchEnded(PhotoTile& tile) {
  if (m_pendingDelete || m_leaving || m_levelChosen) return;
  ++m_tapCount;
  if (m_tapCount != 1) return;
  m_tapTile = tile.key;
  m_tasks->cancelStashed(StashKind::Timer, kPhotoTapStash);
  m_tasks->timer(kPhotoTapWindowMs, [this] { photoTapDecided(); }, kPhotoTapStash);
}

void GameOptionsScene::photoTapDecided() {
  // The count is copied and cleared at once, so the next touch opens a new window whichever way
  // this one ends.
  const int count = m_tapCount;
  m_tapCount = 0;
  m_app._gbl.timerStash.erase(kPhotoTapStash);
  // Looked up by key rather than held as a pointer, because the tile may have left the list since
  // the touch. If so, nothing happens.
  PhotoTile* tile = m_ui ? m_ui->gallery().wall().byKey(m_tapTile) : nullptr;
  if (!tile) return;
  if (count == 1) {
    playOn(m_tap, 8);
    // The viewer's layout reads src and frame from these parameters: src picks the file, and frame
    // the border put on at the start.
    engine::scene::Params p;
    p.set("src", tile->src).set("id", static_cast<double>(tile->id)).set("frame", static_cast<double>(tile->frameIndex));
    manager().showOverlay(app::scenes::kScreenshot, {true, Effect::SlideUp, 300, std::move(p)});
  } else if (count == 2) {
    // Exactly two touches ask about deletion; with three or more in the window neither branch
    // runs.
    auto* g = tile->group.get();
    if (!g) return;
    // Beside the photo (above it, below for the top row), wholly on screen and clear of the
    // title bar, over a dimmed screen so the child sees what is asked.
    const auto at = geometry::deletePanelPosition(g->localToContent({0, 0}), m_app.engine().stage().visible(),
                                                  kTitleBarBottom);
    // Only the key is kept while the question is open; deletePending finds the tile again from it.
    m_pendingDelete = tile->key;
    m_app.deletePanel().show(at.x, at.y, kDeleteDim);
  }
}

// Keeps the returned listener ids in m_panel, so that detachDeletePanel can later remove exactly
// these and leave other users' listeners on the shared panel alone.
void GameOptionsScene::attachDeletePanel() {
  auto& panel = m_app.deletePanel();
  if (auto* yes = panel.yes().get())
    m_panel.yes = yes->addTapListener([this](const engine::display::TapEvent&) {
      if (!m_pendingDelete) return false;  // someone else's question
      m_app.deletePanel().hide();
      deletePending();
      return true;
    });
  if (auto* no = panel.no().get())
    m_panel.no = no->addTapListener([this](const engine::display::TapEvent&) {
      if (!m_pendingDelete) return false;
      // Cleared so that photo touches count again; the photo and its record are untouched.
      m_pendingDelete = 0;
      m_app.deletePanel().hide();
      return true;
    });
  if (auto* bg = panel.bg().get()) {
    // Touches on the background end here: they neither answer the question nor reach the screen
    // below.
    m_panel.bgTouch = bg->addTouchListener([](const engine::display::TouchEvent&) { return true; });
    m_panel.bgTap = bg->addTapListener([](const engine::display::TapEvent&) { return true; });
  }
}

void GameOptionsScene::detachDeletePanel() {
  auto& panel = m_app.deletePanel();
  if (m_pendingDelete) panel.hide();  // the question goes with the screen; the photo stays
  m_pendingDelete = 0;
  if (auto* yes = panel.yes().get()) yes->removeListener(m_panel.yes);
  if (auto* no = panel.no().get()) no->removeListener(m_panel.no);
  if (auto* bg = panel.bg().get()) {
    bg->removeListener(m_panel.bgTouch);
    bg->removeListener(m_panel.bgTap);
  }
  // Forgets the ids, which mean nothing once the listeners are gone.
  m_panel = {};
}

void GameOptionsScene::deletePending() {
  const std::uint64_t key = m_pendingDelete;
  // Cleared before the work starts, so the question is closed even if the tile turns out to be
  // gone.
  m_pendingDelete = 0;
  PhotoTile* tile = m_ui ? m_ui->gallery().wall().byKey(key) : nullptr;
  if (!tile) return;
  // A copy is needed: removePhoto takes the tile off the list, and the name is still used for the
  // file afterwards.
  const std::string src = tile->src;
  auto& gallery = m_app.db().gallery;
  // Entries are matched by file name, and only the first match is erased. A missing entry does not
  // stop the tile and the file from being removed.
  if (auto it = std::ranges::find_if(gallery, [&](const app::GalleryEntry& e) { return e.file == src; });
      it != gallery.end())
    gallery.erase(it);
  m_ui->gallery().removePhoto(key);
  // Only a photo name the app itself makes is ever deleted from the documents folder.
  if (app::isGalleryFileName(src) && engine::store::fileExists(m_app.document(src))) {
    std::string error;
    if (!engine::store::removeFile(m_app.document(src), &error))
      m_app.log().line("Gallery photo not deleted: " + src + " (" + error + ")");
  }
  // Saved even when the file could not be deleted: the photo has left the gallery either way, and
  // the failure is only logged.
  m_app.appevent().saveData();
}

void GameOptionsScene::dumpFields(nlohmann::json& out) const {
  out["levelChosen"] = m_levelChosen;
  if (!m_ui) return;
  out["curindex"] = m_ui->curindex();
  out["moving"] = m_ui->isMoving();
  out["currentPack"] = m_ui->currentPack();
  out["levelslidev"] = m_app._gbl.levelslidev;
  out["gslide"] = m_ui->gallery().gslide();
  out["totGrp"] = m_ui->gallery().totGrp();
  out["screenshots"] = m_ui->gallery().wall().tiles().size();
  out["photosLoaded"] = m_ui->gallery().wall().loadedCount();
  out["tapCount"] = m_tapCount;
  // Reports whether a question is open, not which tile it concerns.
  out["pendingDeletion"] = m_pendingDelete != 0;
}

}  // namespace screens
