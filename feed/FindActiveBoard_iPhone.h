// The feed list ("动态"): the posts of everybody (pid 0) or of one member,
// 20 a page, with pull-to-refresh and load-more. Each post is a
// FindActiveDetailCell_iPhone row. From a row the member likes a post not
// yet liked (every row of that post shows it), deletes an own post after a
// confirmation (every row of that post leaves), opens a picture in the
// photo viewer, the poster's feed page and the post detail; the right bar
// button opens the composer. The list loads page 1 each time it comes on
// screen with the shared feed model's loaded flag clear, and clears it
// when the member leaves. It acts only on the replies to its own messages.
//
// Opened through OpenAllFeed; owned by its stack. Main-loop thread only.
#pragma once

#include "feed/FeedPostListBoard.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"

namespace qzv {

class FindModel;
class ViewSignal;

class FindActiveBoard_iPhone : public FeedPostListBoard, public AlertDialogDelegate {
 public:
  explicit FindActiveBoard_iPhone(Application& app);

  void setPid(Json pid) { pid_ = std::move(pid); }

  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;
  void didAppear() override;
  void willDisappear() override;
  void leftTouched() override;
  void rightTouched() override;

 private:
  void buildRows(ListView& list) override;

  void like(ViewSignal& signal);
  void askDelete(ViewSignal& signal);
  void openPhoto(ViewSignal& signal);
  void openDetail(ViewSignal& signal);
  void openPoster(ViewSignal& signal);

  void liked(const ApiReply& reply);
  void deleted(const ApiReply& reply);

  FindModel* findModel_ = nullptr;
  Json activeData_;
  Json delData_;
};

}  // namespace qzv
