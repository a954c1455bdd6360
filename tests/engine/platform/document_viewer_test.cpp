// SPDX-License-Identifier: MIT
#include "engine/platform/document_viewer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/post_queue.h"
#include "tests/engine/store/scratch_dir.h"

namespace engine::platform {
namespace {

using engine::testing::ScratchDir;

class DocumentViewerTest : public ::testing::Test {
 protected:
  DocumentViewerTest() {
    log.setStdout(false);
    log.setCapture(true);
  }
  // A stand-in for xdg-open that writes its arguments, one a line.
  std::string fakeTool() {
    const auto path = dir / "open-tool";
    engine::testing::writeText(path, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                         (dir / "args.txt").string() + "\"\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path.string();
  }
  core::Log log;
  core::PostQueue queue;
  ScratchDir dir;
};

TEST_F(DocumentViewerTest, OpensTheFileAsOneArgumentWithoutAShell) {
  const auto sheet = dir / "Orvel puzzle - $(touch boom) 'Cat'.pdf";
  engine::testing::writeText(sheet, "%PDF-1.5");
  DesktopDocumentViewer viewer(queue, log, fakeTool());
  ASSERT_TRUE(viewer.open(sheet));
  for (int i = 0; i < 5000 && !std::filesystem::exists(dir / "args.txt"); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(engine::testing::readText(dir / "args.txt"), sheet.string() + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "boom")) << "no shell ever saw the name";
  EXPECT_TRUE(log.contains("platform: document opened: " + sheet.string()));
}

TEST_F(DocumentViewerTest, MissingFileOrToolOpensNothing) {
  DesktopDocumentViewer viewer(queue, log, fakeTool());
  EXPECT_FALSE(viewer.open(dir / "gone.pdf"));
  engine::testing::writeText(dir / "here.pdf", "%PDF-1.5");
  DesktopDocumentViewer none(queue, log, "no-such-viewer-anywhere");
  EXPECT_FALSE(none.open(dir / "here.pdf"));
  EXPECT_TRUE(log.contains("platform: no document viewer: cannot start no-such-viewer-anywhere: No such file or directory"));
}

}  // namespace
}  // namespace engine::platform
