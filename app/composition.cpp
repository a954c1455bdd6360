// SPDX-License-Identifier: MIT
#include "app/composition.h"

#include "editors/editors.h"
#include "play/play.h"
#include "promo/promo.h"
#include "screens/screens.h"

namespace app {

void compose(App& app) {
  promo::install(app);
  screens::registerMenus(app);
  screens::registerParentsPage(app);
  play::registerScenes(app);
  editors::registerScenes(app);
}

}  // namespace app
