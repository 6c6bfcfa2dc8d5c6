/*
 * Builds the gift sheet in code as panels stacked at the bottom of the screen. createViews makes
 * the controls and ties the buttons to close, subtraction and add; willAppear then fills in the
 * recipient, so the title and the group flag must be set before the sheet appears. The quantity is
 * held only in the count label's text, which both stepper methods read back through count.
 */
#include "chat/ChatGiftBoard_iPhone.h"
#include "common/BoardOpening.h"
#include "common/OpenGiftGroupChooser.h"

#include "platform/core/Application.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/window/Screen.h"

#include <charconv>
#include <string>

namespace qzv {

ChatGiftBoard_iPhone::ChatGiftBoard_iPhone(Application& app) : Board(app) { declareClass(declaredClass); }

void ChatGiftBoard_iPhone::createViews() {
  const Points w = app().shared<Screen>().bounds().width, h = app().shared<Screen>().height();
  view()->setBackgroundColor(std::nullopt);
  // The handler keeps a plain pointer to the board, so a button made here must not be tapped once
  // the board is gone.
  auto button = [this](Rect frame, const char* id, void (ChatGiftBoard_iPhone::*action)()) {
    auto made = View::make<Button>();
    made->setFrame(frame);
    made->setId(id);
    if (action) made->addAction(ControlEvent::touchUpInside, [this, action] { (this->*action)(); });
    return made;
  };

  auto header = View::make<View>();
  // With h = 568 the header spans 368 to 418, the gift strip 418 to 528 and the bottom bar 528 to
  // 568; changing one height means moving its neighbours.
  header->setFrame(Rect{0, h - 200, w, 50});
  header->mutableStyle().backgroundImage = ImageRef::bundle("chatTop.png");
  header->setBackgroundColor(Color::white(1));
  auto lead = View::make<Label>();
  lead->setFrame(Rect{10, 10, 110, 30});
  lead->setText("您正在送礼给");
  header->addSubview(lead);
  userLabel_ = View::make<Label>();
  userLabel_->setId("giftUser");
  userLabel_->setFrame(Rect{lead->frame().maxX() + 5, 10, 140, 30});
  userLabel_->setText("幻想，不现实");
  header->addSubview(userLabel_);
  // Lies over the recipient label, from x 120 to 270, hidden until willAppear finds a group chat.
  // The close button is placed from this frame even while it is hidden: 270 + 10 = 280.
  selectUser_ = button(Rect{lead->frame().maxX(), 10, 150, 30}, "selectUser", &ChatGiftBoard_iPhone::close);
  selectUser_->setImage(ImageRef::bundle("selectUser.png"), ControlState::normal);
  selectUser_->setHidden(true);
  header->addSubview(selectUser_);
  auto closer = button(Rect{selectUser_->frame().maxX() + 10, 10, 30, 30}, "closeGift", &ChatGiftBoard_iPhone::close);
  closer->setImage(ImageRef::bundle("closeGift.png"), ControlState::normal);
  header->addSubview(closer);
  view()->addSubview(header);

  auto gifts = View::make<ScrollView>();
  gifts->setFrame(Rect{0, h - 150, w, 110});
  gifts->setBackgroundColor(Color::rgb(225, 234, 243));
  gifts->setContentSize(Size{w, 110});
  gifts->setPagingEnabled(true);
  auto page = View::make<View>();
  page->setFrame(Rect{0, 10, w / 4, 110});
  for (int k = 0; k < 4; ++k) {
    auto gift = View::make<Button>();
    // With w = 320 the buttons start at 5, 85, 165 and 245, each 70 wide, which leaves 10 between
    // neighbours.
    gift->setFrame(Rect{k * w / 4 + 5, 0, w / 4 - 10, 95});
    gift->setImage(ImageRef::bundle("gift" + std::to_string(k + 2) + ".png"), ControlState::normal);
    page->addSubview(gift);
  }
  gifts->addSubview(page);
  view()->addSubview(gifts);

  auto pages = View::make<PageIndicator>();
  pages->setFrame(Rect{(w - 150) / 2, h - 60, 150, 20});
  pages->setNumberOfPages(1);
  pages->setCurrentPage(0);
  pages->setDotColor(Color::rgb(195, 179, 163));
  pages->setCurrentDotColor(Color::rgb(132, 104, 77));
  view()->addSubview(pages);

  auto bottom = View::make<View>();
  bottom->setFrame(Rect{0, h - 40, w, 40});
  bottom->mutableStyle().backgroundImage = ImageRef::bundle("bottomgift.png");
  bottom->setBackgroundColor(Color::white(0.96));
  auto minus = button(Rect{40, 2, 30, 40}, "giftMinus", &ChatGiftBoard_iPhone::subtraction);
  minus->setTitle("-");
  bottom->addSubview(minus);
  countLabel_ = View::make<Label>();
  countLabel_->setId("giftCount");
  countLabel_->setFrame(Rect{minus->frame().maxX(), 2, 35, 38});
  countLabel_->mutableStyle().textAlignment = TextAlignment::center;
  countLabel_->setText("1");
  bottom->addSubview(countLabel_);
  auto plus = button(Rect{countLabel_->frame().maxX(), 2, 30, 40}, "giftPlus", &ChatGiftBoard_iPhone::add);
  plus->setTitle("+");
  bottom->addSubview(plus);
  view()->addSubview(bottom);
}

void ChatGiftBoard_iPhone::willAppear() {
  // createViews sets both recipient views, so testing the label covers the button too.
  if (!userLabel_) return;
  if (isChatGroup_) {
    userLabel_->setText("选择好友");
    selectUser_->setHidden(false);
  } else {
    userLabel_->setText(userTitle_);
  }
}

int ChatGiftBoard_iPhone::count() const {
  int n = 1;
  if (!countLabel_) return n;
  const std::string& text = countLabel_->text();
  // std::from_chars leaves n alone when it cannot read a number, so the result falls back to 1.
  std::from_chars(text.data(), text.data() + text.size(), n);
  return n;
}

void ChatGiftBoard_iPhone::subtraction() {
  const int n = count();
  // 2 becomes 1, and 1 is written back as 1.
  if (countLabel_) countLabel_->setText(std::to_string(n > 1 ? n - 1 : n));
}

void ChatGiftBoard_iPhone::add() {
  if (countLabel_) countLabel_->setText(std::to_string(count() + 1));
}

void ChatGiftBoard_iPhone::close() { dismiss(true); }

void ChatGiftBoard_iPhone::pushGroupView() {
  present(BoardStack::make(app(), openBoard(app(), OpenGiftGroupChooser{chatter_})), true);
}

void ChatGiftBoard_iPhone::leftTouched() {
  // Without a stack there is nothing to pop, and the call does nothing.
  if (BoardStack* own = stack()) own->pop(true);
}

}  // namespace qzv
