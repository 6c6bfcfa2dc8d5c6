// The owner's group editor: the fields, the save, the photo actions and
// their replies, the photo grid's drags.
#include "social/GroupDetailBoard_iPhone.h"

#include "common/PhotoSwapGrid.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/list/ListView.h"
#include "social/FindModel.h"
#include "social/UserGroupDetailBoard_iPhone.h"
#include "tests/social/GroupScreens.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qzv::test {
namespace {

// The fixture puts the editor on the stack and gives the tests its grid by slot number. Records
// come from owned(), taps and drags go through slotCentre(), and shownTiles() reads back what the
// grid shows. Slots count from 1 throughout, while the list's cells count from 0.
class GroupEditorTest : public GroupScreens {
 protected:
  // The owned group 601 with `photos` photos (ids 801...).
  static Json owned(int photos, const Json& price = "12.5", const Json& approval = 1) {
    // The 1 is the role that makes the group the user's own; the joining tests pass 3 and 4 in the
    // same place.
    Json record = groupRecord(601, 1, price);
    Json list = Json::array();
    // Slot n holds id 800 + n, so a request's id names the tile that was touched: slot 3 gives
    // "803".
    for (int i = 1; i <= photos; ++i)
      list.push_back({{"group_img_id", std::to_string(800 + i)}, {"group_img_img", "/g/" + std::to_string(i) + ".jpg"},
                      {"group_img_thum", "/g/" + std::to_string(i) + "s.jpg"}, {"group_img_sort", i}});
    record["group_imgs"] = list;
    record["group_app"] = approval;
    record["group_detail"] = "每周一本书";
    return record;
  }
  GroupDetailBoard_iPhone* openEditor(const Json& record) {
    // A page below is opened only once, so a test can pop the editor and open another without
    // emptying the stack.
    if (!screen.top()) open<PageBelow>();
    // The board is made from the record directly. Opening it this way asks the server for nothing,
    // so records() counts only the fetches that the editor's own actions cause.
    screen.stack().push(Board::make<GroupDetailBoard_iPhone>(app(), record), false);
    settle();
    return top<GroupDetailBoard_iPhone>();
  }
  // The centre of slot 1..8 of the photo grid, in the window.
  Point slotCentre(int slot) {
    // The frame is read anew at each call, so the point stays right if the board has moved since
    // the last one.
    View* grid = screen.find("#photoEditLibrary");
    if (!grid) return {};
    const Rect frame = grid->frameInWindow();
    // Tiles lie 80 points apart, four to a row. Slot 6 has column 5 % 4 = 1 and row 5 / 4 = 1,
    // which puts its centre 120 right of and 120 below the grid's corner.
    return {frame.x + 40 + 80 * ((slot - 1) % 4), frame.y + 40 + 80 * ((slot - 1) / 4)};
  }
  void tapSlot(int slot) {
    screen.tapAt(slotCentre(slot));
    settle();
  }
  // The addresses the grid's tiles show, slot 1 first ("editpic" for an add tile).
  std::vector<std::string> shownTiles() {
    // Reads the cells rather than the record, so it tells what is on screen. A missing cell or
    // button still adds "(none)", which keeps the index equal to slot - 1.
    std::vector<std::string> shown;
    auto* grid = dynamic_cast<ListView*>(screen.find("#photoEditLibrary"));
    if (!grid) return shown;
    for (std::size_t i = 0; i < grid->total(); ++i) {
      TemplateCell* tile = grid->cellAt(i);
      View* button = tile ? tile->query("#photoButton").view() : nullptr;
      shown.push_back(button ? button->image().value : "(none)");
    }
    return shown;
  }
  // How often the group's record was fetched since the requests were last cleared.
  std::size_t records() { return sent("qzv.usergroup.item.get"); }
  void pickFromAlbum() {
    // The picture is queued first, because the choice on the sheet is what leads to the picker.
    devices.photos.nextPick = FakePhotoLibrary::picture(MediaFixtures::pattern(64, 48));
    ASSERT_TRUE(screen.chooseSheet("从相册选择"));
    settle();
  }
};

// The editor is reached by the route a person takes: group page, then the right bar button. Two
// photos must fill the first two slots, and add tiles the other six.
TEST_F(GroupEditorTest, TheOwnersGroupPageOpensTheEditorOnItsRecord) {
  answerGroup(owned(2));
  openGroup({{"group_id", 601}, {"group_name", "读书会"}});
  ASSERT_TRUE(tapBar(BarSide::right));
  settle();
  auto* editor = top<GroupDetailBoard_iPhone>();
  ASSERT_TRUE(editor);
  EXPECT_EQ(screen.text("#theme"), "读书会");
  EXPECT_EQ(shownTiles(), (std::vector<std::string>{"/g/1s.jpg", "/g/2s.jpg", "editpic", "editpic", "editpic",
                                                    "editpic", "editpic", "editpic"}));
}

TEST_F(GroupEditorTest, TheFieldsShowTheRecordWithTheFeeAsExactMoney) {
  struct Case {
    Json price;
    Json approval;
    const char* shown;
    const char* selected;
    int gender;
  };
  // 16777217 is 2^24 + 1, the first whole number a float can't hold; read through one, it would
  // show as 16777216.00. The fee comes as text or as a number, and an empty one shows no mark at
  // all. Approval 0 selects #womenButton, while 1 and 2 both select #manButton, so gender() is
  // needed to tell those two apart.
  const Case cases[] = {{"12.5", 0, "￥12.50", "#womenButton", 0},
                        {"16777217", 1, "￥16777217.00", "#manButton", 1},
                        {0.1, 2, "￥0.10", "#manButton", 2},
                        {"", "1", "", "#manButton", 1}};
  for (const Case& c : cases) {
    auto* editor = openEditor(owned(1, c.price, c.approval));
    ASSERT_TRUE(editor);
    EXPECT_EQ(screen.text("#price"), c.shown);
    EXPECT_EQ(screen.find(c.selected)->image(), ImageRef::bundle("list_icon_2.png")) << c.shown;
    EXPECT_EQ(editor->gender(), c.gender);
    // Back to the page below, so that each row starts with a new editor.
    screen.stack().pop(false);
    settle();
  }
}

// The first part shows which message wins when several fields are blank, the second what a good
// save sends and what it leaves on screen.
TEST_F(GroupEditorTest, SavingChecksInOrderAndSendsTheFeeWithoutItsMark) {
  auto* editor = openEditor(owned(1));
  ASSERT_TRUE(editor);
  struct Case {
    const char* theme;
    const char* detail;
    const char* price;
    const char* tip;
  };
  // Each row fills one field more than the last and leaves the rest blank. The first has all three
  // blank and must name the theme, which proves the order theme, description, fee. Spaces and a
  // line break count as blank.
  const Case cases[] = {{"   ", "", "", "主题不能为空！"},
                        {"读书会", " \n", "", "简介不能为空！"},
                        {"读书会", "书", "  ", "入群费不能为空！"}};
  for (const Case& c : cases) {
    editor->query("#theme").text(c.theme);
    editor->query("#show").text(c.detail);
    editor->query("#price").text(c.price);
    ASSERT_TRUE(tapBar(BarSide::right));
    // Read before settling, while the message is up; the two settles then give it time to go
    // before the next row's.
    EXPECT_EQ(tip(), c.tip);
    settle();
    settle();
  }
  // None of the three refused saves may have reached the server.
  EXPECT_TRUE(requests("qzv.usergroup.item.edit").empty());

  // The spaces are there to be trimmed from the request only: "name" must arrive without them,
  // while the field keeps them to the end.
  editor->query("#theme").text(" 读书会 ");
  editor->query("#show").text("书");
  editor->query("#price").text("￥12.50");
  // The record came with approval 1, so the "0" sent later can only come from this tap.
  ASSERT_TRUE(screen.tap("#womenButton"));
  server.answerJson("qzv.usergroup.item.edit", success());
  answerGroup(owned(1));
  // Raised by hand so that its fall can be seen. The save must clear it at once, before the reply,
  // which makes the group list fetch again when it next appears.
  app().shared<FindModel>().setLoaded(true);
  ASSERT_TRUE(tapBar(BarSide::right));
  EXPECT_TRUE(loading());
  EXPECT_FALSE(app().shared<FindModel>().loaded());
  // A short step instead of settle(): the replies arrive, but the message is still there to be
  // read.
  screen.advance(0.1);
  ASSERT_EQ(sent("qzv.usergroup.item.edit"), 1u);
  EXPECT_EQ(lastField("qzv.usergroup.item.edit", "gid"), "601");
  EXPECT_EQ(lastField("qzv.usergroup.item.edit", "name"), "读书会");
  EXPECT_EQ(lastField("qzv.usergroup.item.edit", "detail"), "书");
  EXPECT_EQ(lastField("qzv.usergroup.item.edit", "price"), "12.50");
  EXPECT_EQ(lastField("qzv.usergroup.item.edit", "approval"), "0");
  EXPECT_EQ(tip(), "修改成功！");
  EXPECT_EQ(records(), 1u);
  // The record's reply leaves the message its time and the typed fields.
  screen.advance(0.5);
  EXPECT_EQ(tip(), "修改成功！");
  EXPECT_EQ(screen.text("#theme"), " 读书会 ");
  EXPECT_EQ(screen.top(), editor);
  // The record fetched after the save must not raise the flag again, or the list would keep its
  // old rows.
  EXPECT_FALSE(app().shared<FindModel>().loaded());
}

// Each photo request is tried with a refusal, a server error and a success, in that order and in
// the same editor. Only the success may fetch the record.
TEST_F(GroupEditorTest, EachPhotoReplyTakesDownTheTipOrLeavesItForTheRecord) {
  struct Case {
    const char* method;
    int slot;             // the tile tapped
    const char* choice;   // the sheet's choice
    bool tipStays;        // the loading tip waits for the record
  };
  // With two photos, slot 3 is the first add tile, so choosing a picture there adds one, while the
  // same choice on slot 1 replaces photo 1. Only the replacement keeps its loading tip up until
  // the record comes.
  const Case cases[] = {{"qzv.group.img.add", 3, "从相册选择", false},
                        {"qzv.group.img.del", 2, "删除", false},
                        {"qzv.group.img.edit", 1, "从相册选择", true}};
  for (const Case& c : cases) {
    // The counts below are per row, so the requests of the row before must go.
    server.clearRequests();
    auto* editor = openEditor(owned(2));
    ASSERT_TRUE(editor);
    // Does the row's whole action again for each of the three replies, so each call sends c.method
    // once.
    const auto act = [&] {
      tapSlot(c.slot);
      if (std::string(c.choice) == "删除")
        ASSERT_TRUE(screen.chooseSheet("删除"));
      else
        pickFromAlbum();
      screen.advance(0.1);
    };
    // A refusal shows its text and asks for no record.
    server.answerJson(c.method, envelope("Failure", "图片太大"));
    act();
    EXPECT_EQ(tip(), "图片太大") << c.method;
    EXPECT_EQ(records(), 0u) << c.method;
    settle();
    settle();
    // A failure takes the tip down with "网络错误！".
    server.answer(c.method, FakeReply::withStatus(500, "oops"));
    act();
    EXPECT_EQ(tip(), "网络错误！") << c.method;
    settle();
    settle();
    EXPECT_FALSE(loading()) << c.method;
    // Accepted: the record is asked for; the tip waits for it or goes.
    server.answerJson(c.method, success());
    // The record is never answered. A tip that waits for it therefore stays up and can be told
    // from one that the photo's own reply took down.
    server.answer("qzv.usergroup.item.get", FakeReply::none());
    act();
    settle();
    // One request each for the refusal, the error and the success. The single record below belongs
    // to the success.
    ASSERT_EQ(sent(c.method), 3u) << c.method;
    EXPECT_EQ(records(), 1u) << c.method;
    EXPECT_EQ(loading(), c.tipStays) << c.method;
    screen.stack().pop(false);
    settle();
  }
}

// One editor goes through delete, add and replace. Every step sets the record that the next one
// starts from, so their order matters.
TEST_F(GroupEditorTest, PhotoActionsActOnTheTappedSlot) {
  auto* editor = openEditor(owned(3));
  ASSERT_TRUE(editor);
  tapSlot(3);
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"拍照", "从相册选择", "删除", "取消"}));
  server.answerJson("qzv.group.img.del", success());
  // The record fetched after the deletion has two photos, which is what turns slot 3 into an add
  // tile.
  answerGroup(owned(2));
  ASSERT_TRUE(screen.chooseSheet("删除"));
  settle();
  EXPECT_EQ(lastField("qzv.group.img.del", "imgid"), "803");
  EXPECT_EQ(lastField("qzv.group.img.del", "gid"), "601");
  settle();
  EXPECT_EQ(shownTiles()[2], "editpic");

  // An empty tile offers no "删除"; the photo is added.
  tapSlot(5);
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"拍照", "从相册选择", "取消"}));
  server.answerJson("qzv.group.img.add", success());
  answerGroup(owned(3));
  pickFromAlbum();
  ASSERT_EQ(sent("qzv.group.img.add"), 1u);
  EXPECT_EQ(lastField("qzv.group.img.add", "gid"), "601");
  // Only a lower bound: it shows that picture data was sent, without tying the test to its
  // encoding.
  EXPECT_GT(lastField("qzv.group.img.add", "img").size(), 100u);
  EXPECT_TRUE(requests("qzv.group.img.edit").empty());

  // A photo tile replaces that photo.
  tapSlot(2);
  // The record fetched after the addition has three photos again, so slot 2 still stands for id
  // 802.
  server.answerJson("qzv.group.img.edit", success());
  pickFromAlbum();
  EXPECT_EQ(lastField("qzv.group.img.edit", "imgid"), "802");

  // Without a camera the sheets offer no "拍照".
  devices.photos.available.erase(MediaSource::camera);
  tapSlot(1);
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"从相册选择", "删除", "取消"}));
  ASSERT_TRUE(screen.chooseSheet("取消"));
  tapSlot(6);
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"从相册选择", "取消"}));
}

