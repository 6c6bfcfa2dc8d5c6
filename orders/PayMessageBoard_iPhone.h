// "交易消息": the member's trade notices in the server's order, 20 a page
// through a MessageManageModel of its own, with pull-to-refresh and
// load-more while the last page said "has_next" (NoticePages: a failed
// page is asked again). Page 1 is asked for when the views are made. Each accepted page marks the trade notices read
// (category "4"). A row (PayEditCell_iPhone, 80 points) swiped left
// uncovers its delete, which removes the notice on the server and, once
// accepted, from the list. A tap opens the notice's order in the order
// detail, as the buyer when the text names "卖家", else as the seller.
// Refusals show their "msgdetail", failures "网络错误！".
//
// Made anew for each opening (OpenTradeNotices); owned by its stack.
// Main-loop thread only.
#pragma once

#include "common/NoticePages.h"
#include "platform/ui/board/Board.h"

namespace qzv {

class ListView;
class MessageManageModel;

class PayMessageBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "PayMessageBoard_iPhone";
  static constexpr int pageSize = 20;

  explicit PayMessageBoard_iPhone(Application& app);

  // The notices shown and the page counting.
  const NoticePages& pages() const { return pages_; }
  ListView* list();

 protected:
  void load() override;
  void createViews() override;

 private:
  void pageArrived(const ApiReply& reply);
  void remove(const Json& notice);
  void removed(const ApiReply& reply);
  void open(const Json& notice);
  void endLoading();

  MessageManageModel* messageManageModel_ = nullptr;
  NoticePages pages_;
};

}  // namespace qzv
