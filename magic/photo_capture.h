// SPDX-License-Identifier: MIT
// The photo button: a camera flash, the decorated picture without any controls saved to
// the photo album and as a gallery picture in the documents folder, and the alerts.
#pragma once

#include <string>

#include "engine/anim/transitions.h"
#include "engine/platform/alerts.h"

namespace magic {

class MagicLayer;

class PhotoCapture {
 public:
  explicit PhotoCapture(MagicLayer& layer) : m_layer(layer) {}
  void reset();
  /// Takes the photo (controls hidden and restored within this call).
  void capture();
  /// The file name the next photo gets: the smallest "Tangram_<n>.png" with n at least the
  /// gallery's entry count + 1 that no entry and no documents file holds.
  [[nodiscard]] std::string nextFileName() const;

 private:
  void flash();
  void savedAlert();

  MagicLayer& m_layer;
  engine::anim::TransitionId m_flash;
};

}  // namespace magic