// The grid must keep its eight tiles when the record's photo list is empty.
TEST_F(GroupEditorTest, DeletingTheLastPhotoLeavesEightAddTiles) {
  ASSERT_TRUE(openEditor(owned(1)));
  server.answerJson("qzv.group.img.del", success());
  answerGroup(owned(0));
  tapSlot(1);
  ASSERT_TRUE(screen.chooseSheet("删除"));
  settle();
  // The first settle covers the deletion, the second the record fetched because of it.
  settle();
  EXPECT_EQ(shownTiles(), std::vector<std::string>(8, "editpic"));
}

// Two things could overwrite the typed name: the record fetched after the upload, and the board's
// return to the screen. The test goes through both.
TEST_F(GroupEditorTest, ATypedNameSurvivesAPhotoPicker) {
  auto* editor = openEditor(owned(2));
  ASSERT_TRUE(editor);
  // Typing appends to the record's name, hence "读书会新" at the end.
  ASSERT_TRUE(screen.type("#theme", "新"));
  server.answerJson("qzv.group.img.add", success());
  answerGroup(owned(3));
  tapSlot(4);
  pickFromAlbum();
  // Covers the editor and uncovers it again, so that it appears a second time.
  push<PageBelow>();
  screen.stack().pop(false);
  settle();
  EXPECT_EQ(screen.text("#theme"), "读书会新");
  // The tap was on slot 4, but the photo shows in slot 3: places follow the record's list, not the
  // tile tapped.
  EXPECT_EQ(shownTiles()[2], "/g/3s.jpg");
}

