/*
 * Shows one card and turns its signals into pushed pages. The constructor wires the signals and
 * the photo reply, load binds the image model, and createViews builds a one-item list whose reload
 * callback reads that model. Appearing starts the photo request, and an accepted reply only
 * reloads the list, which picks up the new record through the callback. load must therefore run
 * before createViews, because the callback uses userImage_ unchecked.
 */
#include "profiles/UserBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/UserController.h"
#include "accounts/UserImageModel.h"
#include "common/BoardOpening.h"
#include "common/OpenAddressBook.h"
#include "common/OpenClaimList.h"
#include "common/OpenGifts.h"
#include "common/OpenMemberFeed.h"
#include "common/OpenOrderList.h"
#include "common/OpenOwnProducts.h"
#include "common/OpenSettings.h"
#include "common/OpenWallet.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/View.h"
#include "profiles/UserCell_iPhone.h"
#include "profiles/UserInfoBoard_iPhone.h"

namespace qzv {

UserBoard_iPhone::UserBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::shown);
  handle(UserCell_iPhone::declaredClass, "INFO", [this](ViewSignal&) {
    if (stack()) stack()->push(Board::make<UserInfoBoard_iPhone>(this->app()), true);
  });
  handle(UserCell_iPhone::declaredClass, "ACTIVE", [this](ViewSignal&) { open(OpenMemberFeed{}); });
  handle(UserCell_iPhone::declaredClass, "POCKET", [this](ViewSignal&) { open(OpenWallet{}); });
  handle(UserCell_iPhone::declaredClass, "WEARS", [this](ViewSignal&) { open(OpenOwnProducts{}); });
  handle(UserCell_iPhone::declaredClass, "ORDER", [this](ViewSignal&) { open(OpenOrderList{}); });
  handle(UserCell_iPhone::declaredClass, "GIFT", [this](ViewSignal&) { open(OpenGifts{}); });
  handle(UserCell_iPhone::declaredClass, "ACTIVIST", [this](ViewSignal&) { open(OpenClaimList{}); });
  handle(UserCell_iPhone::declaredClass, "ADDRESS", [this](ViewSignal&) { open(OpenAddressBook{}); });
  handle(UserCell_iPhone::declaredClass, "SETUP", [this](ViewSignal&) { open(OpenSettings{}); });
  // A reply can arrive while the views are gone, hence the check on list_; the next createViews
  // reloads from the model anyway.
  onReply(UserController::getUserImage, [this](const ApiReply&) {
    if (list_) list_->reloadData();
  }, {.refusalText = std::string(refusedText)});
}

template <class Request>
void UserBoard_iPhone::open(Request request) {
  // The page is built only when there is a stack to push it on; without one the tap does nothing.
  if (BoardStack* own = stack()) own->push(openBoard(app(), request), true);
}

void UserBoard_iPhone::load() { userImage_ = &bindOwn<UserImageModel>(); }

void UserBoard_iPhone::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  setTitle("我");
  showNavigationBar();
  list_ = query("#list").sharedAs<ListView>();
  if (!list_) return;
  list_->applyBaseInsets();
  list_->setLineCount(1);
  list_->setAnimationSeconds(0.25);
  list_->whileReloading([this](ListView& list) {
    list.setTotal(1);
    list.setItem(0, {UserCell_iPhone::declaredClass, userImage_->userImage(), {0, 0}, ListRule::shortestLine, {}});
  });
  list_->reloadData();
}

void UserBoard_iPhone::deleteViews() { list_.reset(); }

void UserBoard_iPhone::willAppear() { repairOffset(); }

// Offsets of -64, 0 and 64 count as resting positions and only get the base insets again. With any
// other offset the list returns to the top, and the sign of the old offset picks the insets: 30
// ends with the base insets, -20 with none.
void UserBoard_iPhone::repairOffset() {
  if (!list_) return;
  // Read before the offset is reset, since the choice of insets below depends on the old value.
  const Points y = list_->contentOffset().y;
  if (y == -64 || y == 64 || y == 0) {
    list_->applyBaseInsets();
    return;
  }
  list_->setContentOffset({0, 0});
  if (y > 0)
    list_->applyBaseInsets();
  else
    list_->setContentInset({});
}

void UserBoard_iPhone::didAppear() {
  // Nobody to ask for once signed out (the tab shows a moment longer).
  if (app().shared<CurrentUserStore>().ownId()) userImage_->getUserImage(this);
}

}  // namespace qzv
