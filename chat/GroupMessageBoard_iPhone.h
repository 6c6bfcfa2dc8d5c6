// The group-join audit list ("群组消息"): the applications to join the
// member's groups, 20 a page, the pull-down header starting again at page
// 1 and the footer asking for the next page while the last said
// "has_next". Pending applications (120-point GroupCell_Iphone rows) offer
// allow, refuse and ignore: the decision goes to the server, the row
// becomes an 80-point decided swipe row (GroupEditCell_iPhone) that can be
// deleted, and the applicant hears of it by a one-to-one instant message.
// Every application opens its group's page. Each settled page marks the
// category read on the server.
//
// Pushed by the messages tab; binds its own MessageManageModel; owned by
// its stack. Main-loop thread only.
#pragma once

#include "common/NoticePages.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class ApiReply;
class ListView;
class MessageManageModel;

class GroupMessageBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "GroupMessageBoard_iPhone";
  static constexpr int pageSize = 20;

  explicit GroupMessageBoard_iPhone(Application& app);
  ~GroupMessageBoard_iPhone() override;

  const Json& itemArray() const { return pages_.rows(); }
  int pageNo() const { return pages_.page(); }
  bool hasNext() const { return pages_.hasNext(); }
  ListView* list();

 protected:
  void load() override;
  void createViews() override;

 private:
  // what the member does
  void decide(const Json& record, const char* sid);
  void remove(const Json& record);
  void openGroup(const Json& record);

  // replies
  void pageRead(const ApiReply& reply);
  void decided(const ApiReply& reply);
  void markedRead(const ApiReply& reply);
  void removed(const ApiReply& reply);

  ApiMessagePtr requestPage(int page);
  void buildRows(ListView& list);
  void tellApplicant(const Json& record);

  MessageManageModel* messageManageModel_ = nullptr;
  NoticePages pages_;
  Json groupData_;
  std::string sid_;
};

}  // namespace qzv
