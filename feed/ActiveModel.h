// The shared feed model. Until the feed screens are built it carries only the
// loaded flag (ScreenModel::loaded) that the sign-out clears, so the feed
// lists load again when they next appear.
//
// One per Application (app.shared<ActiveModel>()). Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "platform/api/ScreenModel.h"

namespace qzv {

class ActiveModel : public ScreenModel {
 public:
  explicit ActiveModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {}

 private:
  SignOutHooks::Registration signOut_;
};

}  // namespace qzv
