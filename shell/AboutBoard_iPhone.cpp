/*
 * Runs the about page: its view signals either push a fresh board on the page's stack or ask for a
 * rating. Each appearance requests the store address through the model; addressReply copies it
 * into address_, and the rating path works from that copy. askForRating shows a prompt with this
 * board as delegate, and the button callback hands the address to the SystemBrowser.
 */
#include "shell/AboutBoard_iPhone.h"

#include "chat/MessageController.h"
#include "common/PageLook.h"
#include "chat/MessageManageModel.h"
#include "platform/device/SystemBrowser.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "shell/Agreement_Board_iPhone.h"
#include "shell/FeedBackBoard_iPhone.h"
#include "shell/Introduce_Board_iPhone.h"
#include "common/ObjectFormat.h"
#include "shell/QuestionBoard_iPhone.h"
#include "shell/QzvCallBoard_iPhone.h"

namespace qzv {

AboutBoard_iPhone::AboutBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(declaredClass, "goods", [this](ViewSignal&) { askForRating(); });
  handle(declaredClass, "feedback", [this](ViewSignal&) { push(Board::make<FeedBackBoard_iPhone>(this->app())); });
  handle(declaredClass, "troduct", [this](ViewSignal&) { push(Board::make<Introduce_Board_iPhone>(this->app())); });
  handle(declaredClass, "question", [this](ViewSignal&) { push(Board::make<QuestionBoard_iPhone>(this->app())); });
  handle(declaredClass, "rule", [this](ViewSignal&) { push(Board::make<Agreement_Board_iPhone>(this->app())); });
  handle(declaredClass, "call", [this](ViewSignal&) { push(Board::make<QzvCallBoard_iPhone>(this->app())); });
  onReply(MessageController::getAppAddress, &AboutBoard_iPhone::addressReply);
  messageManageModel_ = &bindOwn<MessageManageModel>();
}

void AboutBoard_iPhone::createViews() { PageLook::apply(*this, "关于拾青禾"); }

void AboutBoard_iPhone::willAppear() {
  query("#tips").text(app().settings().textOr("copyright", ""));
  showLoading();
  messageManageModel_->getAppAddress(this);
}

void AboutBoard_iPhone::push(std::shared_ptr<Board> board) {
  // Outside a stack the new board is simply dropped.
  if (BoardStack* own = stack()) own->push(std::move(board));
}

void AboutBoard_iPhone::addressReply(const ApiReply&) {
  const Json& address = messageManageModel_->address();
  // An address that is no string clears the stored one, and askForRating then does nothing until
  // another comes.
  address_ = address.is_string() ? std::optional<std::string>(address.get<std::string>()) : std::nullopt;
}

void AboutBoard_iPhone::askForRating() {
  if (!address_ || address_->empty()) return;
  std::string name = app().settings().textOr("display_name", "");
  // With no cancel title the two buttons take indexes 0 and 1 in this order, which the delegate
  // method relies on.
  auto alert = AlertDialog::make(app(), formatObjects("去给'%@'打分吧！", {name}), "您的评价对我们很重要", std::nullopt,
                                 {"稍后评价", "去评价"});
  alert->setDelegate(*this);
  alert->show();
}

void AboutBoard_iPhone::alertViewClickedButtonAtIndex(AlertDialog&, int buttonIndex) {
  // The address is checked again because a reply can clear it while the prompt is open.
  if (buttonIndex != 1 || !address_) return;
  SystemBrowser* browser = app().find<SystemBrowser>();
  if (browser && browser->canOpen(*address_)) browser->openUrl(*address_);
}

}  // namespace qzv
