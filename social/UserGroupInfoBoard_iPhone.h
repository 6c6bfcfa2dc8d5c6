// The list of all groups ("群组"), 20 a page, with pull-to-refresh and
// load-more. It asks for page 1 each time it comes on screen without rows,
// or with rows when the shared social model is not marked loaded (a group
// was created, or a group page below failed to load); otherwise it keeps
// its rows. A reply to page 1 replaces the rows, a later page appends; the
// footer shows while "has_next" is above 0. A refusal shows "加载失败。。",
// a failure "网络错误！"; either leaves the rows and ends the loaders.
// Rows, "创建" and the row tap are GroupListBoard's.
//
// Made with Board::make<UserGroupInfoBoard_iPhone>(app) by the discover
// hub (which clears the loaded flag first) and by the market tab. Owned by
// its stack. Main-loop thread only.
#pragma once

#include "social/GroupListBoard.h"

#include <string_view>

namespace qzv {

class UserGroupInfoBoard_iPhone : public GroupListBoard {
 public:
  static constexpr int pageSize = 20;
  static constexpr std::string_view refusedText = "加载失败。。";

  explicit UserGroupInfoBoard_iPhone(Application& app);

  // The last page that arrived; 0 before the first.
  int pageNo() const { return pages_.page(); }
  bool hasNext() const { return pages_.hasNext(); }

 protected:
  void createViews() override;
  void willAppear() override;

 private:
  ApiMessagePtr ask(int page) override;
  void loadMore();
  void pageArrived(const ApiReply& reply);
};

}  // namespace qzv
