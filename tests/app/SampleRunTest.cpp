// The qzv program against the built sample server, driven by the tours a
// person takes (tests/shell/run/SampleSignIn.txt,
// tests/accounts/run/SampleRegistration.txt and tests/chat/run/MessageCentre.txt): the tours' expect-text lines
// check each screen; the shots they leave show what the texts cannot.
#include "platform/ui/image/ImageDecoder.h"
#include "generated/BuildPaths.h"
#include "tests/app/SampleServerProcess.h"
#include "tests/support/TestApp.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

namespace qzv::test {
namespace {

const std::filesystem::path sourceDir = QZV_SOURCE_DIR;
const std::filesystem::path signInTour = sourceDir / "tests" / "shell" / "run" / "SampleSignIn.txt";
const std::filesystem::path registrationTour = sourceDir / "tests" / "accounts" / "run" / "SampleRegistration.txt";
const std::filesystem::path messageCentreTour = sourceDir / "tests" / "chat" / "run" / "MessageCentre.txt";
const std::filesystem::path marketTour = sourceDir / "tests" / "market" / "run" / "SampleMarket.txt";
const std::filesystem::path memberTour = sourceDir / "tests" / "profiles" / "run" / "MemberPages.txt";
const std::filesystem::path editorTour = sourceDir / "tests" / "profiles" / "run" / "ProfileEditor.txt";
const std::filesystem::path introductionsTour = sourceDir / "tests" / "profiles" / "run" / "Introductions.txt";
const std::filesystem::path peopleTour = sourceDir / "tests" / "social" / "run" / "People.txt";
const std::filesystem::path productTour = sourceDir / "tests" / "market" / "run" / "ProductPages.txt";
const std::filesystem::path publishTour = sourceDir / "tests" / "market" / "run" / "PublishAProduct.txt";
const std::filesystem::path buyingTour = sourceDir / "tests" / "orders" / "run" / "BuyAProduct.txt";
const std::filesystem::path groupsTour = sourceDir / "tests" / "social" / "run" / "Groups.txt";
const std::filesystem::path conversationTour = sourceDir / "tests" / "chat" / "run" / "Conversation.txt";
const std::filesystem::path walletTour = sourceDir / "tests" / "payment" / "run" / "Wallet.txt";
const std::filesystem::path discoverTour = sourceDir / "tests" / "social" / "run" / "DiscoverGroups.txt";
const std::filesystem::path samplePhoto = sourceDir / "tools" / "sample-server" / "photos" / "portrait.jpg";

constexpr int pixelsPerPoint = 2;
constexpr int tabCount = 5;
constexpr double tabBarTop = 520;

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

bool isPurple(std::uint32_t pixel) {
  int r = (pixel >> 16) & 255, g = (pixel >> 8) & 255, b = pixel & 255;
  return r > 150 && g < 150 && b > 180;
}

int purplePixels(const Image& shot, const Rect& area) {
  int count = 0;
  for (int y = static_cast<int>(area.y * pixelsPerPoint); y < (area.y + area.height) * pixelsPerPoint; ++y)
    for (int x = static_cast<int>(area.x * pixelsPerPoint); x < (area.x + area.width) * pixelsPerPoint; ++x)
      count += isPurple(shot.pixel(x, y));
  return count;
}

// The tab the tab bar shows as selected: the one drawn most in the
// client's purple.
int selectedTab(const Image& shot) {
  const double width = static_cast<double>(shot.pixelWidth()) / pixelsPerPoint / tabCount;
  const double height = static_cast<double>(shot.pixelHeight()) / pixelsPerPoint - tabBarTop;
  int best = -1, bestCount = 0;
  for (int tab = 0; tab < tabCount; ++tab) {
    int count = purplePixels(shot, {tab * width, tabBarTop, width, height});
    if (count > bestCount) {
      best = tab;
      bestCount = count;
    }
  }
  return best;
}

bool channelsClose(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16})
    if (std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)) > tolerance)
      return false;
  return true;
}

