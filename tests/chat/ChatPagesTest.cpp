/*
 * Checks the pages that open from a conversation: the place picker, web page, photo viewer, gift
 * sheet and photo browser, and clearing a chat. pushPicker and showPhotos put a page over a plain
 * screen, so it has something to return to when it closes. A test then feeds the scripted devices
 * or taps by name, calls settle or advances the clock so that pending work and animations run, and
 * only then looks at the screen. State carried between passes of a loop, such as an open alert or
 * saved pictures, is cleared by hand.
 */
#include "chat/ChatGiftBoard_iPhone.h"
#include "chat/ChatPhotoSlideBoard_iPhone.h"
#include "chat/ChatWebBoard_iPhone.h"
#include "chat/LocationViewController.h"
#include "chat/MessageReadManager.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/photo/PhotoBrowser.h"
#include "platform/ui/window/Window.h"
#include "platform/core/Application.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/map/MapView.h"
#include "platform/ui/tips/ProgressHud.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ProgressBar.h"
#include "tests/chat/ConversationFixture.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/render/SamplePictures.h"

#include <fstream>

namespace qzv::test {
namespace {

class Sent : public LocationViewDelegate {
 public:
  void sendLocationLatitude(double latitude, double longitude, const std::string& address) override {
    places.push_back({latitude, longitude, address});
  }
  struct Place {
    double latitude, longitude;
    std::string address;
  };
  std::vector<Place> places;
};

class ChatPagesTest : public ConversationFixture {
 protected:
  std::shared_ptr<LocationViewController> pushPicker(bool sendMode) {
    auto first = std::make_shared<ViewController>(app());
    screen.open(first);
    // Without a coordinate the controller picks a place to send; with one it only shows that
    // place.
    auto picker = sendMode ? std::make_shared<LocationViewController>(app())
                           : std::make_shared<LocationViewController>(app(), Coordinate{30.66, 104.07});
    picker->setDelegate(sent);
    screen.stack().push(picker, false);
    settle();
    return picker;
  }
  std::size_t pins(LocationViewController& picker) { return picker.mapView()->model().annotations().size(); }
  std::string picture() {
    // Each call writes the same photo.png again, so pages of one viewer share a picture and differ
    // only by index.
    std::filesystem::path file = screen.testApp().dataDir() / "photo.png";
    std::ofstream(file, std::ios::binary) << patternPng(60, 40);
    return file.string();
  }
  std::shared_ptr<ChatPhotoSlideBoard_iPhone> showPhotos(int pages, int index) {
    auto first = std::make_shared<ViewController>(app());
    screen.open(first);
    auto slides = Board::make<ChatPhotoSlideBoard_iPhone>(app());
    Json goods = Json::array();
    for (int i = 0; i < pages; ++i) goods.push_back({{"img_url", picture()}});
    slides->setGoods(goods);
    slides->setNavTitle("");
    slides->setIndex(index);
    first->present(slides, false);
    settle();
    return slides;
  }

