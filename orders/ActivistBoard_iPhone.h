// "我的维权": the signed-in member's rights claims in two tabs, open ("on",
// state "1", the first) and closed ("off", state "2"), 20 a page through
// the shared ActivistModel, with pull-to-refresh and load-more. Made with
// the model's loaded flag cleared, so its first appearance loads page 1;
// later appearances load again only when something cleared the flag. Each
// tab tap, also of the tab shown, reloads page 1 with the loading tip.
//
// Rows (ActivistCell_iPhone): DETAIL opens the claim's detail, USERDETAIL
// the claimant's page, ORDERDETAIL the disputed order, CUSTOMER looks up
// the customer-service member (its own lookup only) and opens the chat.
// Only its own replies to its latest list request count; a failed page is
// asked again by the next load-more. Back clears the loaded flag.
//
// Made anew by each opening (OpenClaimList); owned by its stack. Main-loop
// thread only.
#pragma once

#include "common/Pager.h"
#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class ActivistModel;
class ListView;
class LoginModel;

class ActivistBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "ActivistBoard_iPhone";
  static constexpr int pageSize = 20;
  static constexpr Points rowHeight = 152;

  explicit ActivistBoard_iPhone(Application& app);

  const Json& activistArray() const { return pager_.rows(); }
  const std::string& activistState() const { return activistState_; }
  // The last page that arrived; 0 before the first.
  int pageNo() const { return pager_.page(); }
  ListView* list();

 protected:
  void load() override;
  void createViews() override;
  void didAppear() override;
  void leftTouched() override;

 private:
  void selectTab(const std::string& state);
  void listed(const ApiReply& reply);
  void buildRows(ListView& list);
  void customerFound(const ApiReply& reply);

  ActivistModel* activist_ = nullptr;
  LoginModel* login_ = nullptr;
  std::string activistState_ = "1";
  Pager pager_;
};

}  // namespace qzv
