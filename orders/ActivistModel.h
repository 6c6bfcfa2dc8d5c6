// The shared rights-claim model. Until the claim screens are built it carries
// only the loaded flag (ScreenModel::loaded) that the sign-out clears.
//
// One per Application (app.shared<ActivistModel>()). Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "platform/api/ScreenModel.h"

namespace qzv {

class ActivistModel : public ScreenModel {
 public:
  explicit ActivistModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {}

 private:
  SignOutHooks::Registration signOut_;
};

}  // namespace qzv
