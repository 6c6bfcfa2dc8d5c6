// "维权详情": one rights claim, fetched through the shared ActivistModel by
// its order number when it has one, else by its claim number (neither:
// nothing is asked), when it comes on screen with the model's loaded flag
// clear. Its rows are ClaimDetailRows (ADDRIGHTS of the header opens the
// add-material composer). PHOTOSLIDE opens the photo viewer over all of the
// row's statement photos (also those beyond the nine of its grid) at the
// tapped one. CUSTOMER looks up the customer-service member through its own second
// lookup (getUserInfoOtherByHx) and opens the chat.
//
// Made by the claim list or ClaimOpenings; owned by its stack. Main-loop
// thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class ActivistModel;
class ListView;
class LoginModel;

class ActivistDetailBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "ActivistDetailBoard_iPhone";
  ActivistDetailBoard_iPhone(Application& app, std::string rightsNum, std::string orderNum);

  const Json& userRights() const { return userRights_; }
  ListView* list();

 protected:
  void load() override;
  void createViews() override;
  void didAppear() override;

 private:
  void fetched(const ApiReply& reply);
  void openViewer(const Json& photos, const Json& tapped);

  std::string rightsNum_;
  std::string orderNum_;
  ActivistModel* activist_ = nullptr;
  LoginModel* login_ = nullptr;
  Json userRights_;
};

}  // namespace qzv
