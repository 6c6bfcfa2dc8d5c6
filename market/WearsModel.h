// The shared product model. Until the product screens are built it carries only
// the loaded flag (ScreenModel::loaded) that the market tab signal and the
// sign-out clear, so the market list reloads when it next comes on screen.
//
// One per Application (app.shared<WearsModel>()). Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "platform/api/ScreenModel.h"

namespace qzv {

class WearsModel : public ScreenModel {
 public:
  explicit WearsModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {}

 private:
  SignOutHooks::Registration signOut_;
};

}  // namespace qzv
