// The "me" tab, first board of the root board's route "user", titled "我":
// one card (UserCell_iPhone) with the member's main photo, nickname and
// number, and the nine entries to the member's own areas (own profile page,
// own feed, wallet, own products, orders, gifts, rights claims, delivery
// addresses, settings), each pushed as a new page. Each time it has come on
// screen while a member is signed in it asks for the main photo and redraws
// the card when the reply is accepted ("加载失败！" when refused). As it is about to appear it puts a
// list left scrolled at an odd offset back to the top and shows the tab bar.
//
// Owned by its stack; lives as long as the tab. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>

namespace qzv {

class ListView;
class UserImageModel;

class UserBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserBoard_iPhone";
  static constexpr std::string_view refusedText = "加载失败！";

  explicit UserBoard_iPhone(Application& app);

  ListView* list() const { return list_.get(); }

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;
  void didAppear() override;

 private:
  template <class Request>
  void open(Request request);
  void repairOffset();

  UserImageModel* userImage_ = nullptr;
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
