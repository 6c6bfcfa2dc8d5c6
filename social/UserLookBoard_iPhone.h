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

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class ApiMessage;
class FindModel;
class ListView;

class UserLookBoard_iPhone : public Board {
 public:
  static constexpr int pageSize = 20;

  explicit UserLookBoard_iPhone(Application& app);

  const std::string& state() const { return state_; }
  const Json& corcernArray() const { return corcernArray_; }
  ListView* list() const { return list_.get(); }

 protected:
  void load() override;
  void unload() override { list_.reset(); }
  void createViews() override;
  void willAppear() override;
  void deleteViews() override { list_.reset(); }

 private:
  void chooseTab(const char* state);
  void ask(int page);
  void loadMore();
  void endLoading();
  void openMember(ViewSignal& signal);
  void concernsArrived(const ApiReply& reply);

  FindModel* findModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  std::weak_ptr<ApiMessage> latest_;
  Json corcernArray_ = Json::array();
  int pageNo_ = 1;
  long long hasNext_ = 0;
  std::string state_ = "1";
};

}  // namespace qzv
