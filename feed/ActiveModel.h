// The shared feed model. Until the feed screens are built it carries only the
// loaded flag (ScreenModel::loaded) that the sign-out clears, so the feed
// lists load again when they next appear.
//
// One per Application (sharedInstance). Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"

namespace qzv {

class ActiveModel : public ScreenModel {
 public:
  explicit ActiveModel(Application& app) : ScreenModel(app) {}

  // The one shared instance, made on first use.
  static ActiveModel& sharedInstance(Application& app) { return app.shared<ActiveModel>(); }
};

}  // namespace qzv
