// The shared product model. Until the product screens are built it carries only
// the loaded flag (ScreenModel::loaded) that the market tab signal and the
// sign-out clear, so the market list reloads when it next comes on screen.
//
// One per Application (sharedInstance). Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"

namespace qzv {

class WearsModel : public ScreenModel {
 public:
  explicit WearsModel(Application& app) : ScreenModel(app) {}

  // The one shared instance, made on first use.
  static WearsModel& sharedInstance(Application& app) { return app.shared<WearsModel>(); }
};

}  // namespace qzv
