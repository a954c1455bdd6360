// SPDX-License-Identifier: MIT
// A button made of two pictures: the default one and the pressed one shown while the
// finger is down on it. Acts when the touch ends over it or is cancelled by the system.
#pragma once

#include <functional>
#include <string>

#include "engine/display/group.h"
#include "engine/display/image.h"
#include "engine/ui/ui_context.h"

namespace engine::ui {

class ImageButton;

struct ButtonEvent {
  const std::string& id;
  display::TouchPhase phase;  // began for onPress; ended or cancelled for onRelease
  double x = 0, y = 0;        // canvas points
  ImageButton& button;        // valid during the call only
};
using ButtonFn = std::function<void(const ButtonEvent&)>;

struct ImageButtonOptions {
  std::string id;
  std::string defaultFile;
  std::string overFile;                  // empty: the default picture, a little darker
  double width = 0, height = 0;          // default picture in points (0: the file's size)
  double overWidth = 0, overHeight = 0;  // pressed picture (0: the default picture's size)
  double scale = 1;
  double x = 0, y = 0;                   // centre in the parent
  ButtonFn onPress;                      // the finger went down (play the button's sound here)
  ButtonFn onRelease;                    // the button acts
  bool actOnCancel = true;               // the app's rule: a cancelled touch acts too
  bool actOnReleaseOutside = false;      // also act when the finger slid off before lifting
};

class ImageButton : public display::Group {
 public:
  ImageButton(UiContext ctx, ImageButtonOptions options);
  [[nodiscard]] const char* typeName() const override { return "imageButton"; }

  [[nodiscard]] const std::string& id() const { return m_opt.id; }
  [[nodiscard]] bool isEnabled() const { return m_enabled; }
  /// A disabled button ignores presses (and still swallows their touches); disabling
  /// mid-press ends the press quietly.
  void setEnabled(bool enabled);
  [[nodiscard]] bool isPressed() const { return m_touchId >= 0 && !m_inert; }
  void setOnPress(ButtonFn fn) { m_opt.onPress = std::move(fn); }
  void setOnRelease(ButtonFn fn) { m_opt.onRelease = std::move(fn); }
  [[nodiscard]] display::Image& defaultImage() const { return *m_default.get(); }
  [[nodiscard]] display::Image& overImage() const { return *m_over.get(); }

  /// How far past its edge a lifting finger still counts as over the button, points.
  static constexpr double kReleaseMargin = 12;

 private:
  bool onTouch(const display::TouchEvent& e);
  [[nodiscard]] bool isOver(double x, double y) const;
  void showPressed(bool pressed);
  void finish(const display::TouchEvent& e, bool act);

  UiContext m_ctx;
  ImageButtonOptions m_opt;
  display::Handle<display::Image> m_default, m_over;
  bool m_enabled = true;
  int m_touchId = -1;  // finger holding the button, -1 when up
  bool m_inert = false;  // that finger's touch is swallowed without effect (disabled)
};

/// An image button at the top of `parent`.
ImageButton& newImageButton(display::Group& parent, const UiContext& ctx, ImageButtonOptions options);

/// The cancel button of a full-screen layer: `image` at w x h points in the top right corner
/// of the visible area, named `id`.
ImageButton& newCornerCancelButton(display::Group& parent, const UiContext& ctx, const std::string& id,
                                   const std::string& image, double w, double h, ButtonFn onRelease);

}  // namespace engine::ui