// The share of pixels that differ between two shots of the same size, in
// `area` (points) or the whole shot.
double differingShare(const Image& a, const Image& b, std::optional<Rect> area = std::nullopt) {
  if (a.pixelWidth() != b.pixelWidth() || a.pixelHeight() != b.pixelHeight()) return 1;
  const Rect points = area.value_or(Rect{0, 0, static_cast<double>(a.pixelWidth()) / pixelsPerPoint,
                                         static_cast<double>(a.pixelHeight()) / pixelsPerPoint});
  long differing = 0, all = 0;
  for (int y = static_cast<int>(points.y * pixelsPerPoint); y < (points.y + points.height) * pixelsPerPoint; ++y)
    for (int x = static_cast<int>(points.x * pixelsPerPoint); x < (points.x + points.width) * pixelsPerPoint; ++x) {
      ++all;
      differing += !channelsClose(a.pixel(x, y), b.pixel(x, y), 16);
    }
  return all ? static_cast<double>(differing) / static_cast<double>(all) : 0;
}

struct RunResult {
  int status = -1;
  std::string output;
};

class SampleRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_GT(server.start(error), 0) << error;
    // As the run command does: the camera sees the sample photos, the data
    // folder starts empty.
    server.writeOverlay(overlay, samplePhoto.parent_path(), album);
  }

  // Runs qzv with `tour` on the fresh data folder, headless or, given a
  // display, in a window on it.
  RunResult run(const std::filesystem::path& tour, const VirtualDisplay* display = nullptr) {
    std::filesystem::path log = folder.path() / "log.txt";
    std::string command = (display ? "DISPLAY=" + display->name() + " " : std::string()) + "timeout 240 " +
                          quoted(QZV_PROGRAM) + (display ? "" : " --headless") + " --config " + quoted(overlay) + " --data " +
                          quoted(data) + " --script " + quoted(tour) + " --shots " + quoted(shots) + " > " +
                          quoted(log) + " 2>&1";
    int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output.str()};
  }

  ImagePtr shot(const std::string& name) const {
    ImagePtr image = ImageDecoder::decodeFile(shots / (name + ".png"));
    EXPECT_TRUE(image) << "no shot " << name;
    if (image) {
      EXPECT_EQ(image->pixelWidth(), 320 * pixelsPerPoint);
      EXPECT_EQ(image->pixelHeight(), 568 * pixelsPerPoint);
    }
    return image;
  }

  // The registration's shots: the chosen portrait on the photo button, the
  // new member on the market tab after the registration and after signing
  // in again.
  void expectRegistrationShots() const {
    ImagePtr portrait = ImageDecoder::decodeFile(samplePhoto);
    ImagePtr profile = shot("04-birthday-wheel");
    ImagePtr registered = shot("07-registered");
    ImagePtr signedInAgain = shot("10-signed-in-again");
    ASSERT_TRUE(portrait && profile && registered && signedInAgain);
    // The photo button's centre (160, 130) shows the portrait's centre.
    EXPECT_TRUE(channelsClose(profile->pixel(160 * pixelsPerPoint, 130 * pixelsPerPoint),
                              portrait->pixel(portrait->pixelWidth() / 2, portrait->pixelHeight() / 2), 24));
    EXPECT_EQ(selectedTab(*registered), 0);
    EXPECT_LT(differingShare(*registered, *signedInAgain), 0.01);
  }

  SampleServerProcess server{QZV_SAMPLE_SERVER};
  TempDir folder;
  std::filesystem::path overlay = folder.path() / "overlay.json";
  std::filesystem::path data = folder.path() / "data";
  std::filesystem::path shots = folder.path() / "shots";
  std::filesystem::path album = folder.path() / "album";
};

