// The feed notices ("动态消息"): which member did what to which of the
// member's posts, 20 a page, newest as the server sends them, with
// pull-to-refresh and load-more; each settled page marks the feed-notice
// category ("5") read on the server. A notice opens its post in the post
// detail, read afresh from the server ("此动态为空！" when the post is
// gone); a left swipe uncovers its delete button. It acts only on the
// replies to its own messages.
//
// Opened through OpenFeedNotices by the messages tab; binds its own
// MessageManageModel and the shared feed model; owned by its stack.
// Main-loop thread only.
#pragma once

#include "common/NoticePages.h"
#include "platform/ui/board/Board.h"

namespace qzv {

class ActiveModel;
class ListView;
class MessageManageModel;
class ViewSignal;

class ActivityMessageBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "ActivityMessageBoard_iPhone";
  static constexpr int pageSize = 20;

  explicit ActivityMessageBoard_iPhone(Application& app);

  // The notices shown and the page counting.
  const NoticePages& pages() const { return pages_; }
  ListView* list();

 protected:
  void load() override;
  void createViews() override;

 private:
  void endLoading();
  void openPost(ViewSignal& signal);
  void remove(ViewSignal& signal);

  void pageRead(const ApiReply& reply);
  void postRead(const ApiReply& reply);
  void removed(const ApiReply& reply);

  MessageManageModel* messageManageModel_ = nullptr;
  ActiveModel* activeModel_ = nullptr;
  NoticePages pages_;
};

}  // namespace qzv