  std::shared_ptr<Sent> sent = std::make_shared<Sent>();
};

// Walks one picker through a failed lookup, a good one and a second position. The button must wait
// for the address, not just the position, since both are sent together.
TEST_F(ChatPagesTest, ThePlaceIsSentOnlyOnceItWasNamed) {
  auto picker = pushPicker(true);
  ASSERT_NE(picker->sendButton(), nullptr);
  EXPECT_FALSE(picker->sendButton()->isEnabled());
  EXPECT_NE(app().shared<ScreenHud>().hud(*picker), nullptr) << "定位中";
  devices.geocoder.error = LocationError{LocationError::positionUnknown, "nothing here", ""};
  devices.location.sendPosition({31.23, 121.47});
  settle();
  EXPECT_FALSE(picker->sendButton()->isEnabled()) << "a failed geocoding names nothing";
  EXPECT_EQ(pins(*picker), 0u);

  devices.geocoder.error.reset();
  devices.location.sendPosition({31.23, 121.47});
  settle();
  // The later position replaces the earlier one: the pin count stays at 1 and 31.24, not 31.23, is
  // sent.
  devices.location.sendPosition({31.24, 121.48});
  settle();
  EXPECT_TRUE(picker->sendButton()->isEnabled());
  EXPECT_EQ(pins(*picker), 1u) << "two updates, one pin";
  ASSERT_TRUE(screen.tap("#sendLocation"));
  screen.advance(1);
  settle();
  ASSERT_EQ(sent->places.size(), 1u);
  EXPECT_DOUBLE_EQ(sent->places[0].latitude, 31.24);
  EXPECT_EQ(sent->places[0].address, "上海市黄浦区人民大道200号");
  EXPECT_NE(screen.top(), picker.get()) << "the screen pops itself";
}

// Both codes hide the spinner, but only positionUnknown raises an alert with the error's
// suggestion; denied stays silent.
TEST_F(ChatPagesTest, ALocatingFailureOfCodeZeroShowsItsSuggestion) {
  for (int code : {LocationError::positionUnknown, LocationError::denied}) {
    SCOPED_TRACE(code);
    auto picker = pushPicker(true);
    devices.location.sendError(LocationError{code, "failed", "请在设置中打开定位服务"});
    settle();
    EXPECT_EQ(app().shared<ScreenHud>().hud(*picker)->isShowing(), false);
    AlertDialog* alert = screen.alert();
    EXPECT_EQ(alert != nullptr, code == LocationError::positionUnknown);
    if (alert) {
      EXPECT_EQ(alert->message(), "请在设置中打开定位服务");
      EXPECT_EQ(screen.alertButtons(), (std::vector<std::string>{"确定"}));
      // Left open, this alert could still be found in the next pass, which expects none.
      screen.chooseAlertButton("确定");
    }
  }
}

TEST_F(ChatPagesTest, WithLocationServicesOffNoSpinnerShows) {
  // Set before the picker is pushed, because locating has begun by the time pushPicker returns.
  devices.location.enabled = false;
  auto picker = pushPicker(true);
  EXPECT_EQ(app().shared<ScreenHud>().hud(*picker), nullptr);
}

TEST_F(ChatPagesTest, ViewModeShowsThePlaceAndAsksNothing) {
  auto picker = pushPicker(false);
  EXPECT_EQ(picker->sendButton(), nullptr);
  EXPECT_EQ(devices.location.authorizationRequests, 0);
  EXPECT_TRUE(devices.location.clients.empty());
  EXPECT_EQ(pins(*picker), 1u);
  EXPECT_DOUBLE_EQ(picker->mapView()->model().region().center.latitude, 30.66);
}

// Escaping turns characters into their UTF-8 bytes, 跑 into %E8%B7%91, but leaves existing percent
// codes alone: a%20b does not become a%2520b.
TEST_F(ChatPagesTest, TheWebPageEscapesItsAddressOnceAndDropsItsBarWhenAllEnded) {
  EXPECT_EQ(ChatWebBoard_iPhone::escapeAddress("http://qzv.example/跑 步?q=a b"),
            "http://qzv.example/%E8%B7%91%20%E6%AD%A5?q=a%20b");
  EXPECT_EQ(ChatWebBoard_iPhone::escapeAddress("http://qzv.example/a%20b"), "http://qzv.example/a%20b");
  auto web = Board::make<ChatWebBoard_iPhone>(app());
  web->setUrl("http://qzv.example/a b");
  open(web);
  // Covering and uncovering the page makes it appear twice; the raw url must survive so that the
  // request is not escaped on top of an escaped one.
  auto over = std::make_shared<ViewController>(app());
  screen.stack().push(over, false);
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(web->url(), "http://qzv.example/a b") << "kept as given";
  EXPECT_EQ(web->requestAddress(), "http://qzv.example/a%20b") << "escaped once after two appearances";

  // Here a page without a server fails at once: every started load ended.
  EXPECT_EQ(web->chromeBar(), nullptr);

  web = Board::make<ChatWebBoard_iPhone>(app());
  // This page is built but not opened, so its bar is still there and progress can be fed in by
  // hand.
  web->view();
  ASSERT_NE(web->chromeBar(), nullptr);
  // One of four resources ended gives 0.25; four of four removes the bar for good.
  web->webViewDidReceiveResourceNumber(1, 4);
  EXPECT_FLOAT_EQ(static_cast<float>(web->chromeBar()->progress()), 0.25f);
  web->webViewDidReceiveResourceNumber(4, 4);
  EXPECT_EQ(web->chromeBar(), nullptr);
  web->webViewDidReceiveResourceNumber(1, 2);
  EXPECT_EQ(web->chromeBar(), nullptr) << "the bar does not come back";
}

TEST_F(ChatPagesTest, ThePhotoViewerShowsItsPagesFromTheStartIndex) {
  auto one = showPhotos(1, 0);
  ListView* list = one->query("#list").as<ListView>();
  PageIndicator* pager = one->query("#pager").as<PageIndicator>();
  ASSERT_TRUE(list && pager);
  EXPECT_EQ(list->total(), 1u);
  EXPECT_EQ(pager->numberOfPages(), 1);
  EXPECT_EQ(pager->currentPage(), 0);

  auto three = showPhotos(3, 2);
  list = three->query("#list").as<ListView>();
  ASSERT_TRUE(list);
  EXPECT_EQ(list->total(), 3u);
  // Pages are 320 wide, so index 2 starts at 640.
  EXPECT_DOUBLE_EQ(list->contentOffset().x, 640);
  EXPECT_EQ(three->query("#pager").as<PageIndicator>()->currentPage(), 2);
}

TEST_F(ChatPagesTest, SavingAPictureClosesTheViewerOnlyWhenItWasSaved) {
  for (bool fails : {true, false}) {
    SCOPED_TRACE(fails);
    auto slides = showPhotos(1, 0);
    devices.photos.saveError = fails ? "album full" : "";
    ASSERT_TRUE(screen.longPress("#slidePhoto", 1.2));
    settle();
    ASSERT_TRUE(screen.chooseSheet("保存图片"));
    settle();
    // The scripted album notes the attempt even when told to fail, so one picture is counted in
    // both passes; what differs is whether the viewer is still presented.
    EXPECT_EQ(devices.photos.savedImages.size(), 1u);
    EXPECT_EQ(slides->presenting() != nullptr, fails);
    devices.photos.savedImages.clear();
  }
  auto slides = showPhotos(1, 0);
  ASSERT_TRUE(screen.longPress("#slidePhoto", 1.2));
  settle();
  ASSERT_TRUE(screen.chooseSheet("取消"));
  settle();
  EXPECT_NE(slides->presenting(), nullptr) << "cancel leaves it open";
  ASSERT_TRUE(screen.tap("#slidePhoto"));
  screen.advance(1);
  settle();
  EXPECT_EQ(slides->presenting(), nullptr) << "a tap on the picture closes it";
}

TEST_F(ChatPagesTest, TheGiftSheetCountsFromOneAndNamesTheRecipient) {
  for (bool group : {false, true}) {
    SCOPED_TRACE(group);
    auto gifts = Board::make<ChatGiftBoard_iPhone>(app());
    gifts->setUserTitle("小明");
    gifts->setIsChatGroup(group);
    gifts->setChatter("peer");
    open(gifts);
    EXPECT_EQ(screen.text("#giftUser"), group ? "选择好友" : "小明");
    EXPECT_EQ(screen.isVisible("#selectUser"), group);
    // At 1 the minus key does nothing; three plus taps then give 4, and one minus 3.
    ASSERT_TRUE(screen.tap("#giftMinus"));
    EXPECT_EQ(screen.text("#giftCount"), "1");
    for (int i = 0; i < 3; ++i) {
      ASSERT_TRUE(screen.tap("#giftPlus"));
    }
    EXPECT_EQ(screen.text("#giftCount"), "4");
    ASSERT_TRUE(screen.tap("#giftMinus"));
    EXPECT_EQ(screen.text("#giftCount"), "3");
  }
  EXPECT_TRUE(calls("sendMessage").empty());
}

TEST_F(ChatPagesTest, TheGiftSheetsGroupViewPresentsTheMemberListOfItsGroup) {
  // The fake server has to be in place before the member list asks for its group.
  FakeServer& server = installFakeServer(app());
  auto gifts = Board::make<ChatGiftBoard_iPhone>(app());
  gifts->setUserTitle("跑步群");
  gifts->setIsChatGroup(true);
  gifts->setChatter("g1");
  open(gifts);
  gifts->pushGroupView();
  screen.advance(1);
  settle();
  ViewController* shown = screen.window().rootViewController();
  while (shown && shown->presented()) shown = shown->presented();
  // The list may come up inside another presented screen, so the chain is followed to the last
  // one, which must be a stack holding the list.
  auto* stack = dynamic_cast<BoardStack*>(shown);
  ASSERT_NE(stack, nullptr);
  ASSERT_NE(stack->top(), nullptr);
  EXPECT_EQ(stack->top()->navigationItem().title(), "群成员管理");
  ASSERT_EQ(server.requestsFor("qzv.group.member.get").size(), 1u);
  EXPECT_EQ(server.lastField("qzv.group.member.get", "gid"), "g1");
}

}  // namespace
}  // namespace qzv::test

