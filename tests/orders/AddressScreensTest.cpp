// The address picker, the address book and the two address editors.
#include "accounts/AreaModel.h"
#include "orders/AddrAddBoard_iPhone.h"
#include "orders/AddrBoard_iPhone.h"
#include "orders/EditAddrBoard_iPhone.h"
#include "orders/MarketOrderAddrBoard_iPhone.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/wheel/WheelPanel.h"
#include "platform/ui/wheel/WheelPicker.h"
#include "tests/orders/OrderScreens.h"

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qzv::test {
namespace {

Json areas(std::initializer_list<std::pair<int, const char*>> rows) {
  Json list = Json::array();
  for (const auto& [id, name] : rows) list.push_back({{"area_id", id}, {"area_name", name}});
  return list;
}

// Adds a fake area tree, taps on list rows and form filling to the order screens. Area levels are
// 1 for provinces, 2 for cities and 3 for districts; the server's "type" is one higher, since its
// type 1 asks for countries.
class AddressScreensTest : public OrderScreens {
 protected:
  // Answers each area level by its type and parent ("2:1": the provinces
  // of area 1) from `tree`; the list of `slow` takes five seconds, the one of
  // `failing` gets status 500.
  void answerAreas(std::map<std::string, Json> tree, std::string slow = {}, std::string failing = {}) {
    // The handler outlives this call and so owns copies of the tree and both keys. It returns
    // nullopt for other methods, which it does not answer.
    server.answerOthers([tree = std::move(tree), slow, failing](const RecordedRequest& request) -> std::optional<FakeReply> {
      if (request.serverMethod() != "qzv.area.get") return std::nullopt;
      const std::string* type = request.field("type");
      const std::string* parent = request.field("parent_id");
      // A request without a parent gives a key that ends in the colon: "1:" is the list of
      // countries.
      const std::string key = (type ? *type : "") + ":" + (parent ? *parent : "");
      if (key == failing) return FakeReply::withStatus(500, "oops");
      auto found = tree.find(key);
      // A parent the tree does not know gets a successful reply with an empty list, which the
      // boards treat as a level without areas, not as a failure.
      FakeReply reply = FakeReply::json(success({{"areaArray", found == tree.end() ? Json::array() : found->second}}));
      if (key == slow) reply.delay = std::chrono::seconds(5);
      return reply;
    });
  }
  // Two provinces with a city and a district each.
  static std::map<std::string, Json> twoProvinces() {
    // Each id is the parent in the next key. 浙江 is 33, "3:33" gives 杭州 with 3301, and "4:3301"
    // gives 西湖区.
    return {{"1:", areas({{1, "中国"}})},
            {"2:1", areas({{33, "浙江"}, {31, "上海"}})},
            {"3:33", areas({{3301, "杭州"}})},
            {"3:31", areas({{3101, "上海市"}})},
            {"4:3301", areas({{330106, "西湖区"}})},
            {"4:3101", areas({{310115, "浦东新区"}})}};
  }
  std::vector<std::string> names(const AddressEditBoard& board, int level) {
    std::vector<std::string> all;
    for (const Json& area : board.areas(level)) all.push_back(textAt(area, "area_name"));
    return all;
  }
  // The areas of a level, as the fake answers them for the last request.
  void answerLevel(const Json& list) { server.answerJson("qzv.area.get", success({{"areaArray", list}})); }

  // Taps row `index` of the list, at `x`.
  void tapRow(std::size_t index, Points x = 160) {
    auto* list = dynamic_cast<ListView*>(screen.find("#info"));
    TemplateCell* cell = list ? list->cellAt(index) : nullptr;
    ASSERT_TRUE(cell);
    Rect frame = cell->frameInWindow();
    screen.tapAt({frame.x + x, frame.y + frame.height / 2});
    settle();
  }
  std::size_t rows() {
    auto* list = dynamic_cast<ListView*>(screen.find("#info"));
    return list ? list->total() : 0;
  }
  // Types the form's texts.
  void fillForm(const std::string& name, const std::string& phone, const std::string& code, const std::string& street) {
    if (!name.empty()) screen.type("#addName", name);
    if (!phone.empty()) screen.type("#addPhone", phone);
    if (!code.empty()) screen.type("#addCode", code);
    if (!street.empty()) screen.type("#acticeTitle", street);
  }
};

TEST_F(AddressScreensTest, TheListsFetchAtEveryAppearanceAndKeepRowsOnARefusal) {
  server.answerJson("qzv.user.address.get", success({{"userAddressArray", sampleAddresses()}}));
  auto* book = open(Board::make<AddrBoard_iPhone>(app()));
  EXPECT_EQ(lastField("qzv.user.address.get", "state"), "0");
  EXPECT_EQ(rows(), 3u);
  // Set after the first fetch, so the refusal meets the fetch made when the book appears again.
  // The three rows from the first reply must survive it.
  server.answerJson("qzv.user.address.get", envelope("Fail", "稍后再试"));
  // The editor asks for areas as soon as it opens, so it needs an answer here although this test
  // is not about areas.
  server.answerJson("qzv.area.get", success({{"areaArray", Json::array()}}));
  tapBar(BarSide::right);
  settle();
  ASSERT_TRUE(top<AddrAddBoard_iPhone>());
  tapBar(BarSide::left);
  settle();
  // The same board object as before, not a new one: its rows are those it kept.
  EXPECT_EQ(top<AddrBoard_iPhone>(), book);
  EXPECT_EQ(server.requestsFor("qzv.user.address.get").size(), 2u);
  EXPECT_EQ(rows(), 3u);
  EXPECT_EQ(tip(), "");
}

TEST_F(AddressScreensTest, APickedRowIsArchivedForTheOrder) {
  server.answerJson("qzv.user.address.get", success({{"userAddressArray", sampleAddresses()}}));
  open(Board::make<MarketOrderAddrBoard_iPhone>(app()));
  // Stored between the two pushes, so it is the second picker's opening that has to remove the id.
  settings().set("aid", 5);
  screen.stack().push(Board::make<MarketOrderAddrBoard_iPhone>(app()), true);
  settle();
  EXPECT_FALSE(settings().has("aid"));
  // The third sample address, whose id is 33. The tap both archives it and closes the second
  // picker, which leaves the first one alone on the stack.
  tapRow(2);
  auto picked = settings().archive("selectAddr");
  ASSERT_TRUE(picked);
  EXPECT_EQ(textAt(*picked, "addr_id"), "33");
  EXPECT_EQ(screen.stack().depth(), 1u);
}

TEST_F(AddressScreensTest, TheEditControlOpensTheEditorOfThatAddress) {
  server.answerJson("qzv.user.address.get", success({{"userAddressArray", sampleAddresses()}}));
  server.answerJson("qzv.user.address.signle", success({{"userAddress", sampleAddresses()[1]}}));
  server.answerJson("qzv.area.get", success({{"areaArray", Json::array()}}));
  open(Board::make<AddrBoard_iPhone>(app()));
  tapRow(1, 290);
  ASSERT_TRUE(top<EditAddrBoard_iPhone>());
  // The book hands the address over through the "aid" setting, and the editor sends that id to
  // load it.
  EXPECT_EQ(settings().text("aid"), "32");
  EXPECT_EQ(lastField("qzv.user.address.signle", "aid"), "32");
  EXPECT_EQ(screen.text("#addName"), "林涛");
  EXPECT_TRUE(screen.isVisible("#isdefaultimage"));
}

// The first row shows that an empty name is reported before anything else, the second that an
// empty phone comes next. The new-address rows after them have one thing wrong each, except the
// last. The two editor rows use phone numbers and a postcode that the new-address board rejects,
// and still reach the loading tip.
TEST_F(AddressScreensTest, TheCommitChecksInOrder) {
  struct Case {
    bool newBoard;
    std::string name, phone, code, street;
    bool area;
    std::string tip;
  };
  const std::vector<Case> cases = {
      {true, "", "", "", "", false, "姓名不能为空！"},
      {true, "陈静", "", "", "", false, "电话号码不能为空！"},
      {true, "陈静", "15412345678", "310013", "路", true, "请输入正确的电话号码！"},
      {true, "陈静", "1380013800", "310013", "路", true, "请输入正确的电话号码！"},
      {false, "陈静", "15412345678", "310013", "路", true, "正在加载"},
      {true, "陈静", "14712345678", "", "路", true, "邮政编码不能为空！"},
      {true, "陈静", "14712345678", "010013", "路", true, "请输入正确的邮政编码！"},
      {true, "陈静", "14712345678", "3100134", "路", true, "请输入正确的邮政编码！"},
      {false, "陈静", "1380013800", "0100134", "路", true, "正在加载"},
      {true, "陈静", "14712345678", "310013", "路", false, "省、市、区不能为空！"},
      {true, "陈静", "14712345678", "310013", "", true, "详细地址不能为空！"},
      {true, "陈静", "14712345678", "310013", "路", true, "正在加载"},
  };
  // The commits get no reply, so the loading tip, the sign that the form passed its checks, is
  // still up when it is read.
  server.answer("qzv.user.address.add", FakeReply::none());
  server.answer("qzv.user.address.edit", FakeReply::none());
  // The refused address leaves the editor's form empty, so both boards start from the same state.
  server.answerJson("qzv.user.address.signle", envelope("Fail"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tip + " " + c.phone + " " + c.code);
    // The same single row answers every level, so each wheel has something selected and done can
    // accept the area.
    server.answerJson("qzv.area.get", success({{"areaArray", areas({{1, "中国"}})}}));
    std::shared_ptr<AddressEditBoard> board;
    if (c.newBoard)
      board = Board::make<AddrAddBoard_iPhone>(app());
    else
      board = Board::make<EditAddrBoard_iPhone>(app());
    open(board);
    fillForm(c.name, c.phone, c.code, c.street);
    if (c.area) {
      screen.tap("#areaButton");
      settle();
      ASSERT_TRUE(board->areaPanel());
      board->actionDone();
      screen.advance(1);
    }
    screen.tap("#commit");
    EXPECT_EQ(tip(), c.tip);
  }
}

TEST_F(AddressScreensTest, AnEmptyLevelEmptiesTheLowerOnesAndDoneAlertsForIt) {
  // This answer stays in force while the board opens, and it is replaced before the wheel turns.
  // Turning the wheel is what asks for the cities again.
  server.answerJson("qzv.area.get", success({{"areaArray", areas({{1, "中国"}})}}));
  auto* board = open(Board::make<AddrAddBoard_iPhone>(app()));
  // The whole chain was answered with the one list: every level holds it.
  EXPECT_EQ(board->areas(3).size(), 1u);
  server.answerJson("qzv.area.get", success({{"areaArray", Json::array()}}));
  screen.tap("#areaButton");
  settle();
  // The first argument is the row, the second the level: this turns the province wheel to row 0.
  board->areaPanel()->wheel().spin(0, 1);
  settle();
  EXPECT_TRUE(board->areas(2).empty());
  EXPECT_TRUE(board->areas(3).empty());
  // The province is there and the city is the first level missing, so the alert names the city.
  // The panel stays open and no area is taken over.
  board->actionDone();
  EXPECT_EQ(confirmAlert(), "市不能为空！");
  EXPECT_TRUE(board->areaPanel());
  EXPECT_TRUE(board->names().empty());
}

TEST_F(AddressScreensTest, TurningTheProvinceWheelResetsCityAndDistrict) {
  server.answerJson("qzv.area.get", success({{"areaArray", areas({{33, "浙江"}, {31, "上海"}, {11, "北京"}})}}));
  auto* board = open(Board::make<AddrAddBoard_iPhone>(app()));
  screen.tap("#areaButton");
  settle();
  // District to row 2, then city to row 1. Both have to fall back to 0 when the province changes
  // later.
  board->areaPanel()->wheel().spin(2, 3);
  board->areaPanel()->wheel().spin(1, 2);
  settle();
  EXPECT_EQ(board->selectedRow(2), 1);
  board->areaPanel()->wheel().spin(2, 1);
  settle();
  auto asked = server.requestsFor("qzv.area.get");
  ASSERT_GE(asked.size(), 2u);
  // Turning the province asks for the cities, and their reply asks for the districts. The city
  // request is therefore the last but one, with 北京's id 11 as its parent.
  const RecordedRequest& city = asked[asked.size() - 2];
  EXPECT_EQ(*city.field("type"), "3");
  EXPECT_EQ(*city.field("parent_id"), "11");
  EXPECT_EQ(board->selectedRow(1), 2);
  EXPECT_EQ(board->selectedRow(2), 0);
  EXPECT_EQ(board->selectedRow(3), 0);
  board->actionDone();
  settle();
  // Every level was answered with the same three rows, so row 2 of the provinces is 北京, and row 0
  // of both lower levels is 浙江: ids 11, 33, 33.
  EXPECT_EQ(board->names(), "北京,浙江,浙江");
  EXPECT_EQ(board->ids(), "11,33,33");
  EXPECT_EQ(screen.text("#addArea"), "北京,浙江,浙江");
}

TEST_F(AddressScreensTest, ALateCityListOfTheProvinceTurnedAwayFromIsDropped) {
  // The cities of 浙江, the first province, take five seconds. That leaves time to turn to 上海 while
  // they are still under way.
  answerAreas(twoProvinces(), "3:33");
  auto* board = open(Board::make<AddrAddBoard_iPhone>(app()));
  screen.tap("#areaButton");
  settle();
  EXPECT_TRUE(board->areas(2).empty()) << "the cities of 浙江 are still on their way";
  board->areaPanel()->wheel().spin(1, 1);
  board->actionDone();
  EXPECT_TRUE(board->names().empty()) << "done waits while a wheel waits for its list";
  settle();
  // Runs past the five seconds, so that the late list really arrives before the wheels are
  // checked.
  screen.advance(6);
  EXPECT_EQ(names(*board, 1), (std::vector<std::string>{"浙江", "上海"}));
  EXPECT_EQ(names(*board, 2), std::vector<std::string>{"上海市"});
  EXPECT_EQ(names(*board, 3), std::vector<std::string>{"浦东新区"});
  // The last request is for the districts of 上海市. The late 杭州 list did not start a request for its
  // own districts.
  EXPECT_EQ(lastField("qzv.area.get", "parent_id"), "3101");
  board->actionDone();
  settle();
  EXPECT_EQ(board->names(), "上海,上海市,浦东新区");
  EXPECT_EQ(board->ids(), "31,3101,310115");
}

TEST_F(AddressScreensTest, AFailedCityListEmptiesTheLowerWheelsInsteadOfKeepingTheOldProvinces) {
  // Only the cities of 上海 fail. The board opens on 浙江 with 杭州 listed, so the lower wheels hold
  // something that must not remain under 上海.
  answerAreas(twoProvinces(), {}, "3:31");
  auto* board = open(Board::make<AddrAddBoard_iPhone>(app()));
  EXPECT_EQ(names(*board, 2), std::vector<std::string>{"杭州"});
  screen.tap("#areaButton");
  settle();
  board->areaPanel()->wheel().spin(1, 1);
  settle();
  EXPECT_TRUE(board->areas(2).empty());
  EXPECT_TRUE(board->areas(3).empty());
  board->actionDone();
  EXPECT_EQ(confirmAlert(), "市不能为空！");
  EXPECT_TRUE(board->names().empty());
}

TEST_F(AddressScreensTest, TheEditorAsksForProvincesOnceTheStoredAddressSettled) {
  Json stored = sampleAddresses()[0];
  // The province id 31 is at row 1 of the answered list, so a match shows as row 1 and cannot be
  // confused with the default row 0.
  stored["area_ids"] = "31,3101,310115";
  // One answer for every level: each list holds the ids 33 and 31.
  server.answerJson("qzv.area.get", success({{"areaArray", areas({{33, "浙江"}, {31, "上海"}})}}));
  settings().set("aid", 31);

  // The stored address arrives: its province is matched.
  server.answerJson("qzv.user.address.signle", success({{"userAddress", stored}}));
  auto* matched = open(Board::make<EditAddrBoard_iPhone>(app()));
  EXPECT_EQ(matched->selectedRow(1), 1);
  EXPECT_EQ(screen.text("#addName"), "陈静");
  // The field shows the area names stored with the address. They name 浙江 although the stored id
  // selects 上海, which proves the text does not come from the wheels.
  EXPECT_EQ(screen.text("#addArea"), "浙江,杭州,西湖区");

  // It does not arrive: the countries wait for it, then the first rows.
  server.clearRequests();
  server.answer("qzv.user.address.signle", FakeReply::none());
  auto* waiting = open(Board::make<EditAddrBoard_iPhone>(app()));
  // Only the countries are asked for at once. The provinces wait, because the stored address
  // decides which of them is selected.
  EXPECT_EQ(server.requestsFor("qzv.area.get").size(), 1u);
  EXPECT_TRUE(waiting->areas(1).empty());
  // Long enough for the unanswered address request to end. The chain then goes on with provinces,
  // cities and districts: one request becomes four.
  screen.advance(31);
  EXPECT_EQ(server.requestsFor("qzv.area.get").size(), 4u);
  EXPECT_EQ(waiting->selectedRow(1), 0);
  EXPECT_FALSE(screen.isLoadingTipShown());
}

TEST_F(AddressScreensTest, SuccessfulChangesGoBackWithTheirText) {
  struct Case {
    std::string what;
    std::string method;
    std::string text;
  };
  server.answerJson("qzv.user.address.get", success({{"userAddressArray", sampleAddresses()}}));
  server.answerJson("qzv.user.address.signle", success({{"userAddress", sampleAddresses()[0]}}));
  server.answerJson("qzv.area.get", success({{"areaArray", areas({{33, "浙江"}})}}));
  for (const Case& c : {Case{"add", "qzv.user.address.add", "添加成功！"}, Case{"edit", "qzv.user.address.edit", "编辑成功！"},
                        Case{"delete", "qzv.user.address.del", "删除成功！"}}) {
    SCOPED_TRACE(c.what);
    // Each pass opens its own book below the editor, so that going back has a list to return to
    // and to load again.
    open(Board::make<AddrBoard_iPhone>(app()));
    settings().set("aid", 31);
    if (c.what == "add")
      screen.stack().push(Board::make<AddrAddBoard_iPhone>(app()), true);
    else
      screen.stack().push(Board::make<EditAddrBoard_iPhone>(app()), true);
    settle();
    server.answerJson(c.method, success({{"result", 1}}));
    // Taken after the editor opened, so the one extra fetch expected later is the one caused by
    // the return.
    const std::size_t fetched = server.requestsFor("qzv.user.address.get").size();
    // Only a new address needs its form and area filled in; the editor has them from the stored
    // address.
    if (c.what == "add") {
      fillForm("陈静", "13800138000", "310013", "文三路 90 号");
      screen.tap("#areaButton");
      settle();
      top<AddressEditBoard>()->actionDone();
      screen.advance(1);
    }
    // Deleting takes two taps on the right bar button, and the pair sends one request.
    if (c.what == "delete") {
      tapBar(BarSide::right);
      tapBar(BarSide::right);
    } else {
      screen.tap("#commit");
    }
    // The tip is read shortly after the reply, before settling lets the board go back.
    screen.advance(0.1);
    EXPECT_EQ(tip(), c.text);
    settle();
    EXPECT_TRUE(top<AddrBoard_iPhone>());
    EXPECT_EQ(server.requestsFor(c.method).size(), 1u);
    EXPECT_EQ(server.requestsFor("qzv.user.address.get").size(), fetched + 1);
    server.clearRequests();
  }
}

}  // namespace
}  // namespace qzv::test