TEST_F(GroupEditorTest, DraggingAPhotoSwapsItOrRefreshesOrPutsItBack) {
  auto* editor = openEditor(owned(5));
  ASSERT_TRUE(editor);
  server.answerJson("qzv.group.img.change", success());
  answerGroup(owned(5));

  // Photo 2 onto slot 4: both ids, the dragged one first.
  screen.drag(slotCentre(2), {271.25 + 0, slotCentre(4).y});
  screen.advance(0.05);
  // The setting holds the slot the tile was dropped on, counted from 1. It is read after a short
  // step, while the swap is still loading.
  EXPECT_EQ(settings().integer(PhotoSwapGrid::changeKey), 4);
  EXPECT_TRUE(loading());
  settle();
  ASSERT_EQ(sent("qzv.group.img.change"), 1u);
  EXPECT_EQ(lastField("qzv.group.img.change", "oimgId"), "802");
  EXPECT_EQ(lastField("qzv.group.img.change", "nimgId"), "804");
  EXPECT_EQ(lastField("qzv.group.img.change", "gid"), "601");
  EXPECT_EQ(records(), 1u);
  settle();
  EXPECT_FALSE(loading());

  // Photo 2 onto the empty slot 7: a refresh and the message.
  screen.drag(slotCentre(2), {193.75, slotCentre(7).y});
  screen.advance(0.05);
  EXPECT_EQ(tip(), "图片不存在，不能交换！");
  settle();
  // Still the one swap from before, but a second fetch of the record.
  EXPECT_EQ(sent("qzv.group.img.change"), 1u);
  EXPECT_EQ(records(), 2u);
  settle();
  settle();

  // Onto its own slot: nothing sent, the tile goes home.
  server.clearRequests();
  // 30 points down is less than half a tile, so the drop stays within slot 2. The setting is
  // written all the same.
  screen.drag(slotCentre(2), {116.25, slotCentre(2).y + 30});
  settle();
  EXPECT_TRUE(server.requests().empty());
  EXPECT_EQ(settings().integer(PhotoSwapGrid::changeKey), 2);
  // An add tile dropped on a photo: nothing raised, nothing sent.
  screen.drag(slotCentre(7), {38.75, slotCentre(1).y});
  settle();
  EXPECT_TRUE(server.requests().empty());
  auto* grid = dynamic_cast<ListView*>(screen.find("#photoEditLibrary"));
  ASSERT_TRUE(grid && grid->cellAt(6) && grid->cellAt(1));
  // Cells count from 0, so cell 6 is slot 7 and cell 1 is slot 2. Their home centres within the
  // grid are 40 + 80 * 2 = 200 and 40 + 80 * 1 = 120.
  EXPECT_EQ(grid->cellAt(6)->center().x, 200);
  EXPECT_EQ(grid->cellAt(1)->center().x, 120);
}

