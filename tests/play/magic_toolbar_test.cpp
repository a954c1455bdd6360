// SPDX-License-Identifier: MIT
// The Magic toolbar: notes, the one-open-panel state machine under any button sequence,
// mashing, the guides of the test mode, and listeners attached and detached together.
#include <gtest/gtest.h>

#include "app/audio_list.h"
#include "tests/play/magic_fixture.h"

using magic::PanelId;
using play_testing::MagicFixture;

namespace {

constexpr PanelId kPanels[] = {PanelId::BrushSize, PanelId::BrushColor, PanelId::Access,
                               PanelId::Texture,   PanelId::Particle,   PanelId::Bg};

// Every panel rests where the state says: the open one opaque at its open place, the
// others transparent at their closed place.
void expectPanels(MagicFixture& p, PanelId open, const std::string& label) {
  for (PanelId id : kPanels) {
    const auto* g = p.magic().panel(id).get();
    ASSERT_NE(g, nullptr);
    const magic::PanelPlace place = magic::panelPlace(id);
    const bool isOpen = id == open;
    EXPECT_EQ(g->alpha(), isOpen ? 1 : 0) << label << " panel " << static_cast<int>(id);
    EXPECT_EQ(g->y(), isOpen ? place.openY : place.closedY) << label << " panel " << static_cast<int>(id);
  }
  EXPECT_EQ(p.magic().openPanel(), open) << label;
}

}  // namespace

TEST(MagicToolbar, PanelStateMachineFollowsButtonSequences) {
  const struct {
    const char* label;
    std::vector<int> buttons;
    bool quick;  // no time between the presses: every press lands during the last tween
    PanelId open;
  } cases[] = {
      {"skins", {4}, false, PanelId::Texture},
      {"skins twice", {4, 4}, false, PanelId::None},
      {"skins then stickers", {4, 5}, false, PanelId::Access},
      {"brush colour then size", {1, 2}, false, PanelId::BrushSize},
      {"colour three times", {1, 1, 1}, false, PanelId::BrushColor},
      {"undo leaves the panel", {7, 3}, false, PanelId::Bg},
      {"photo closes it", {6, 8}, false, PanelId::None},
      {"mashed panel buttons", {4, 5, 6, 7, 1, 2}, true, PanelId::BrushSize},
      {"mashed on one button", {2, 2, 2}, true, PanelId::BrushSize},
      {"mashed open and shut", {6, 6}, true, PanelId::None},
  };
  MagicFixture p;
  p.openWithToolbar();
  for (const auto& c : cases) {
    p.magic().closeOpenPanel();
    p.f.wait(300);
    for (int b : c.buttons) {
      p.press(b);
      if (!c.quick) p.f.wait(200);
    }
    p.f.wait(300);
    expectPanels(p, c.open, c.label);
    p.f.alerts->dismissTop();  // the photo's alert
  }
}

TEST(MagicToolbar, ButtonsPlayRisingNotesAndATouchMustEndWhereItBegan) {
  MagicFixture p;
  p.openWithToolbar();
  auto& audio = p.app().audio();
  const auto* list = p.app()._gbl.audiolist;
  ASSERT_NE(list, nullptr);
  for (int i = 1; i <= 8; ++i) {
    if (i == 8) continue;  // the photo has its own test
    audio.stopAll();
    p.press(i);
    EXPECT_TRUE(audio.isPlaying(list->entry(10 + i).channel)) << "button " << i;
    p.magic().closeOpenPanel();
  }
  p.f.wait(300);
  // A touch that begins on the skins button and ends on the stickers button: drawing
  // off, nothing else.
  p.magic().board().setDrawEnabled(true);
  audio.stopAll();
  p.f.down(460, 705);
  p.f.wait(50);
  p.f.up(575, 705);
  p.f.wait(300);
  EXPECT_FALSE(p.magic().board().drawEnabled());
  EXPECT_EQ(p.magic().openPanel(), PanelId::None);
  EXPECT_FALSE(audio.isPlaying(list->entry(14).channel));
  EXPECT_FALSE(audio.isPlaying(list->entry(15).channel));
  // Two fingers on two panel buttons: the last release wins, one panel opens.
  p.f.down(460, 705, 1);
  p.f.down(575, 705, 2);
  p.f.up(460, 705, 1);
  p.f.up(575, 705, 2);
  p.f.wait(300);
  EXPECT_EQ(p.magic().openPanel(), PanelId::Access);
  expectPanels(p, PanelId::Access, "two fingers");
}

TEST(MagicToolbar, PullAndPushCloseTheOpenPanel) {
  MagicFixture p;
  p.openWithToolbar();
  p.press(5);
  p.f.wait(300);
  p.magic().push();
  p.f.wait(300);
  expectPanels(p, PanelId::None, "after push");
  EXPECT_EQ(p.magic().offset(), magic::MagicLayer::kHiddenOffset);
  p.magic().pull();
  p.f.wait(300);
  EXPECT_EQ(p.magic().offset(), 0);
}

TEST(MagicToolbar, GuidesOnlyInTestMode) {
  for (bool testMode : {false, true}) {
    play_testing::PlayOptions o;
    o.testMode = testMode;
    MagicFixture p(o);
    p.open(2);
    int guides = 0;
    const auto* layer = p.magic().displayObject().get();
    for (size_t i = 0; i < layer->numChildren(); ++i) guides += layer->child(i)->name() == "guide";
    EXPECT_EQ(guides, testMode ? 9 : 0) << "one line across, one through each button";
  }
}

TEST(MagicToolbar, EventTriggerDetachesEveryListenerStickersIncluded) {
  MagicFixture p;
  p.openWithToolbar();
  p.applySlot(PanelId::Access, 1);
  p.applySlot(PanelId::Access, 2);
  ASSERT_EQ(p.magic().stickers().placed().size(), 2u);
  EXPECT_GT(p.listenersLeft(), 100) << "toolbar, panels, 64 slots, rings, toggle, piano, stickers";
  p.magic().eventTrigger(false);
  EXPECT_EQ(p.listenersLeft(), 0);
  p.press(4);  // nothing reacts
  p.f.wait(300);
  EXPECT_EQ(p.magic().openPanel(), PanelId::None);
  p.magic().eventTrigger(true);
  p.press(4);
  p.f.wait(300);
  EXPECT_EQ(p.magic().openPanel(), PanelId::Texture);
}
