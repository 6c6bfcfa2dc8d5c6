// The blacklist page ("黑名单"), pushed by the settings page, a new one each
// time: the blocked members, 20 a page, in a list ("#list") with pull to
// refresh and a load-more footer while "has_next" is above 0. Every
// appearance and every pull restart at page 1. A tapped row offers
// "移除黑名单"; "确定" asks the server to unblock that member, and a
// "Success" with a "result" of 1 or more takes that member's row away
// without asking again (a smaller result changes nothing). A row's
// "USERDETAIL" opens the member's page. The list's loaders end on every
// outcome; refusals show their "msgdetail", failures "网络错误！".
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>

namespace qzv {

class ListView;
class LoginModel;

class BlackBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "BlackBoard_iPhone";
  static constexpr int pageSize = 20;

  explicit BlackBoard_iPhone(Application& app);

  const Json& blackArray() const { return pager_.rows(); }
  ListView* list() const { return list_.get(); }

 protected:
  void load() override;
  void unload() override { list_.reset(); }
  void createViews() override;
  void willAppear() override;
  void deleteViews() override { list_.reset(); }

 private:
  void endLoading();
  void offerRemoval(ViewSignal& signal);
  void remove();
  void openMember(ViewSignal& signal);
  void blacklistArrived(const ApiReply& reply);
  void removed(const ApiReply& reply);

  LoginModel* loginModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  Json delUser_;
  Pager pager_;
};

}  // namespace qzv
