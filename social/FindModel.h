// The shared social model. Until the group and friend screens are built it
// carries only the loaded flag (ScreenModel::loaded) that the people tab
// signal and the sign-out clear, so the people tab reloads when it next
// comes on screen.
//
// One per Application (app.shared<FindModel>()). Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "platform/api/ScreenModel.h"

namespace qzv {

class FindModel : public ScreenModel {
 public:
  explicit FindModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {}

 private:
  SignOutHooks::Registration signOut_;
};

}  // namespace qzv
