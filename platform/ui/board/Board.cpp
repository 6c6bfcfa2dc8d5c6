#include "platform/ui/board/Board.h"

#include "platform/core/Application.h"
#include "platform/ui/board/ContainerView.h"
#include "platform/ui/layout/ElementKinds.h"
#include "platform/ui/layout/TemplateBuilder.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

Board::Board(Application& app) : ViewController(app), ApiResponder(app) { declareClass("Board"); }

ViewQuery Board::query(std::string_view selector) { return ViewQuery(*view(), selector); }

void Board::sendLifecycle(std::string_view name) {
  ViewSignal signal("Board", std::string(name));
  receive(signal);
}

std::shared_ptr<View> Board::loadView() {
  auto root = View::make<ContainerView>();
  root->setFrame(app().shared<Screen>().bounds());
  TemplateLibrary& library = app().shared<TemplateLibrary>();
  auto layout = templateOptional_ ? library.find(className()) : library.load(className());
  if (layout) TemplateBuilder::build(*layout, app().shared<ElementKinds>(), *root, className());
  root->setLayoutHook([this](ContainerView&) {
    if (viewsCreated_) sendLifecycle(LAYOUT_VIEWS);
  });
  return root;
}

void Board::viewDidLoad() {
  auto keepAlive = weak_from_this().lock();
  sendLifecycle(CREATE_VIEWS);
  viewsCreated_ = true;
  view()->setNeedsLayout();
  view()->layoutIfNeeded();
  sendLifecycle(LOAD_DATAS);
}

void Board::viewWillUnload() {
  sendLifecycle(DELETE_VIEWS);
  viewsCreated_ = false;
}

void Board::viewWillAppear(bool) { sendLifecycle(WILL_APPEAR); }
void Board::viewDidAppear(bool) { sendLifecycle(DID_APPEAR); }
void Board::viewWillDisappear(bool) { sendLifecycle(WILL_DISAPPEAR); }
void Board::viewDidDisappear(bool) { sendLifecycle(DID_DISAPPEAR); }

void Board::teardown() {
  unloadView();
  unload();
  cancelMessages();
}

}  // namespace qzv