namespace qzv::test {
namespace {

// showTab is written twice, on opening and on closing; removing it in between is what proves the
// second write.
TEST_F(ChatPagesTest, TheChatBrowserMarksTheTabWhenItShowsAndWhenItCloses) {
  auto first = std::make_shared<ViewController>(app());
  screen.open(first);
  SettingsStore& settings = app().shared<SettingsStore>();
  MessageReadManager& reader = app().shared<MessageReadManager>();
  reader.showBrowserWithImages({ImageRef::file(picture()), ImageRef::file(picture())});
  screen.advance(1);
  EXPECT_EQ(settings.plainValue("showTab"), Json("chat"));
  EXPECT_EQ(reader.numberOfPhotos(), 2u);
  // An index past the two pictures gives a reference without a source rather than an error.
  EXPECT_EQ(reader.photoAtIndex(5).source, ImageRef::Source::none);
  auto* browser = dynamic_cast<PhotoBrowser*>(screen.window().rootViewController()->presented());
  ASSERT_NE(browser, nullptr);
  settings.removePlain("showTab");
  ASSERT_TRUE(screen.tap("#photoPage0"));
  screen.advance(1);
  EXPECT_EQ(settings.plainValue("showTab"), Json("chat"));
  EXPECT_EQ(screen.window().rootViewController()->presented(), nullptr);
}

// There are two ways in: the notification clears at once, but only for the group it names, while
// calling removeAllMessages on the chat first asks.
TEST_F(ChatPagesTest, RemovingAllMessagesClearsOnlyThatGroupsChatOrAsksFirst) {
  im->receiveOffline({text("peer", "群里", nowMs() - dayMs, true)});
  screen.runUntilIdle();
  openChat(true, groupRecord());
  ASSERT_EQ(rows().size(), 2u);
  app().notifications().post("RemoveAllMessages", std::string("g2"));
  settle();
  EXPECT_EQ(rows().size(), 2u);
  app().notifications().post("RemoveAllMessages", std::string("g1"));
  settle();
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(hint(), "没有消息！");
  // One call in total shows that the g2 notification never reached the client.
  EXPECT_EQ(calls("removeAllMessages").size(), 1u);

  // The chat is empty by now, so a new message gives the second removal something to remove.
  im->receive(text("peer", "又来", nowMs(), true));
  settle();
  chat->removeAllMessages();
  ASSERT_NE(screen.alert(), nullptr);
  EXPECT_EQ(screen.alert()->message(), "是否删除");
  ASSERT_TRUE(screen.chooseAlertButton("确定"));
  settle();
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(calls("removeAllMessages").size(), 2u);
}

}  // namespace
}  // namespace qzv::test
