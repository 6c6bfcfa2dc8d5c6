// The follow lists ("关注"): the members the signed-in member follows
// ("corcern", state "1", mark "#imgOne", the tab at load) and the fans
// ("fans", state "2", "#imgTwo") over one list ("#list") of follow rows,
// 20 a page with a load-more footer while "has_next" is above 0. Every
// appearance and every tab choice restarts the shown tab at page 1; only
// the reply to the latest request changes the rows, so a slow reply of the
// tab left behind never shows. A row opens the member's page. Refusals
// show their "msgdetail"; failures "网络错误！".
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class FindModel;
class ListView;

class UserLookBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserLookBoard_iPhone";
  static constexpr int pageSize = 20;

  explicit UserLookBoard_iPhone(Application& app);

  const std::string& state() const { return state_; }
  const Json& corcernArray() const { return pager_.rows(); }
  ListView* list() const { return list_.get(); }

 protected:
  void load() override;
  void unload() override { list_.reset(); }
  void createViews() override;
  void willAppear() override;
  void deleteViews() override { list_.reset(); }

 private:
  void chooseTab(const char* state);
  // Page 1 of the tab shown, the other tab's rows gone.
  void restart();
  void endLoading();
  void openMember(ViewSignal& signal);
  void concernsArrived(const ApiReply& reply);

  FindModel* findModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  Pager pager_;
  std::string state_ = "1";
};

}  // namespace qzv
