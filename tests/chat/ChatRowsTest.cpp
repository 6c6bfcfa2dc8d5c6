/*
 * Checks single chat rows against hand-worked frames, heights, visibility and router events. Most
 * tests build a model from a message body, a sender and a group flag, pass it to showRow and read
 * the subviews of the returned cell; the height and identifier checks call static functions that
 * need no cell. Tap tests go through the screen and then read the shared journal, which keeps
 * events in the order they were raised. The loops that show several rows take each one off again
 * before the next.
 */
#include "chat/ChatRouterEvents.h"
#include "chat/EMChatAudioBubbleView.h"
#include "chat/EMChatImageBubbleView.h"
#include "chat/EMChatVideoBubbleView.h"
#include "chat/EMChatViewCell.h"
#include "platform/ui/image/RemoteImageView.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "tests/chat/ChatFixture.h"

namespace qzv::test {
namespace {

using ChatRowsTest = ChatFixture;

// Sets only the type and the pixel size, no file or thumbnail, so the bubble's size has to come
// from these two numbers alone.
ImMessageBody pictureOf(int width, int height) {
  ImMessageBody body;
  body.type = ImBodyType::image;
  body.size = {width, height};
  return body;
}

ImMessageBody voice() { return ImMessageBody::makeVoice(ImVoice{"a.wav", "a", 3}); }

TEST_F(ChatRowsTest, ReuseIdentifiersNameSideAndType) {
  struct Case {
    ImMessageBody body;
    const char* from;
    const char* identifier;
  };
  ImMessageBody other;
  // A type that has no suffix of its own: the expected identifier in the last case stops after the
  // side.
  other.type = static_cast<ImBodyType>(9);
  const Case cases[] = {
      {ImMessageBody::makeText("a"), "me", "MessageCellSenderText"},
      {pictureOf(1, 1), "peer", "MessageCellReceiverImage"},
      {ImMessageBody::makeVideo("v.mp4", "v"), "me", "MessageCellSenderVideo"},
      {ImMessageBody::makeLocation(1, 2, "x"), "peer", "MessageCellReceiverLocation"},
      {voice(), "me", "MessageCellSenderAudio"},
      {other, "peer", "MessageCellReceiver"},
  };
  // The temporary model pointer lives until the end of the full expression, so the reference
  // passed on stays valid during the call.
  for (const Case& c : cases)
    EXPECT_EQ(EMChatViewCell::cellIdentifierForMessageModel(*model(c.body, c.from)), c.identifier);
}

TEST_F(ChatRowsTest, PictureBubblesAndRowHeights) {
  struct Case {
    ImSize size;
    Size bubble;
    Points row;
  };
  // The longer side is scaled to 120, then 21 is added to the width and 16 to the height: 240x120
  // becomes 120x60, so the bubble is 141x76. The row is 8 higher than the bubble, 84 here. A size
  // with a zero in it, even 300x0, falls back to the 120x120 square and so never divides by zero
  // into an odd frame.
  for (const Case& c : {Case{{240, 120}, {141, 76}, 84}, Case{{120, 240}, {81, 136}, 144},
                        Case{{200, 200}, {141, 136}, 144}, Case{{0, 0}, {141, 136}, 144},
                        Case{{300, 0}, {141, 136}, 144}}) {
    MessageModelPtr m = model(pictureOf(c.size.width, c.size.height));
    auto cell = showRow(m);
    // A row may have no bubble at all, and the next check dereferences it, so a null ends the test
    // here.
    ASSERT_NE(cell->bubbleView(), nullptr);
    EXPECT_EQ(cell->bubbleView()->frame().size(), c.bubble) << c.size.width << "x" << c.size.height;
    // The static heights must agree with the bubble as laid out in the cell; otherwise rows would
    // overlap or leave gaps.
    EXPECT_EQ(EMChatImageBubbleView::heightForBubble(app(), *m), c.bubble.height);
    EXPECT_EQ(EMChatViewCell::heightForMessageModel(app(), *m), c.row);
    cell->removeFromSuperview();
  }
  // 58 is the height of a voice row. A received group row adds 20 for the sender's name, giving
  // 78, while an own group row shows no name and stays at 58.
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(app(), *model(voice())), 58);
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(app(), *model(voice(), "peer", true)), 78);
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(app(), *model(voice(), "me", true)), 58);
  ImMessageBody other;
  other.type = static_cast<ImBodyType>(7);
  // A type without a bubble still gets a row of normal height, so code that reads bubbleView() has
  // to allow for null.
  auto row = showRow(model(other, "peer", true));
  EXPECT_EQ(row->bubbleView(), nullptr);
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(app(), *model(other, "peer", true)), 78);
  EXPECT_EQ(EMChatViewCell::heightForMessageModel(app(), *model(other)), 58);
}

