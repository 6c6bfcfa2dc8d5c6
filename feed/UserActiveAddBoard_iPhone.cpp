/*
 * Composes a post from text, faces and pictures and sends it. send checks the input and sets
 * isSend_, which blocks a second send until the reply or its failure hook clears it. The foot of
 * the screen is shared by the keyboard and the face panel: keyboardIsShow_ and emojShow_ record
 * which is up, and the keyboard notifications place the toolbar accordingly.
 */
#include "feed/UserActiveAddBoard_iPhone.h"

#include "chat/Emoji.h"
#include "common/PageLook.h"
#include "common/PopWithTip.h"
#include "common/TextWeight.h"
#include "feed/ActiveController.h"
#include "feed/ActiveModel.h"
#include "common/FaceText.h"
#include "feed/FacialEmojiView.h"
#include "feed/UserActivePhotoCell_iPhone.h"
#include "platform/core/Utf16.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/keyboard/KeyboardInfo.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/TextView.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

namespace {

constexpr const char* pageName = "DynamicAdd";
constexpr CellClassName cellClass{UserActivePhotoCell_iPhone::declaredClass};
}  // namespace

// The photo strip gets a closure, not a value, so it reads isSend_ as it stands when it asks.
UserActiveAddBoard_iPhone::UserActiveAddBoard_iPhone(Application& app)
    : Board(app), photos_(*this, {cellClass, "composer", true, [this] { return isSend_; }}), faces_(Emoji::allEmoji()) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(std::string(cellClass.text()), "DEL", [this](ViewSignal& signal) {
    if (const Json* entry = signal.objectJson()) photos_.remove(*entry);
  });
  // The hook clears isSend_ for a post that is not accepted; left set, it would make every later
  // send return at once.
  onReply(ActiveController::addActive, &UserActiveAddBoard_iPhone::posted,
          {.failureText = "添加失败！", .whenNotAccepted = [this] { isSend_ = false; }});
}

UserActiveAddBoard_iPhone::~UserActiveAddBoard_iPhone() = default;

void UserActiveAddBoard_iPhone::load() {
  activeModel_ = &bindShared<ActiveModel>();
}

ListView* UserActiveAddBoard_iPhone::photoList() { return query("#photoList").as<ListView>(); }
TextView* UserActiveAddBoard_iPhone::textView() { return query("#acticeTitle").as<TextView>(); }

void UserActiveAddBoard_iPhone::createViews() {
  PageLook::apply(*this, "发布动态");
  showBarButton(BarSide::right, BarButton::picture("sendcommit.png"));
  photos_.attach(photoList());
  if (TextView* text = textView())
    text->setChangeFilter([this](std::size_t, std::size_t, std::string_view typed) {
      if (typed != "\n") return true;
      returnPressed();
      return false;
    });

  const Size screen = app().shared<Screen>().size();
  const Points w = screen.width, h = screen.height;
  tb_ = photos_.makeToolbar(*view());
  emoji_ = photos_.addToolbarButton("emojiButton", "activeemoj.png", 105, [this] { disFaceKeyboard(); });

  scrollView_ = View::make<ScrollView>();
  scrollView_->setId("facePanel");
  // Starts at y = h, just below the screen, until disFaceKeyboard slides it up.
  scrollView_->setFrame(Rect{0, h, w, panelHeight});
  scrollView_->mutableStyle().backgroundImage = ImageRef::bundle("facesBack.png");
  scrollView_->setPagingEnabled(true);
  scrollView_->setContentSize(Size{w, panelHeight});
  auto faces = View::make<FacialEmojiView>(app(), Rect{1, 0, w, panelHeight});
  // shared_from_this needs a board already held by a shared_ptr, so this cannot move into the
  // constructor.
  faces->setDelegate(std::static_pointer_cast<UserActiveAddBoard_iPhone>(shared_from_this()));
  faces->loadFacialView(1, Size{});
  scrollView_->addSubview(faces);
  pageControl_ = View::make<PageIndicator>();
  pageControl_->setFrame(Rect{(w - 150) / 2, 237, 150, 20});
  pageControl_->setNumberOfPages(1);
  pageControl_->setCurrentPage(0);
  pageControl_->setDotColor(Color::rgb(195, 179, 163));
  pageControl_->setCurrentDotColor(Color::rgb(132, 104, 77));
  pageControl_->setHidden(true);
  scrollView_->addSubview(pageControl_);
  view()->addSubview(scrollView_);

  app().shared<KeyboardMonitor>();
  observeWhileLoaded(KeyboardMonitor::willChangeFrameNotification, [this](const Notification& notification) {
    if (auto info = KeyboardInfo::of(notification)) keyboardWillChangeFrame(*info);
  });
  observeWhileLoaded(KeyboardMonitor::didShowNotification, [this](const Notification&) { keyboardShown(); });
  observeWhileLoaded(KeyboardMonitor::didHideNotification, [this](const Notification&) { keyboardHidden(); });
}

void UserActiveAddBoard_iPhone::didAppear() {
  if (TextView* text = textView()) text->setEditable(true);
  // Analytics may be absent, and the page is then not logged. The name must match the one
  // willDisappear ends.
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView(pageName);
}