TEST_F(SampleRunTest, TheSampleMemberSignsInTakesTheTourAndSignsOut) {
  RunResult result = run(signInTour);
  ASSERT_EQ(result.status, 0) << result.output;

  ImagePtr signIn = shot("03-sign-in");
  ImagePtr market = shot("05-market");
  ImagePtr find = shot("06-find");
  ImagePtr signedOut = shot("19-signed-out");
  ASSERT_TRUE(signIn && market && find && signedOut);
  EXPECT_EQ(selectedTab(*market), 0);
  EXPECT_EQ(selectedTab(*find), 1);
  // After the sign-out the sign-in board is back as it was at first: no
  // mask, alert or tip left over it.
  EXPECT_LT(differingShare(*signIn, *signedOut), 0.01);
}

TEST_F(SampleRunTest, TheSampleMemberReadsTheMessageCentreAndAllowsAnApplication) {
  RunResult result = run(messageCentreTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr messages = shot("01-messages");
  ImagePtr back = shot("05-back-to-messages");
  ASSERT_TRUE(messages && back);
  EXPECT_EQ(selectedTab(*messages), 3);
  EXPECT_EQ(selectedTab(*back), 3);
}

TEST_F(SampleRunTest, TheSampleMemberChatsAndFindsTheTextAgain) {
  RunResult result = run(conversationTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr chat = shot("02-chat");
  ImagePtr sent = shot("03-text-sent");
  ImagePtr reopened = shot("09-reopened");
  ASSERT_TRUE(chat && sent && reopened);
  EXPECT_GT(differingShare(*chat, *sent), 0.05);
}

// The share of pixels in `area` (points) that are neither white nor the
// grey of a picture still loading.
double pictureShare(const Image& shot, const Rect& area) {
  long drawn = 0, all = 0;
  for (int y = static_cast<int>(area.y * pixelsPerPoint); y < (area.y + area.height) * pixelsPerPoint; ++y)
    for (int x = static_cast<int>(area.x * pixelsPerPoint); x < (area.x + area.width) * pixelsPerPoint; ++x) {
      std::uint32_t pixel = shot.pixel(x, y);
      ++all;
      drawn += !channelsClose(pixel, 0xffffff, 8) && !channelsClose(pixel, 0xc0c0c0, 8);
    }
  return all ? static_cast<double>(drawn) / static_cast<double>(all) : 0;
}

TEST_F(SampleRunTest, TheSampleMemberBrowsesTheMarketByCategoryAndPage) {
  RunResult result = run(marketTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr market = shot("market");
  ImagePtr category = shot("market-category");
  ImagePtr pageTwo = shot("market-page-two");
  ASSERT_TRUE(market && category && pageTwo);
  EXPECT_EQ(selectedTab(*market), 0);
  // The banner's poster and the first pair's pictures came from the server.
  EXPECT_GT(pictureShare(*market, {0, 110, 320, 150}), 0.5);
  EXPECT_GT(pictureShare(*category, {0, 110, 320, 150}), 0.3);
  EXPECT_GT(differingShare(*category, *pageTwo), 0.05);
}

TEST_F(SampleRunTest, TheSampleMemberSeesTheMemberPagesAndFollowsAMember) {
  RunResult result = run(memberTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr me = shot("01-me");
  ImagePtr card = shot("04-qr-card");
  ImagePtr member = shot("07-member");
  ASSERT_TRUE(me && card && member);
  EXPECT_EQ(selectedTab(*me), 4);
  // The card's code and the member's background and photos came out as pictures.
  EXPECT_GT(pictureShare(*card, {70, 190, 180, 180}), 0.3);
  EXPECT_GT(pictureShare(*member, {0, 64, 320, 320}), 0.5);
}

TEST_F(SampleRunTest, TheSampleMemberRenamesHerselfInTheProfileEditor) {
  RunResult result = run(editorTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr editor = shot("01-editor");
  ASSERT_TRUE(editor);
  // The photo wall shows the member's photos from the server.
  EXPECT_GT(pictureShare(*editor, {0, 74, 320, 80}), 0.3);
}

TEST_F(SampleRunTest, TheSampleMemberRecordsAVoiceIntroductionInTheEditor) {
  RunResult result = run(introductionsTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr idle = shot("02-recorder");
  ImagePtr recording = shot("03-recording");
  ASSERT_TRUE(idle && recording);
  // The record button is a grey ring at rest and fills purple while it records; the level bars show.
  const Rect button{118, 220, 84, 84};
  EXPECT_LT(purplePixels(*idle, button), 100);
  EXPECT_GT(purplePixels(*recording, button), 8000);
  EXPECT_GT(purplePixels(*recording, {225, 245, 35, 55}), purplePixels(*idle, {225, 245, 35, 55}) + 300);
  // The uploaded recording came back from the server for listening.
  EXPECT_TRUE(std::filesystem::exists(data / "Documents" / "tempuserAudio.mp3"));
}

TEST_F(SampleRunTest, TheSampleMemberFindsAFriendByNickAndAGroupByNumber) {
  RunResult result = run(peopleTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr friends = shot("01-friends");
  ImagePtr group = shot("07-group-found");
  ASSERT_TRUE(friends && group);
  EXPECT_EQ(selectedTab(*friends), 2);
  // The friends' avatars came from the server.
  EXPECT_GT(pictureShare(*friends, {12, 155, 60, 60}), 0.5);
}

TEST_F(SampleRunTest, TheSampleMemberOpensAProductItsPicturesItsSellerAndTheFilter) {
  RunResult result = run(productTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr detail = shot("detail"), viewer = shot("viewer"), seller = shot("seller"), filtered = shot("filtered");
  ASSERT_TRUE(detail && viewer && seller && filtered);
  // The viewer shows the product's picture on black; the seller's rows their thumbnails.
  EXPECT_TRUE(channelsClose(viewer->pixel(10, 10), 0x000000, 8));
  EXPECT_GT(pictureShare(*viewer, {0, 150, 320, 260}), 0.5);
  EXPECT_GT(pictureShare(*seller, {10, 110, 70, 70}), 0.5);
  EXPECT_EQ(selectedTab(*filtered), 0);
}

TEST_F(SampleRunTest, TheSampleMemberPublishesAProductWithAPhotoFromTheAlbum) {
  RunResult result = run(publishTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr editor = shot("editor"), market = shot("market");
  ASSERT_TRUE(editor && market);
  // The first tile (below the rules banner) shows the picked photo, the second is still empty.
  const std::uint32_t photo = editor->pixel(40 * pixelsPerPoint, 155 * pixelsPerPoint);
  const std::uint32_t emptyTile = editor->pixel(120 * pixelsPerPoint, 155 * pixelsPerPoint);
  EXPECT_FALSE(channelsClose(photo, emptyTile, 24));
  EXPECT_EQ(selectedTab(*market), 0);
}

TEST_F(SampleRunTest, TheSampleMemberBuysAProductAndPaysOnThePaymentPage) {
  RunResult result = run(buyingTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr placing = shot("02-order-placing");
  ImagePtr orders = shot("05-orders");
  ASSERT_TRUE(placing && orders);
  // The product's picture on order placing, the orders' pictures on the list.
  EXPECT_GT(pictureShare(*placing, {15, 170, 70, 70}), 0.5);
  EXPECT_GT(pictureShare(*orders, {12, 150, 70, 70}), 0.5);
}

TEST_F(SampleRunTest, TheSampleMemberJoinsGroupsAndOpensTheSettingsOfHisOwn) {
  RunResult result = run(groupsTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr paid = shot("03-paid-group");
  ImagePtr members = shot("07-members");
  ASSERT_TRUE(paid && members);
  // The paid group's photos, and the members' avatars and gender badges.
  EXPECT_GT(pictureShare(*paid, {5, 100, 70, 70}), 0.5);
  EXPECT_GT(pictureShare(*members, {10, 140, 40, 40}), 0.5);
  EXPECT_GT(pictureShare(*members, {86, 150, 40, 20}), 0.5);
}

TEST_F(SampleRunTest, TheSampleMemberBrowsesGroupsFoundsOneAndReordersThePhotosOfHisOwn) {
  RunResult result = run(discoverTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr groups = shot("02-groups"), created = shot("05-created"), editor = shot("06-editor"),
           swapped = shot("07-swapped");
  ASSERT_TRUE(groups && created && editor && swapped);
  EXPECT_EQ(selectedTab(*shot("01-discover")), 1);
  // The groups' photos, the camera photo of the new group, the owned group's photos.
  EXPECT_GT(pictureShare(*groups, {12, 74, 60, 60}), 0.5);
  EXPECT_GT(pictureShare(*created, {12, 74, 60, 60}), 0.5);
  EXPECT_GT(pictureShare(*editor, {4, 108, 72, 72}), 0.5);
  // Photo 2 and photo 4 changed places.
  EXPECT_GT(differingShare(*editor, *swapped, Rect{84, 108, 72, 72}), 0.3);
  EXPECT_GT(differingShare(*editor, *swapped, Rect{244, 108, 72, 72}), 0.3);
}

TEST_F(SampleRunTest, TheSampleMemberSeesTheWalletAndGivesAFriendGifts) {
  RunResult result = run(walletTour);
  ASSERT_EQ(result.status, 0) << result.output;
  ImagePtr wallet = shot("01-wallet"), gifts = shot("08-gifts"), given = shot("12-given");
  ASSERT_TRUE(wallet && gifts && given);
  // The gift pictures came from the server.
  EXPECT_GT(pictureShare(*gifts, {14, 78, 80, 78}), 0.3);
}

TEST_F(SampleRunTest, ANewMemberRegistersSignsOutAndSignsInAgain) {
  RunResult result = run(registrationTour);
  ASSERT_EQ(result.status, 0) << result.output;
  expectRegistrationShots();
}

TEST_F(SampleRunTest, ANewMemberRegistersInAWindow) {
  if (!VirtualDisplay::available()) GTEST_SKIP() << "Xvfb is not installed";
  VirtualDisplay display;
  std::string error;
  ASSERT_TRUE(display.start(error)) << error;
  RunResult result = run(registrationTour, &display);
  ASSERT_EQ(result.status, 0) << result.output;
  expectRegistrationShots();
}

TEST(ClientStartTest, ABadDataFolderOrServerSettingIsOneLineAndStatusTwo) {
  TempDir folder;
  std::filesystem::path file = folder.path() / "a-file";
  std::ofstream(file) << "not a folder";
  struct Case {
    std::string what;
    std::string server;  // the "server" setting as JSON
    std::filesystem::path data;
    std::string said;
  };
  const Case cases[] = {
      {"data folder is a file", "\"http://127.0.0.1:1\"", file, file.string()},
      {"data folder inside a file", "\"http://127.0.0.1:1\"", file / "inside", file.string()},
      {"server is a number", "8080", folder.path() / "data", "\"server\""},
      {"server is a list", "[\"http://127.0.0.1:1\"]", folder.path() / "data", "\"server\""},
      {"server is no web address", "\"ftp://127.0.0.1\"", folder.path() / "data", "\"server\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::path overlay = folder.path() / "overlay.json";
    std::ofstream(overlay) << "{\"server\": " << c.server << "}\n";
    std::filesystem::path log = folder.path() / "log.txt";
    std::string command = "timeout 60 " + quoted(QZV_PROGRAM) + " --headless --config " + quoted(overlay) +
                          " --data " + quoted(c.data) + " --screenshot " + quoted(folder.path() / "s.png") + " > " +
                          quoted(log) + " 2>&1";
    int status = std::system(command.c_str());
    std::stringstream output;
    output << std::ifstream(log).rdbuf();
    std::string said = output.str();
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2) << said;
    EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(said.find("terminate"), std::string::npos) << said;
    EXPECT_TRUE(said.starts_with("qzv: ")) << said;
  }
}

}  // namespace
}  // namespace qzv::test
