// The post detail ("动态详情"): the post at the head, the two tabs with the
// comment and like counts, and the comments (20 a page, with load-more)
// or the members who liked it (one page of up to 9999), with the comment
// bar at the foot. The member comments, answers a comment or like after
// tapping its row, likes the post once, deletes an own post after a
// confirmation (one delete in flight at a time; any outcome lets the next
// one through), opens a picture in the photo viewer, a member's feed page
// from an avatar and the poster's member page. A stored comment brings the
// comments tab back. Changes clear the shared feed model's loaded flag, so
// the list below reloads. It acts only on the replies to its own messages.
//
// Made through FeedOpening::postDetail (setActiveData, setUid, then
// pushed); owned by its stack. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "feed/FaceToolBarDelegate.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"
#include "platform/ui/text/CachedTextMetrics.h"

#include <memory>

namespace qzv {

class ActiveModel;
class FaceToolBar;
class FindModel;
class ListView;
class ViewSignal;

class FindActiveDetailsBoard_iPhone : public Board, public AlertDialogDelegate, public FaceToolBarDelegate {
 public:
  static constexpr std::string_view declaredClass = "FindActiveDetailsBoard_iPhone";
  static constexpr int commentPageSize = 20;
  static constexpr int likePageSize = 9999;
  static constexpr int maxCommentWeight = 1400;

  explicit FindActiveDetailsBoard_iPhone(Application& app);
  ~FindActiveDetailsBoard_iPhone() override;

  void setActiveData(Json post) { activeData_ = std::move(post); }
  void setUid(Json uid) { uid_ = std::move(uid); }
  const Json& activeData() const { return activeData_; }
  const Json& activeArray() const { return pages_.rows(); }
  // The comment being answered: {"cid", "ruid"}, or an empty object.
  const Json& replayItem() const { return replayItem_; }
  int cid() const { return cid_; }
  int replyNum() const { return replyNum_; }
  ListView* list();
  FaceToolBar* bar() const { return bar_.get(); }

  void sendTextAction(const std::string& text) override;
  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;
  void didAppear() override;
  void willDisappear() override;
  void rightTouched() override;

 private:
  bool ownsPost() const;
  // Page `page` of the list shown.
  ApiMessagePtr requestPage(int page);
  void showTab(int cid, int pageSize);
  void buildRows(ListView& list);
  void slideList(Points y);

  void like();
  void answer(ViewSignal& signal);
  void openPhoto(ViewSignal& signal);
  void openMemberFeed(const Json& user);

  void pageArrived(const ApiReply& reply);
  void commented(const ApiReply& reply);
  void liked(const ApiReply& reply);
  void deleted(const ApiReply& reply);

  ActiveModel* activeModel_ = nullptr;
  FindModel* findModel_ = nullptr;
  std::shared_ptr<FaceToolBar> bar_;
  CachedTextMetrics textHeights_;
  Json activeData_ = Json::object();
  Json uid_;
  Json replayItem_ = Json::object();
  int cid_ = 2;
  int pageSize_ = commentPageSize;
  int replyNum_ = 0;
  int goodNum_ = 0;
  int loading_ = 0;
  Pager pages_;
};

}  // namespace qzv
