// The shared order model. Until the order screens are built it carries only
// the loaded flag (ScreenModel::loaded) that the sign-out clears, so the order
// lists load again when they next appear.
//
// One per Application (sharedInstance). Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"

namespace qzv {

class OrderModel : public ScreenModel {
 public:
  explicit OrderModel(Application& app) : ScreenModel(app) {}

  // The one shared instance, made on first use.
  static OrderModel& sharedInstance(Application& app) { return app.shared<OrderModel>(); }
};

}  // namespace qzv