void UserActiveAddBoard_iPhone::willDisappear() {
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView(pageName);
}

void UserActiveAddBoard_iPhone::send() {
  if (isSend()) return;
  const std::string text = textView() ? textView()->text() : "";
  const std::string trimmed = trimWhitespace(text);
  ToastCenter& tips = app().shared<ToastCenter>();
  // Pictures or text alone are enough. The trimmed text serves the checks only; the text is sent
  // as typed.
  if (photos_.uploads().empty() && trimmed.empty()) {
    tips.showMessage(*this, "内容不能为空！");
    return;
  }
  // A weight equal to maxWeight still passes.
  if (convertToInt(trimmed) > maxWeight) {
    tips.showMessage(*this, "内容不得大于700个字或1400个字符！");
    return;
  }
  isSend_ = true;
  tips.showLoading(*this);
  app().shared<KeyboardMonitor>().endEditing();
  activeModel_->setLoaded(false);
  activeModel_->addActiceInfo(photos_.uploads(), text, this);
}

void UserActiveAddBoard_iPhone::posted(const ApiReply& reply) {
  isSend_ = false;
  // A missing result counts as 0 and so as a failure, which leaves the page open with its text and
  // pictures for another try.
  if (reply.result().value_or(0) >= 1) {
    // Cleared again although send did so, as a list that loaded in the meantime may have set the
    // flag.
    activeModel_->setLoaded(false);
    PopWithTip::pop(*this, "添加成功！");
    return;
  }
  app().shared<ToastCenter>().showMessage(*this, "添加失败！");
}

void UserActiveAddBoard_iPhone::getTakePhoto() { photos_.takePhoto(); }

void UserActiveAddBoard_iPhone::getPhotoLibrary() { photos_.pickFromLibrary(); }

void UserActiveAddBoard_iPhone::selectedFacialView(const std::string& face) {
  // The face goes to the end of the text, wherever the cursor stands.
  if (TextView* text = textView()) text->setText(text->text() + face);
}

void UserActiveAddBoard_iPhone::deleteSelected() {
  if (TextView* text = textView()) text->setText(FaceText::deleteLast(text->text(), faces_));
}

void UserActiveAddBoard_iPhone::slide(const std::shared_ptr<View>& view, Rect to) {
  // Starting from the current state lets a slide that is interrupted halfway turn round without a
  // jump.
  app().shared<Animator>().run(Animation({.duration = seconds(0.25), .beginFromCurrentState = true}).frame(view, to));
}

// Swaps the keyboard and the face panel. With neither up, as after Return, the second half runs
// and the keyboard comes first.
void UserActiveAddBoard_iPhone::disFaceKeyboard() {
  const Size screen = app().shared<Screen>().size();
  const Points w = screen.width, h = screen.height;
  if (keyboardIsShow_) {
    // Must be set before the text view gives up focus: keyboardHidden follows from that and would
    // otherwise drop the toolbar to the bottom.
    emojShow_ = true;
    // On a screen 568 points high the toolbar's lower edge lands at 568 - 216 = 352.
    slide(tb_, Rect{0, h - 216 - ComposerPhotoStrip::toolbarHeight, w, ComposerPhotoStrip::toolbarHeight});
    slide(scrollView_, Rect{0, h - panelHeight, w, panelHeight});
    pageControl_->setHidden(false);
    if (TextView* text = textView()) text->resignFirstResponder();
    keyboardIsShow_ = false;
    emoji_->setBackgroundImage(ImageRef::bundle("keyboard.png"));
    return;
  }
  // The toolbar is not moved here; the keyboard's frame notification places it once the text view
  // has focus.
  emojShow_ = false;
  slide(scrollView_, Rect{0, h, w, 216});
  if (TextView* text = textView()) text->becomeFirstResponder();
  pageControl_->setHidden(true);
  keyboardIsShow_ = true;
  emoji_->setBackgroundImage(ImageRef::bundle("activeemoj.png"));
}

void UserActiveAddBoard_iPhone::keyboardWillChangeFrame(const KeyboardInfo& info) {
  keyboardIsShow_ = true;
  photos_.placeToolbar(info.endFrame.height);
  // Kept because keyboardShown gets no frame of its own and places the toolbar by this height, cut
  // to whole points.
  height_ = static_cast<int>(info.endFrame.height);
}

void UserActiveAddBoard_iPhone::keyboardShown() {
  keyboardIsShow_ = true;
  photos_.placeToolbar(height_);
}

void UserActiveAddBoard_iPhone::keyboardHidden() {
  keyboardIsShow_ = false;
  // With the face panel up the toolbar has to stay above it.
  if (!emojShow_) photos_.placeToolbar(0);
}

// Closes keyboard and panel alike. The toolbar is lowered explicitly, since keyboardHidden leaves
// it in place while emojShow_ is set.
void UserActiveAddBoard_iPhone::returnPressed() {
  if (TextView* text = textView()) text->resignFirstResponder();
  keyboardIsShow_ = false;
  photos_.placeToolbar(0);
  emojShow_ = false;
  const Size screen = app().shared<Screen>().size();
  slide(scrollView_, Rect{0, screen.height, screen.width, 216});
}

}  // namespace qzv
