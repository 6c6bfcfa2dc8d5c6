// The shared rights-claim model. Until the claim screens are built it carries
// only the loaded flag (ScreenModel::loaded) that the sign-out clears.
//
// One per Application (sharedInstance). Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"

namespace qzv {

class ActivistModel : public ScreenModel {
 public:
  explicit ActivistModel(Application& app) : ScreenModel(app) {}

  // The one shared instance, made on first use.
  static ActivistModel& sharedInstance(Application& app) { return app.shared<ActivistModel>(); }
};

}  // namespace qzv
