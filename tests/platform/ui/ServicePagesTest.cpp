/*
 * Drives the pages that stand in for system services (payment, sharing, photo picking, contacts
 * and mail) the way a person would, by tapping and typing on a simulated screen. A test calls
 * present() on a presenter, or pick() on the photo library, with a callback, settles until the
 * page is in, acts on it, and settles again. The callback's answer is compared after the page has
 * gone. The callbacks write to locals of the test by reference, so those must outlive the page.
 */
#include "platform/device/Bitmap.h"
#include "platform/device/FolderPhotoLibrary.h"
#include "platform/device/ImageFile.h"
#include "platform/device/MailComposerPresenter.h"
#include "platform/device/PersonPickerPresenter.h"
#include "platform/sdk/PaymentPagePresenter.h"
#include "platform/sdk/ShareSheetPresenter.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/services/ServicePages.h"
#include "platform/ui/view/TextInput.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenTest.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// settle() lets a page slide in or out.
class ServicePagesTest : public ScreenTest {
 protected:
  ServicePagesTest() : ScreenTest(1) {
    // The tests use what find() returns for a presenter without a null check, so the pages are
    // installed before anything else happens.
    installServicePages(screen.app());
    board = screen.open<ProbeBoard>("Empty_iPhone", journal);
  }

  // Taps the list cell of item `index` in the list `selector` of the page shown.
  bool tapItem(std::string_view selector, std::size_t index) {
    // False means that the list is missing or the item has no cell at the moment. True says that
    // the tap was sent, not that the page did anything with it.
    ListView* list = screen.list(selector);
    if (!list) return false;
    TemplateCell* cell = list->cellAt(index);
    if (!cell) return false;
    screen.tapAt(cell->frameInWindow().center());
    return true;
  }

  Journal journal = makeJournal();
  std::shared_ptr<ProbeBoard> board;
};

TEST_F(ServicePagesTest, ThePaymentPageShowsWhatIsPaidAndAnswersOnceWithTheChoice) {
  std::vector<bool> answers;
  // 12'950 cents are shown as 129.50.
  screen.app().find<PaymentPagePresenter>()->present("丝绸围巾", Money::fromCents(12'950),
                                                     [&](bool confirmed) { answers.push_back(confirmed); });
  settle();
  EXPECT_EQ(screen.text("#subject"), "丝绸围巾");
  EXPECT_EQ(screen.text("#amount"), "￥129.50");
  EXPECT_TRUE(screen.tap("#confirm"));
  EXPECT_TRUE(answers.empty()) << "the answer comes once the page is gone";
  settle();
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_EQ(screen.stack().presented(), nullptr);
  EXPECT_FALSE(screen.tap("#confirm"));

  screen.app().find<PaymentPagePresenter>()->present("礼物", Money::fromCents(100), [&](bool c) { answers.push_back(c); });
  settle();
  ViewController* page = screen.stack().presented();
  ASSERT_NE(page, nullptr);
  // Closes the page without touching its buttons. The callback must still get its one answer, here
  // false, so that a caller is not left waiting.
  page->dismiss(false);
  screen.runUntilIdle();
  EXPECT_EQ(answers, (std::vector<bool>{true, false})) << "a page closed from outside is a cancel";
}

TEST_F(ServicePagesTest, WithoutAScreenToShowItOnAPageAnswersCancelAtOnce) {
  // A harness with no board opened has nothing to present on. The answer is expected without
  // settle(), so it has to come within present() itself.
  ScreenHarness bare;
  installServicePages(bare.app());
  std::vector<bool> answers;
  bare.app().find<PaymentPagePresenter>()->present("x", Money::fromCents(1), [&](bool c) { answers.push_back(c); });
  EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ServicePagesTest, TheShareSheetOffersTheTargetsInTheSheetsOrder) {
  std::vector<std::string> answers;
  // The sheet leaves out qzone, so no button for it may appear, and the session button must lie to
  // the left of the qq one.
  ShareSheet sheet{"青禾", "一件好商品", true, {ShareTarget::wechatSession, ShareTarget::qq, ShareTarget::sinaWeibo}};
  // An empty target is how a cancel arrives; it is noted as "none" to tell it from a target's key.
  auto decide = [&](std::optional<ShareTarget> target) { answers.push_back(target ? shareTargetKey(*target) : "none"); };
  screen.app().find<ShareSheetPresenter>()->present(sheet, decide);
  settle();
  EXPECT_EQ(screen.text("#share-wxsession"), "微信好友");
  EXPECT_LT(screen.frame("#share-wxsession").x, screen.frame("#share-qq").x);
  EXPECT_EQ(screen.find("#share-qzone"), nullptr);
  EXPECT_TRUE(screen.isVisible("#shareImage"));
  EXPECT_TRUE(screen.tap("#share-qq"));
  settle();
  screen.app().find<ShareSheetPresenter>()->present(sheet, decide);
  settle();
  EXPECT_TRUE(screen.tap("#cancel"));
  settle();
  EXPECT_EQ(answers, (std::vector<std::string>{"qq", "none"}));
}

class PhotoPickerPageTest : public ServicePagesTest {
 protected:
  // Runs after the base fixture's constructor, so the screen and its board are already there. The
  // three small images give the list the items 0 to 2, in the order a, b, c.
  PhotoPickerPageTest() {
    std::filesystem::path root = screen.testApp().dataDir();
    std::filesystem::create_directories(root / "library");
    for (const char* name : {"a.png", "b.png", "c.png"})
      EXPECT_TRUE(ImageFile::writePng(root / "library" / name, Bitmap(8, 8, 4)).ok());
    library = std::make_shared<FolderPhotoLibrary>(
        screen.app(), PhotoFolders{root / "library", root / "camera", root / "album", root / "tmp"});
  }

  // Runs one whole pick: opens the page, lets `person` act on it once it has slid in, and waits
  // until it is gone. The callback writes to this method's locals, so it must have run before the
  // return. `done` tells a real answer from the default result, which would otherwise be returned
  // looking like one.
  PickResult pick(int maxCount, const std::function<void()>& person) {
    PickResult result;
    bool done = false;
    library->pick({.maxCount = maxCount}, [&](PickResult r) {
      result = std::move(r);
      done = true;
    });
    settle();
    person();
    settle();
    EXPECT_TRUE(done);
    return result;
  }

  std::vector<std::string> names(const PickResult& result) {
    std::vector<std::string> files;
    for (const PickedMedia& item : result.items) files.push_back(item.sourceFile.filename().string());
    return files;
  }

  std::shared_ptr<FolderPhotoLibrary> library;
};

TEST_F(PhotoPickerPageTest, OneTapPicksAFileOfTheLibraryFolder) {
  // With a limit of one, the tap on item 1 ends the pick by itself; no bar button is needed.
  PickResult result = pick(1, [&] {
    EXPECT_EQ(screen.list("#photos")->total(), 3u);
    EXPECT_TRUE(tapItem("#photos", 1));
  });
  EXPECT_EQ(result.status, PickResult::Status::picked);
  EXPECT_EQ(names(result), std::vector<std::string>{"b.png"});
}

TEST_F(PhotoPickerPageTest, SeveralFilesArePickedInTheOrderTappedUpToTheLimit) {
  // The taps are c, a, b with a limit of two, so the result is c, a: neither folder order nor the
  // last two tapped. The right bar button ends the pick.
  PickResult result = pick(2, [&] {
    tapItem("#photos", 2);
    tapItem("#photos", 0);
    tapItem("#photos", 1);  // beyond the limit: ignored
    EXPECT_TRUE(screen.isVisible("#check"));
    EXPECT_TRUE(screen.tapBarButton(BarSide::right));
  });
  EXPECT_EQ(names(result), (std::vector<std::string>{"c.png", "a.png"}));
}

TEST_F(PhotoPickerPageTest, CancellingPicksNothing) {
  PickResult result = pick(1, [&] {
    EXPECT_TRUE(screen.tapBarButton(BarSide::left));
  });
  EXPECT_EQ(result.status, PickResult::Status::cancelled);
  EXPECT_TRUE(result.items.empty());
}

TEST_F(ServicePagesTest, ThePersonPickerShowsNamesAndNumbersAndAnswersTheOneTapped) {
  // The second person has no number, so the list must also cope with an empty phone list, and that
  // is the one tapped.
  std::vector<Contact> people{{"张三", {"13800000001"}, {}}, {"李四", {}, {}}};
  std::optional<std::size_t> chosen;
  screen.app().find<PersonPickerPresenter>()->present(people, [&](std::optional<std::size_t> i) { chosen = i; });
  settle();
  ListView* list = screen.list("#people");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->cellAt(0)->query("#phone").text(), "13800000001");
  EXPECT_EQ(list->cellAt(1)->query("#name").text(), "李四");
  tapItem("#people", 1);
  settle();
  EXPECT_EQ(chosen, std::optional<std::size_t>{1});
}

