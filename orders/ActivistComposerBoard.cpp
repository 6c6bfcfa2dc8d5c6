/*
 * Runs the screen on which a member writes a statement with photos, either to open a claim or to
 * add to one. The twin chosen at construction fixes the class name, the title, the operation
 * listened to and the model call made. createViews() wires the photo strip, the text and the
 * keyboard; send() checks the input, raises isSend_ and hands text and uploads to ActivistModel.
 * The reply then ends in sent() when accepted or in the whenNotAccepted callback otherwise, and
 * both lower isSend_ again.
 */
#include "orders/ActivistComposerBoard.h"

#include "common/PageLook.h"
#include "common/PopWithTip.h"
#include "orders/ActivistController.h"
#include "orders/ActivistModel.h"
#include "orders/OrderModel.h"
#include "platform/api/ApiReply.h"
#include "platform/core/Utf16.h"
#include "platform/ui/keyboard/KeyboardInfo.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/TextView.h"

namespace qzv {

namespace {

constexpr CellClassName cellClass{"UserActivePhotoCell_iPhone"};

struct TwinRow {
  const char* className;
  const char* title;
  OperationName operation;
};

// The rows are function-local statics, so the returned reference stays valid after the call.
const TwinRow& rowOf(ActivistComposerBoard::Twin twin) {
  static const TwinRow claim{"UserRightsAddBoard_iPhone", "申请维权", ActivistController::addUserRights};
  static const TwinRow material{"ActivistDetailAddBoard_iPhone", "补充资料", ActivistController::addUserRightsDetail};
  return twin == ActivistComposerBoard::Twin::claim ? claim : material;
}
}  // namespace

std::shared_ptr<Board> ActivistComposerBoard::claim(Application& app, const std::string& orderNum) {
  return Board::make<ActivistComposerBoard>(app, Twin::claim, orderNum);
}

std::shared_ptr<Board> ActivistComposerBoard::material(Application& app, const std::string& rightsNum) {
  return Board::make<ActivistComposerBoard>(app, Twin::material, rightsNum);
}

// The strip gets a callback instead of a value, so it reads isSend_ as it stands at each call.
// isSend_ is declared after photos_ and is therefore not yet initialised while the strip is being
// constructed.
ActivistComposerBoard::ActivistComposerBoard(Application& app, Twin twin, std::string number)
    : Board(app),
      twin_(twin),
      number_(std::move(number)),
      photos_(*this, {cellClass, "claims", false, [this] { return isSend_; }}) {
  declareClass(rowOf(twin).className);
  setTabbar(Tabbar::hidden);
  handle(std::string(cellClass.text()), "DEL", [this](ViewSignal& signal) {
    if (const Json* entry = signal.objectJson()) photos_.remove(*entry);
  });
  // sent() sees accepted replies only; the other outcomes must lower isSend_ here, or the board
  // would refuse every later send.
  onReply(rowOf(twin).operation, &ActivistComposerBoard::sent,
          {.failureText = "添加失败！", .cancelledText = "添加失败！", .whenNotAccepted = [this] { isSend_ = false; }});
}

void ActivistComposerBoard::load() {
  // send() and sent() use activist_ without a null check, so load() has to run before either.
  activist_ = &bindShared<ActivistModel>();
}

ListView* ActivistComposerBoard::photoList() { return query("#photoList").as<ListView>(); }
TextView* ActivistComposerBoard::textView() { return query("#acticeTitle").as<TextView>(); }

void ActivistComposerBoard::createViews() {
  PageLook::apply(*this, rowOf(twin_).title);
  showBarButton(BarSide::right, BarButton::picture("sendcommit.png"));
  photos_.attach(photoList());
  if (TextView* text = textView())
    text->setChangeFilter([this](std::size_t, std::size_t, std::string_view typed) {
      // Only an insertion that is exactly one newline counts as the return key and is kept out of
      // the text; a pasted "a\nb" goes in whole.
      if (typed != "\n") return true;
      returnPressed();
      return false;
    });

  photos_.makeToolbar(*view());

  app().shared<KeyboardMonitor>();
  observeWhileLoaded(KeyboardMonitor::willChangeFrameNotification, [this](const Notification& notification) {
    if (auto info = KeyboardInfo::of(notification)) {
      keyboardIsShow_ = true;
      photos_.placeToolbar(info->endFrame.height);
      height_ = static_cast<int>(info->endFrame.height);
    }
  });
  // This notification's frame is not read: the toolbar goes to the height last stored by the frame
  // change, or to the initial 216 if none has come.
  observeWhileLoaded(KeyboardMonitor::didShowNotification, [this](const Notification&) {
    keyboardIsShow_ = true;
    photos_.placeToolbar(height_);
  });
  observeWhileLoaded(KeyboardMonitor::didHideNotification, [this](const Notification&) {
    keyboardIsShow_ = false;
    photos_.placeToolbar(0);
  });
}

void ActivistComposerBoard::willAppear() {
  if (TextView* text = textView()) text->setEditable(true);
}

void ActivistComposerBoard::send() {
  if (isSend()) return;
  const std::string text = textView() ? textView()->text() : "";
  ToastCenter& tips = app().shared<ToastCenter>();
  if (trimWhitespace(text).empty()) {
    tips.showMessage(*this, "内容不能为空！");
    return;
  }
  // Raised only after the checks, because a reply is what lowers it; a blank text that raised it
  // would lock the board.
  isSend_ = true;
  tips.showLoading(*this);
  app().shared<KeyboardMonitor>().endEditing();
  activist_->setLoaded(false);
  if (twin_ == Twin::claim)
    activist_->addUserRights(photos_.uploads(), text, number_, this);
  else
    activist_->addUserRightsDetail(photos_.uploads(), text, number_, this);
}

void ActivistComposerBoard::sent(const ApiReply& reply) {
  isSend_ = false;
  // For a new claim, acceptance is enough; added material must also report result 1. isSend_ is
  // already down here, so the member can send again.
  if (twin_ == Twin::material && reply.result() != 1) {
    app().shared<ToastCenter>().showMessage(*this, "添加失败！");
    return;
  }
  // Cleared a second time because a list or claim reply that arrived during the send would have
  // set the flag again.
  activist_->setLoaded(false);
  if (twin_ == Twin::claim) app().shared<OrderModel>().setLoaded(false);
  PopWithTip::pop(*this, "添加成功！");
}

void ActivistComposerBoard::getTakePhoto() { photos_.takePhoto(); }

void ActivistComposerBoard::getPhotoLibrary() { photos_.pickFromLibrary(); }

void ActivistComposerBoard::returnPressed() {
  if (TextView* text = textView()) text->resignFirstResponder();
  keyboardIsShow_ = false;
  photos_.placeToolbar(0);
}

}  // namespace qzv
