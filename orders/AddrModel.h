// The address data holder of one board: sends the address messages for it
// and keeps the parts of the last succeeded reply of each kind; it never
// judges "msg" (the boards do). A failed or cancelled message keeps nothing.
// msgInfo() is that of the last succeeded reply (ScreenModel).
//
// One per board (Board::bindOwn), owned by it. Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

namespace qzv {

class AddrModel : public ScreenModel {
 public:
  explicit AddrModel(Application& app);

  // The whole list; `state` goes to the server unchanged (0 from the
  // address screens, 2 from the product page).
  ApiMessagePtr getUserAddr(int state, ApiResponder* requester = nullptr);
  // The address form {"ids", "names", "code", "address", "name", "mobile",
  // "is_default"}; an edit adds "aid".
  ApiMessagePtr addUserAddr(const Json& form, ApiResponder* requester = nullptr);
  ApiMessagePtr editUserAddr(const Json& form, ApiResponder* requester = nullptr);
  ApiMessagePtr getUserAddrDetail(const Json& addressId, ApiResponder* requester = nullptr);
  ApiMessagePtr delUserAddr(const Json& addressId, ApiResponder* requester = nullptr);

  // "userAddressArray" of the last list reply (an empty list without one).
  const Json& resultArray() const { return resultArray_; }
  // "userAddress" of the last detail reply.
  const Json& detailDict() const { return detailDict_; }
  // Whether the last add, edit or delete reply carried "result" at all.
  bool resultPresent() const { return resultPresent_; }

 private:
  Json resultArray_ = Json::array();
  Json detailDict_;
  bool resultPresent_ = false;
};

}  // namespace qzv