TEST_F(ServicePagesTest, TheMailComposerSendsTheDraftAsEditedOrSavesIt) {
  std::vector<std::pair<MailChoice, MailDraft>> answers;
  auto decide = [&](MailChoice choice, MailDraft draft) { answers.push_back({choice, std::move(draft)}); };
  MailDraft draft{"意见反馈", {"service@qzv.example"}, "很好用", false};
  screen.app().find<MailComposerPresenter>()->present(draft, decide);
  settle();
  EXPECT_EQ(screen.text("#to"), "service@qzv.example");
  // Typing adds to the text already in the field. The comma then separates two recipients, which
  // come back as two entries without the space.
  screen.type("#to", ", boss@qzv.example");
  screen.type("#body", "！");
  EXPECT_TRUE(screen.tapBarButton(BarSide::right));
  settle();
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0].first, MailChoice::send);
  EXPECT_EQ(answers[0].second.to, (std::vector<std::string>{"service@qzv.example", "boss@qzv.example"}));
  EXPECT_EQ(answers[0].second.body, "很好用！");

  // The first round's edits went into the draft that was handed back, so `draft` still holds its
  // first values and can be used again.
  screen.app().find<MailComposerPresenter>()->present(draft, decide);
  settle();
  EXPECT_TRUE(screen.tapBarButton(BarSide::left));
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"删除草稿", "存储草稿", "取消"}));
  // Cancelling the sheet leaves the composer open and unanswered, which is why the left button can
  // be tapped again to choose saving.
  screen.chooseSheet("取消");
  EXPECT_EQ(answers.size(), 1u) << "going on with the draft answers nothing";
  screen.tapBarButton(BarSide::left);
  screen.chooseSheet("存储草稿");
  settle();
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(answers[1].first, MailChoice::save);
  EXPECT_EQ(answers[1].second.subject, "意见反馈");
}

}  // namespace
}  // namespace qzv::test