TEST_F(ChatRowsTest, RowsPlaceHeadAndBubbleBySide) {
  MessageModelPtr own = model(pictureOf(240, 120), "me");
  auto mine = showRow(own);
  EXPECT_EQ(mine->headImageView().frame(), (Rect{275, 8, 40, 40}));
  // The right edge stays 5 left of the head, at 270, so a wider bubble grows to the left: x is 129
  // here.
  EXPECT_EQ(mine->bubbleView()->frame(), (Rect{275 - 5 - 141, 8, 141, 76}));
  auto theirs = showRow(model(pictureOf(240, 120)), 100);
  EXPECT_EQ(theirs->headImageView().frame(), (Rect{5, 8, 40, 40}));
  // The mirror image: the head ends at 5 + 40 = 45 and the bubble starts 5 further on.
  EXPECT_EQ(theirs->bubbleView()->frame().x, 50);
  EXPECT_EQ(theirs->activityView(), nullptr) << "received rows have no state views";
  auto* picture = static_cast<EMChatImageBubbleView*>(theirs->bubbleView());
  // Accounts for the 21 and 16 added to the picture: 13 on the left and 8 on the right, 8 above
  // and 8 below.
  EXPECT_EQ(picture->imageView().frame(), (Rect{13, 8, 120, 60}));
  EXPECT_EQ(picture->imageView().image(), ImageRef::bundle("imageDownloadFail.png"))
      << "a received picture with neither thumbnail nor image";
  EXPECT_EQ(theirs->headImageView().placeholder(), ImageRef::bundle("chatListCellHead"));
}

TEST_F(ChatRowsTest, ASendersHeadFromAnEarlierRunsServerShowsFromThisOne) {
  MessageModelPtr m = model(ImMessageBody::makeText("你好"));
  m->headImageURL = "http://127.0.0.1:43001/uploads/7.jpg";
  auto row = showRow(m);
  // For a loopback address the port is swapped for the current server's and the path is kept; the
  // https address below passes through unchanged.
  EXPECT_EQ(row->headImageView().address(), "http://127.0.0.1:1/uploads/7.jpg");
  m->headImageURL = "https://cdn.example/7.jpg";
  // Setting the same model again on the same cell must work out the address afresh, as happens
  // when a cell is reused.
  row->setMessageModel(m);
  EXPECT_EQ(row->headImageView().address(), "https://cdn.example/7.jpg");
}