TEST_F(GroupEditorTest, FieldsLiftTheBoardAndTheDescriptionsReturnKeyPutsItBack) {
  auto* editor = openEditor(owned(1));
  ASSERT_TRUE(editor);
  // Taken before any field has the focus, as the measure for both lifts.
  const Points height = editor->view()->bounds().height;
  ASSERT_TRUE(screen.tap("#show"));
  settle();
  EXPECT_EQ(editor->view()->frame().y, -std::trunc(screen.find("#show")->frame().y + 32 - (height - 256)));
  // Makes sure there was a lift to speak of, so that the return to 0 below means something.
  EXPECT_LT(editor->view()->frame().y, 0);
  screen.pressReturn();
  settle();
  EXPECT_EQ(editor->view()->frame().y, 0);
  // The return key ends the editing, yet its line break stays in the text.
  EXPECT_EQ(screen.text("#show"), "每周一本书\n");
  ASSERT_TRUE(screen.tap("#price"));
  settle();
  EXPECT_EQ(editor->view()->frame().y, -std::trunc(screen.find("#price")->frame().y + 32 - (height - 256)));
  app().shared<KeyboardMonitor>().endEditing();
  settle();
  settle();
  EXPECT_EQ(editor->view()->frame().y, 0);
}

}  // namespace
}  // namespace qzv::test
