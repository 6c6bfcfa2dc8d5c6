// The shared social model. Until the group and friend screens are built it
// carries only the loaded flag (ScreenModel::loaded) that the people tab
// signal and the sign-out clear, so the people tab reloads when it next
// comes on screen.
//
// One per Application (sharedInstance). Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"

namespace qzv {

class FindModel : public ScreenModel {
 public:
  explicit FindModel(Application& app) : ScreenModel(app) {}

  // The one shared instance, made on first use.
  static FindModel& sharedInstance(Application& app) { return app.shared<FindModel>(); }
};

}  // namespace qzv