TEST_F(ChatRowsTest, OwnRowsShowTheDeliveryState) {
  struct Case {
    ImDeliveryState state;
    bool readAcked;
    bool container, spinning, resend, read;
  };
  // The container is visible exactly when one of its three parts is. Pending and failed both offer
  // the resend button, and a delivered message shows something only once it has been read.
  const Case cases[] = {
      {ImDeliveryState::pending, false, true, false, true, false},
      {ImDeliveryState::failed, false, true, false, true, false},
      {ImDeliveryState::delivering, false, true, true, false, false},
      {ImDeliveryState::delivered, true, true, false, false, true},
      {ImDeliveryState::delivered, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    MessageModelPtr m = model(ImMessageBody::makeText("你好"), "me");
    m->message->deliveryState = c.state;
    m->message->isReadAcked = c.readAcked;
    auto cell = showRow(m);
    int state = static_cast<int>(c.state);
    EXPECT_EQ(!cell->activityView()->isHidden(), c.container) << state;
    EXPECT_EQ(cell->activtiy()->isAnimating(), c.spinning) << state;
    EXPECT_EQ(!cell->retryButton()->isHidden(), c.resend) << state;
    EXPECT_EQ(!cell->hasRead()->isHidden(), c.read) << state;
    Rect box = cell->activityView()->frame();
    Rect bubble = cell->bubbleView()->frame();
    // The container is 20 wide except when the read mark shows, when it takes the mark's width.
    // Its right edge stays 5 from the bubble, so the extra width goes to the left.
    EXPECT_EQ(box.width, c.read ? cell->hasRead()->frame().width : 20) << state;
    EXPECT_EQ(box.maxX(), bubble.x - 5);
    EXPECT_EQ(box.center().y, bubble.center().y);
    cell->removeFromSuperview();
  }
}

TEST_F(ChatRowsTest, TheResendButtonAndTheHeadRaiseTheirEvents) {
  MessageModelPtr m = model(ImMessageBody::makeText("你好"), "me");
  // Pending is one of the states that show the resend button, which has to be visible to be
  // tapped.
  m->message->deliveryState = ImDeliveryState::pending;
  auto cell = showRow(m);
  screen.tapAt(cell->retryButton()->frameInWindow().center());
  screen.tapAt(cell->headImageView().frameInWindow().center());
  screen.advance(0.5);
  // Comparing the whole list also proves that neither tap raised a second event, and a mismatch
  // stops the test before the indexing below.
  ASSERT_EQ(journal->names(), (std::vector<std::string>{chatevents::resendTap, chatevents::headImageTap}));
  // The event carries a raw EMChatViewCell pointer. any_cast needs exactly that type and throws on
  // another, even a base class.
  EXPECT_EQ(std::any_cast<EMChatViewCell*>(journal->events[0].info.at(chatevents::resendCellKey)), cell.get());
  EXPECT_EQ(EventJournal::modelOf(journal->events[1]), m);
}

TEST_F(ChatRowsTest, NamesShowOnlyOnReceivedGroupRows) {
  struct Case {
    const char* from;
    bool group;
    bool named;
  };
  for (const Case& c : {Case{"peer", true, true}, Case{"me", true, false}, Case{"peer", false, false},
                        Case{"me", false, false}}) {
    MessageModelPtr m = model(ImMessageBody::makeText("x"), c.from, c.group);
    // Set in every case, so a hidden label is down to the side or the group flag and not to a
    // missing name.
    m->nickName = "小红";
    auto cell = showRow(m);
    EXPECT_EQ(!cell->nameLabel().isHidden(), c.named) << c.from << c.group;
    if (c.named) {
      EXPECT_EQ(cell->nameLabel().text(), "小红");
      // Directly under the head, which ends at 8 + 40 = 48. Its height is the 20 by which received
      // group rows are taller.
      EXPECT_EQ(cell->nameLabel().frame(), (Rect{5, 48, 40, 20}));
    }
    cell->removeFromSuperview();
  }
}

TEST_F(ChatRowsTest, ThePlayButtonRaisesOnlyTheVideoEvent) {
  ImMessageBody movie = ImMessageBody::makeVideo("v.mp4", "v");
  movie.size = {320, 240};
  MessageModelPtr m = model(movie);
  auto cell = showRow(m);
  auto* video = static_cast<EMChatVideoBubbleView*>(cell->bubbleView());
  // 320x240 scales to 120x90, so the bubble is 141x106 and the 50-point button centred in it
  // starts at 45.5, 28.
  EXPECT_EQ(video->videoPlayButton().frame(), (Rect{141 / 2.0 - 25, 106 / 2.0 - 25, 50, 50}));
  screen.tapAt(video->videoPlayButton().frameInWindow().center());
  screen.advance(0.5);
  EXPECT_EQ(journal->names(), std::vector<std::string>{chatevents::videoTap});
  // Emptied so that the next comparison sees only the second tap.
  journal->events.clear();
  Rect picture = video->imageView().frameInWindow();
  // Close to the picture's corner and clear of the button in the middle, so the tap lands on the
  // bubble itself.
  screen.tapAt(Point{picture.x + 6, picture.y + 6});
  screen.advance(0.5);
  ASSERT_EQ(journal->names(), std::vector<std::string>{chatevents::imageBubbleTap});
  EXPECT_EQ(EventJournal::modelOf(journal->events[0]), m);
}

}  // namespace
}  // namespace qzv::test
