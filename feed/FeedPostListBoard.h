// The base of the two boards that list feed posts (everybody's feed and a
// member's feed page): the shared feed model, the paging of the posts
// (20 a page) in the template list "#active", pull-to-refresh,
// load-more and the search replies of the board's own messages ("添加失败！"
// for a refusal). A subclass says whose posts (pid) and lays out its rows,
// measuring their texts through textHeights_.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/text/CachedTextMetrics.h"

namespace qzv {

class ActiveModel;
class ListView;

class FeedPostListBoard : public Board {
 public:
  const Json& pid() const { return pid_; }
  static constexpr int pageSize = 20;

  const Json& activeDetail() const { return pages_.rows(); }
  const Pager& pages() const { return pages_; }
  ListView* list();

 protected:
  FeedPostListBoard(Application& app, std::string className);

  void load() override;
  // Sets up the list; called by the subclass when its views are made.
  void prepareList();
  // Loads page 1 under the loading tip unless the shared flag says loaded.
  void reloadWhenNeeded();
  // The rows of the posts, laid out by the subclass.
  virtual void buildRows(ListView& list) = 0;

  ActiveModel* activeModel_ = nullptr;
  Pager pages_;
  Json pid_ = 0;
  // Row heights measure each post's text once, not at every reload.
  CachedTextMetrics textHeights_;

 private:
  ApiMessagePtr requestPage(int page);
  void endLoading();
  void postsArrived(const ApiReply& reply);
};

}  // namespace qzv
