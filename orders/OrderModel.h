// The shared order model. Until the order screens are built it carries only
// the loaded flag (ScreenModel::loaded) that the sign-out clears, so the order
// lists load again when they next appear.
//
// One per Application (app.shared<OrderModel>()). Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "platform/api/ScreenModel.h"

namespace qzv {

class OrderModel : public ScreenModel {
 public:
  explicit OrderModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {}

 private:
  SignOutHooks::Registration signOut_;
};

}  // namespace qzv
