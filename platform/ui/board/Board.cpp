/*
 * Connects a board's lifecycle, server replies and teardown. View controller callbacks become
 * signals the board sends to itself, and handlers registered in the constructor pass them to the
 * virtual hooks. Settled messages go through settle(), which applies the ReplyRules, updates the
 * tip and decides whether the board's handler runs. teardown() ends views, observations, bindings
 * and messages in that order.
 */
#include "platform/ui/board/Board.h"

#include "platform/api/ApiMessage.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/board/ContainerView.h"
#include "platform/ui/layout/ElementKinds.h"
#include "platform/ui/layout/TemplateBuilder.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/window/Screen.h"

#include <exception>

namespace qzv {

Board::Board(Application& app) : ViewController(app), ApiResponder(app) {
  declareClass("Board");
  const std::pair<std::string_view, void (Board::*)()> hooks[] = {
      {CREATE_VIEWS, &Board::createViews},   {LAYOUT_VIEWS, &Board::layoutViews},
      {LOAD_DATAS, &Board::loadDatas},       {WILL_APPEAR, &Board::willAppear},
      {DID_APPEAR, &Board::didAppear},       {WILL_DISAPPEAR, &Board::willDisappear},
      {DID_DISAPPEAR, &Board::didDisappear}, {DELETE_VIEWS, &Board::deleteViews},
  };
  // The member pointers name virtual functions, so each call reaches the derived board's override
  // when the signal arrives, although they are registered while only the base is constructed.
  for (const auto& [signal, hook] : hooks)
    handle(std::string(signal), [this, hook = hook](ViewSignal&) { (this->*hook)(); });
}

ViewQuery Board::query(std::string_view selector) { return ViewQuery(*view(), selector); }

void Board::showLoading() { app().shared<ToastCenter>().showLoading(*this); }

void Board::dismissLoading() { app().shared<ToastCenter>().dismiss(*this); }

void Board::leftTouched() {
  // A board outside any stack has nothing to pop, and the touch is ignored.
  if (BoardStack* own = stack()) own->pop(true);
}

void Board::sendLifecycle(std::string_view name) {
  ViewSignal signal("Board", std::string(name));
  receive(signal);
}

void Board::onReply(const OperationName& operation, ReplyHandler handler, ReplyRules rules) {
  onMessage(operation, [this, handler = std::move(handler), rules = std::move(rules)](ApiMessage& message) {
    settle(message, handler, rules);
  });
}

void Board::settle(ApiMessage& message, const ReplyHandler& handler, const ReplyRules& rules) {
  // The handler is told of every state change; only a message that has reached its end goes
  // further.
  if (!message.settled()) return;
  // A handler may close the stack that holds the board.
  auto keepAlive = weak_from_this().lock();
  ApiReply reply(message);
  auto& tips = app().shared<ToastCenter>();
  const std::string failure = rules.failureText.empty() ? std::string(networkErrorText) : rules.failureText;
  auto notAccepted = [&rules] {
    if (rules.whenNotAccepted) rules.whenNotAccepted();
  };
  // A handler that throws on a reply it cannot read leaves the board as a
  // failure would: tip down, the failure text, still usable.
  const bool own = message.sentBy(this);
  auto run = [&] {
    try {
      handler(reply);
    } catch (const std::exception& error) {
      logHandlerFailure(app().log(), message, error);
      // A message the board did not send gets only the log entry: its tip and failure hook are not
      // this board's concern.
      if (!own) return;
      message.failInHandler("reply handler failed");
      if (!rules.plainReply) tips.showMessage(*this, failure);
      notAccepted();
    }
  };
  // Messages of other senders reach the handler only if the rules allow any sender and the reply
  // succeeded and was accepted. They never touch the tip here.
  if (!own) {
    if (rules.anySender && message.succeeded() && reply.accepted()) run();
    return;
  }
  // Plain replies skip the tip and the accepted check: success runs the handler, anything else
  // only whenNotAccepted.
  if (rules.plainReply) {
    if (message.succeeded()) run();
    else if (rules.whenNotAccepted) rules.whenNotAccepted();
    return;
  }
  if (message.cancelled()) {
    if (rules.cancelledText.empty()) tips.dismiss(*this);
    else tips.showMessage(*this, rules.cancelledText);
    return notAccepted();
  }
  if (message.failed() || !reply.hasMsg()) {
    tips.showMessage(*this, failure);
    return notAccepted();
  }
  if (!reply.accepted() && !rules.handlesRefusals) {
    // The text is chosen in order: the rule's refusal text, the reply's own detail, then the
    // failure text if both are empty.
    std::string text = rules.refusalText.empty() ? reply.msgdetail() : rules.refusalText;
    tips.showMessage(*this, text.empty() ? failure : text);
    return notAccepted();
  }
  // Taken down before the handler runs, so a tip the handler shows stays up. keepsLoading applies
  // to accepted replies only; a refusal passed to the handler still clears the tip.
  if (!reply.accepted() || !rules.keepsLoading) tips.dismiss(*this);
  run();
}

std::shared_ptr<View> Board::loadView() {
  auto root = View::make<ContainerView>();
  root->setFrame(app().shared<Screen>().bounds());
  TemplateLibrary& library = app().shared<TemplateLibrary>();
  auto layout = templateOptional_ ? library.find(className()) : library.load(className());
  if (layout) TemplateBuilder::build(*layout, app().shared<ElementKinds>(), *root, className());
  // Layouts that happen before createViews has run are not passed on, since layoutViews would work
  // on views not yet made.
  root->setLayoutHook([this](ContainerView&) {
    if (viewsCreated_) sendLifecycle(LAYOUT_VIEWS);
  });
  return root;
}

void Board::viewDidLoad() {
  auto keepAlive = weak_from_this().lock();
  sendLifecycle(CREATE_VIEWS);
  viewsCreated_ = true;
  // Layouts during CREATE_VIEWS were held back, so one is requested now; layoutViews then runs
  // before loadDatas.
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
  sendLifecycle(LOAD_DATAS);
}

void Board::viewWillUnload() {
  sendLifecycle(DELETE_VIEWS);
  // Cleared so that views loaded again also hold back layout signals until they are created.
  viewsCreated_ = false;
}

void Board::viewWillAppear(bool) { sendLifecycle(WILL_APPEAR); }
void Board::viewDidAppear(bool) { sendLifecycle(DID_APPEAR); }
void Board::viewWillDisappear(bool) { sendLifecycle(WILL_DISAPPEAR); }
void Board::viewDidDisappear(bool) { sendLifecycle(DID_DISAPPEAR); }

// Called by the deleter in make() before delete, while the derived object is still whole, so
// deleteViews and unload reach the overrides; from the base destructor they would not.
void Board::teardown() {
  unloadView();
  unload();
  endObservations();
  bindings_.clear();
  cancelMessages();
}

}  // namespace qzv
