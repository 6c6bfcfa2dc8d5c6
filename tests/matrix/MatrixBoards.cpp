/*
 * Builds the table of boards that the ReplyMatrix test runs through, pairing each class name with
 * a function that makes the board on demand. Building the table makes no board: the test calls a
 * row's function later and hands it the Application to use. Rows from plain need only that
 * Application, while rows from made add sample values or pick a variant of a shared class. The
 * name in a row must equal the board's className(), which the test asserts before it opens the
 * board, and must be unique, since it also names the test case.
 */
#include "tests/matrix/MatrixBoards.h"

#include "accounts/EmailBoard_iPhone.h"
#include "accounts/EmailHaveBoard_iPhone.h"
#include "accounts/ForgetBoard_iPhone.h"
#include "accounts/ForgetOneBoard_iPhone.h"
#include "accounts/ForgetTwoBoard_iPhone.h"
#include "accounts/LoginBoard_iPhone.h"
#include "accounts/PasswordEditBoard_iPhone.h"
#include "accounts/PrefixBoard_iPhone.h"
#include "accounts/RegisterBoard_iPhone.h"
#include "accounts/RegisterOneBoard_iPhone.h"
#include "accounts/RegisterThreeBoard_iPhone.h"
#include "accounts/RegisterTwoBoard_iPhone.h"
#include "accounts/UserMessageActionBoard_iPhone.h"
#include "accounts/UserMessageBoard_iPhone.h"
#include "chat/ChatGiftBoard_iPhone.h"
#include "chat/ChatPhotoSlideBoard_iPhone.h"
#include "chat/ChatWebBoard_iPhone.h"
#include "chat/GroupMessageBoard_iPhone.h"
#include "chat/MessageBoard_iPhone.h"
#include "feed/ActivityMessageBoard_iPhone.h"
#include "feed/FindActiveBoard_iPhone.h"
#include "feed/FindActiveDetailsBoard_iPhone.h"
#include "feed/UserActiceBoard_iPhone.h"
#include "feed/UserActiveAddBoard_iPhone.h"
#include "market/B3_ProductPhotoBoard_iPhone.h"
#include "market/MarketBoard_iPhone.h"
#include "market/MarketDetailBoard_iPhone.h"
#include "market/MarketEvalBoard_iPhone.h"
#include "market/MarketListBoard_iPhone.h"
#include "market/MarketSelectBoard_iPhone.h"
#include "market/WearsAddBoard_iPhone.h"
#include "market/WearsAddExtrasBoard_iPhone.h"
#include "market/WearsBoard_iPhone.h"
#include "market/WearsCatagoryBoard_iPhone.h"
#include "market/WearsExtrasBoard_iPhone.h"
#include "orders/AcceptMarketBoard_iPhone.h"
#include "orders/ActivistBoard_iPhone.h"
#include "orders/ActivistComposerBoard.h"
#include "orders/ActivistDetailBoard_iPhone.h"
#include "orders/AddrAddBoard_iPhone.h"
#include "orders/AddrBoard_iPhone.h"
#include "orders/EditAddrBoard_iPhone.h"
#include "orders/MarketOrderAddrBoard_iPhone.h"
#include "orders/MarketOrderBoard_iPhone.h"
#include "orders/OrderBoard_iPhone.h"
#include "orders/OrderDetailBoard_iPhone.h"
#include "orders/PayMessageBoard_iPhone.h"
#include "orders/SendMarketBoard_iPhone.h"
#include "payment/AlipayBoard_iPhone.h"
#include "payment/GiftBoard_iPhone.h"
#include "payment/GiftCataBoard_iPhone.h"
#include "payment/GiftSystemBoard_iPhone.h"
#include "payment/PocketBoard_iPhone.h"
#include "payment/PocketInOutBoard_iPhone.h"
#include "payment/PocketLogBoard_iPhone.h"
#include "payment/PocketMoneyBoard_iPhone.h"
#include "payment/PocketMoneySuccessBoard_iPhone.h"
#include "payment/PocketPayBoard_iPhone.h"
#include "payment/PocketPaySuccessBoard_iPhone.h"
#include "payment/PocketPayTypeBoard_iPhone.h"
#include "payment/WeizhifuBoard_iPhone.h"
#include "profiles/CustomUserBoard_iPhone.h"
#include "profiles/UserBoard_iPhone.h"
#include "profiles/UserEditAudioBoard_iPhone.h"
#include "profiles/UserEditBirthBoard_iPhone.h"
#include "profiles/UserEditFeelingBoard_iPhone.h"
#include "profiles/UserEditInfoBoard_iPhone.h"
#include "profiles/UserEditTextBoard.h"
#include "profiles/UserEditWorkBoard_iPhone.h"
#include "profiles/UserInfoBoard_iPhone.h"
#include "profiles/UserQRBoard_iPhone.h"
#include "shell/AboutBoard_iPhone.h"
#include "shell/Agreement_Board_iPhone.h"
#include "shell/AppBoard_iPhone.h"
#include "shell/ErweimaBoard_iPhone.h"
#include "shell/FeedBackBoard_iPhone.h"
#include "shell/HomeBoard_iPhone.h"
#include "shell/Introduce_Board_iPhone.h"
#include "shell/QuestionBoard_iPhone.h"
#include "shell/QzvCallBoard_iPhone.h"
#include "shell/SetupBoard_iPhone.h"
#include "social/BlackBoard_iPhone.h"
#include "social/ChatGroupBoard_iPhone.h"
#include "social/GroupAddBoard_iPhone.h"
#include "social/GroupAddMemberBoard_iPhone.h"
#include "social/GroupDetailBoard_iPhone.h"
#include "social/GroupMemberBoard_iPhone.h"
#include "social/GroupMessageManageBoard_iPhone.h"
#include "social/JoinGroupBoard_iPhone.h"
#include "social/OtherUserGroupBoard_iPhone.h"
#include "social/UserAddFriendGroupBoard_iPhone.h"
#include "social/UserGroupBoard_iPhone.h"
#include "social/UserGroupCreateBoard_iPhone.h"
#include "social/UserGroupDetailBoard_iPhone.h"
#include "social/UserGroupInfoBoard_iPhone.h"
#include "social/UserGroupSetupBoard_iPhone.h"
#include "social/UserLookBoard_iPhone.h"
#include "social/UserPeopleAddBoard_iPhone.h"
#include "social/UserPeopleBoard_iPhone.h"
#include "social/UserPeopleSearchBoard_iPhone.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {

namespace {

// The class is given twice in each call, as the template argument and as text, and nothing at
// compile time ties the two together. A row with the wrong text still builds and then fails the
// className() check when its test case runs.
template <class B>
MatrixBoard plain(std::string className) {
  // The lambda captures nothing and gets the Application as an argument, so one row can serve a
  // new Application in every test case. The stated return type turns the pointer to B into the
  // pointer to Board that the row's std::function hands out.
  return {std::move(className), [](Application& app) -> std::shared_ptr<Board> { return Board::make<B>(app); }};
}

// For boards that take more than the Application, or whose class name differs from the C++ type.
// For example, UserEditNickBoard_iPhone and UserEditSignBoard_iPhone are both made as
// UserEditTextBoard, so the text cannot be read off the type.
MatrixBoard made(std::string className, std::function<std::shared_ptr<Board>(Application&)> make) {
  // The braces fill MatrixBoard by position, name first and function second, so this order must
  // follow the order of its fields.
  return {std::move(className), std::move(make)};
}

// A board that keeps another alive (the one it was opened from).
template <class B>
std::shared_ptr<Board> keeping(std::shared_ptr<Board> opener, std::shared_ptr<B> board) {
  // The opener is moved in, but the board is copied, because the next line still reads
  // board.get(), which would be null after a move. A pair destroys its second member before its
  // first, so its hold on the board is released before its hold on the opener.
  auto both = std::make_shared<std::pair<std::shared_ptr<Board>, std::shared_ptr<B>>>(std::move(opener), board);
  // This is the aliasing constructor of shared_ptr: the result points at the board but shares
  // ownership of the pair. As long as a copy of the result exists, the pair exists, and with it
  // both boards. A plain copy of board would leave the opener without an owner once the caller's
  // own pointer is gone.
  return std::shared_ptr<Board>(both, board.get());
}

// The product is built on the first call and shared from then on. The calls sit inside the row
// lambdas, so that happens when a board is made and not while the table is built.
const Json& sampleProduct() {
  // Each inner pair of a text key and a value makes the whole a JSON object, and the same goes for
  // the nested user. The price is text and the stock is a number, so a board given this product
  // meets both kinds. The seller's id 20001 is also the one passed to the boards that open on
  // another user.
  static const Json product = {{"product_id", "100"}, {"product_name", "商品100"}, {"product_price", "9.90"},
                               {"product_stock", 5}, {"user", {{"user_id", "20001"}, {"user_nick", "卖家"}}}};
  return product;
}

// Like sampleProduct, this is one constant shared by the rows that need a whole group rather than
// an id.
const Json& sampleGroup() {
  // The ids 50001 and hx50001 are repeated as literals in the group rows below. Change them
  // together, so that those rows keep naming the same group.
  static const Json group = {{"group_id", "50001"}, {"group_name", "摄影"}, {"group_price", "0.00"},
                             {"hx_group_id", "hx50001"}, {"group_show", "1"}};
  return group;
}

}  // namespace

// The reference stays valid until the program ends, and repeated calls give the same vector. Both
// the parameterized test and the coverage test read it, so they see the same rows.
const std::vector<MatrixBoard>& matrixBoards() {
  // The lambda is called on the spot, so the constant table is filled in one step, on the first
  // call. Keeping it inside the function also means that a caller running during static
  // initialization finds it complete.
  static const std::vector<MatrixBoard> boards = [] {
    // Boards that need only the Application come first, then those with arguments. The order
    // decides only the order of the test cases. A new board template in a subfolder needs a row
    // here, or CoverEveryBoardTemplate reports it as missing.
    std::vector<MatrixBoard> all = {
        plain<EmailBoard_iPhone>("EmailBoard_iPhone"),
        plain<EmailHaveBoard_iPhone>("EmailHaveBoard_iPhone"),
        plain<ForgetBoard_iPhone>("ForgetBoard_iPhone"),
        plain<ForgetOneBoard_iPhone>("ForgetOneBoard_iPhone"),
        plain<ForgetTwoBoard_iPhone>("ForgetTwoBoard_iPhone"),
        plain<LoginBoard_iPhone>("LoginBoard_iPhone"),
        plain<PasswordEditBoard_iPhone>("PasswordEditBoard_iPhone"),
        plain<PrefixBoard_iPhone>("PrefixBoard_iPhone"),
        plain<RegisterBoard_iPhone>("RegisterBoard_iPhone"),
        plain<RegisterOneBoard_iPhone>("RegisterOneBoard_iPhone"),
        plain<RegisterThreeBoard_iPhone>("RegisterThreeBoard_iPhone"),
        plain<RegisterTwoBoard_iPhone>("RegisterTwoBoard_iPhone"),
        plain<UserMessageActionBoard_iPhone>("UserMessageActionBoard_iPhone"),
        plain<UserMessageBoard_iPhone>("UserMessageBoard_iPhone"),
        plain<ChatGiftBoard_iPhone>("ChatGiftBoard_iPhone"),
        plain<ChatPhotoSlideBoard_iPhone>("ChatPhotoSlideBoard_iPhone"),
        plain<ChatWebBoard_iPhone>("ChatWebBoard_iPhone"),
        plain<GroupMessageBoard_iPhone>("GroupMessageBoard_iPhone"),
        plain<MessageBoard_iPhone>("MessageBoard_iPhone"),
        plain<ActivityMessageBoard_iPhone>("ActivityMessageBoard_iPhone"),
        plain<FindActiveBoard_iPhone>("FindActiveBoard_iPhone"),
        plain<FindActiveDetailsBoard_iPhone>("FindActiveDetailsBoard_iPhone"),
        plain<UserActiceBoard_iPhone>("UserActiceBoard_iPhone"),
        plain<UserActiveAddBoard_iPhone>("UserActiveAddBoard_iPhone"),
        plain<B3_ProductPhotoBoard_iPhone>("B3_ProductPhotoBoard_iPhone"),
        plain<MarketBoard_iPhone>("MarketBoard_iPhone"),
        plain<MarketDetailBoard_iPhone>("MarketDetailBoard_iPhone"),
        plain<MarketEvalBoard_iPhone>("MarketEvalBoard_iPhone"),
        plain<MarketListBoard_iPhone>("MarketListBoard_iPhone"),
        plain<MarketSelectBoard_iPhone>("MarketSelectBoard_iPhone"),
        plain<WearsAddBoard_iPhone>("WearsAddBoard_iPhone"),
        plain<WearsAddExtrasBoard_iPhone>("WearsAddExtrasBoard_iPhone"),
        plain<WearsBoard_iPhone>("WearsBoard_iPhone"),
        plain<WearsCatagoryBoard_iPhone>("WearsCatagoryBoard_iPhone"),
        plain<WearsExtrasBoard_iPhone>("WearsExtrasBoard_iPhone"),
        plain<ActivistBoard_iPhone>("ActivistBoard_iPhone"),
        plain<AddrAddBoard_iPhone>("AddrAddBoard_iPhone"),
        plain<AddrBoard_iPhone>("AddrBoard_iPhone"),
        plain<EditAddrBoard_iPhone>("EditAddrBoard_iPhone"),
        plain<MarketOrderAddrBoard_iPhone>("MarketOrderAddrBoard_iPhone"),
        plain<OrderBoard_iPhone>("OrderBoard_iPhone"),
        plain<PayMessageBoard_iPhone>("PayMessageBoard_iPhone"),
        plain<GiftBoard_iPhone>("GiftBoard_iPhone"),
        plain<GiftCataBoard_iPhone>("GiftCataBoard_iPhone"),
        plain<GiftSystemBoard_iPhone>("GiftSystemBoard_iPhone"),
        plain<PocketBoard_iPhone>("PocketBoard_iPhone"),
        plain<PocketInOutBoard_iPhone>("PocketInOutBoard_iPhone"),
        plain<PocketLogBoard_iPhone>("PocketLogBoard_iPhone"),
        plain<PocketMoneyBoard_iPhone>("PocketMoneyBoard_iPhone"),
        plain<PocketMoneySuccessBoard_iPhone>("PocketMoneySuccessBoard_iPhone"),
        plain<PocketPayBoard_iPhone>("PocketPayBoard_iPhone"),
        plain<PocketPaySuccessBoard_iPhone>("PocketPaySuccessBoard_iPhone"),
        plain<PocketPayTypeBoard_iPhone>("PocketPayTypeBoard_iPhone"),
        plain<WeizhifuBoard_iPhone>("WeizhifuBoard_iPhone"),
        plain<UserBoard_iPhone>("UserBoard_iPhone"),
        plain<UserEditBirthBoard_iPhone>("UserEditBirthBoard_iPhone"),
        plain<UserEditFeelingBoard_iPhone>("UserEditFeelingBoard_iPhone"),
        plain<UserEditInfoBoard_iPhone>("UserEditInfoBoard_iPhone"),
        plain<UserEditWorkBoard_iPhone>("UserEditWorkBoard_iPhone"),
        plain<UserInfoBoard_iPhone>("UserInfoBoard_iPhone"),
        plain<UserQRBoard_iPhone>("UserQRBoard_iPhone"),
        plain<AboutBoard_iPhone>("AboutBoard_iPhone"),
        plain<Agreement_Board_iPhone>("Agreement_Board_iPhone"),
        plain<AppBoard_iPhone>("AppBoard_iPhone"),
        plain<ErweimaBoard_iPhone>("ErweimaBoard_iPhone"),
        plain<FeedBackBoard_iPhone>("FeedBackBoard_iPhone"),
        plain<HomeBoard_iPhone>("HomeBoard_iPhone"),
        plain<Introduce_Board_iPhone>("Introduce_Board_iPhone"),
        plain<QuestionBoard_iPhone>("QuestionBoard_iPhone"),
        plain<QzvCallBoard_iPhone>("QzvCallBoard_iPhone"),
        plain<SetupBoard_iPhone>("SetupBoard_iPhone"),
        plain<BlackBoard_iPhone>("BlackBoard_iPhone"),
        plain<UserAddFriendGroupBoard_iPhone>("UserAddFriendGroupBoard_iPhone"),
        plain<UserGroupBoard_iPhone>("UserGroupBoard_iPhone"),
        plain<UserGroupCreateBoard_iPhone>("UserGroupCreateBoard_iPhone"),
        plain<UserGroupInfoBoard_iPhone>("UserGroupInfoBoard_iPhone"),
        plain<UserLookBoard_iPhone>("UserLookBoard_iPhone"),
        plain<UserPeopleAddBoard_iPhone>("UserPeopleAddBoard_iPhone"),
        plain<UserPeopleBoard_iPhone>("UserPeopleBoard_iPhone"),
        plain<UserPeopleSearchBoard_iPhone>("UserPeopleSearchBoard_iPhone"),
        made("PendingPageBoard", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<PendingPageBoard>(app, "敬请期待");
        }),
        made("UserRightsAddBoard_iPhone",
             [](Application& app) { return ActivistComposerBoard::claim(app, "201501010001"); }),
        made("ActivistDetailAddBoard_iPhone",
             [](Application& app) { return ActivistComposerBoard::material(app, "R201501010001"); }),
        made("ActivistDetailBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          // The value with the leading R goes first and the order number second. The R value is
          // the same one that the material row above uses, and the order number is the one in the
          // claim row.
          return Board::make<ActivistDetailBoard_iPhone>(app, "R201501010001", "201501010001");
        }),
        made("AcceptMarketBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          // The board gets a complete JSON object with the sample product nested in it as a copy,
          // so nothing the board does to its data can reach the shared constant. The order number
          // is text, while product_num is a number.
          return Board::make<AcceptMarketBoard_iPhone>(
              app, Json{{"order_num", "201501010001"}, {"product", sampleProduct()}, {"product_num", 1}});
        }),
        made("MarketOrderBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          // Only marketData is named, so the other members of OpenOrderPlacing keep their
          // defaults.
          return Board::make<MarketOrderBoard_iPhone>(app, OpenOrderPlacing{.marketData = sampleProduct()});
        }),
        made("OrderDetailBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          // This is the only row for the order detail board, so the matrix opens it in the buyer
          // role and in no other.
          return Board::make<OrderDetailBoard_iPhone>(app, "201501010001", OrderRole::buyer);
        }),
        made("SendMarketBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<SendMarketBoard_iPhone>(app, "201501010001");
        }),
        made("AlipayBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          // The request starts from its defaults and gets just the product and the order number.
          // Both must be set before the board is made, because the request is handed over in that
          // call.
          CheckoutRequest request;
          request.marketData = sampleProduct();
          request.orderNum = "201501010001";
          return Board::make<AlipayBoard_iPhone>(app, request);
        }),
        made("CustomUserBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          // The test signs in user 10001, so 20001 opens this board on somebody else.
          return Board::make<CustomUserBoard_iPhone>(app, "20001");
        }),
        made("UserEditNickBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          // Four rows share UserEditTextBoard, and the constant passed here selects the variant.
          // It has to match the row's name: with sign in place of nick, the board would have to
          // answer to UserEditNickBoard_iPhone to pass the className() check.
          return Board::make<UserEditTextBoard>(app, UserEditTextBoard::nick);
        }),
        made("UserEditSignBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<UserEditTextBoard>(app, UserEditTextBoard::sign);
        }),
        made("UserEditHobbyBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<UserEditTextBoard>(app, UserEditTextBoard::hobby);
        }),
        made("UserEditAddrBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<UserEditTextBoard>(app, UserEditTextBoard::addr);
        }),
        made("UserEditAudioBoard_iPhone", [](Application& app) {
          // The editor is made first because the audio board takes it as an argument. It is never
          // opened on the screen by this row; it only has to exist.
          auto editor = Board::make<UserEditInfoBoard_iPhone>(app);
          auto audio = Board::make<UserEditAudioBoard_iPhone>(app, *editor);
          // Both locals end with this lambda, and the audio board was handed the editor as an
          // object, not as a shared_ptr. Returning audio alone would give the caller no hold on
          // the editor. The test still sees the audio board, since the returned pointer points at
          // it.
          return keeping(editor, audio);
        }),
        made("ChatGroupBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<ChatGroupBoard_iPhone>(app, "50001");
        }),
        made("GroupAddBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<GroupAddBoard_iPhone>(app, "50001");
        }),
        made("GroupAddMemberBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<GroupAddMemberBoard_iPhone>(app, "50001");
        }),
        made("GroupDetailBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          // This board takes the whole group object, where the neighbouring rows pass only the id
          // 50001.
          return Board::make<GroupDetailBoard_iPhone>(app, sampleGroup());
        }),
        made("GroupMemberBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<GroupMemberBoard_iPhone>(app, "50001", 1);
        }),
        made("GroupMessageManageBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<GroupMessageManageBoard_iPhone>(app, "1", "50001", "hx50001");
        }),
        made("JoinGroupBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<JoinGroupBoard_iPhone>(app, "5.00", "50001", "custom");
        }),
        made("OtherUserGroupBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<OtherUserGroupBoard_iPhone>(app, "20001");
        }),
        made("UserGroupDetailBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          return Board::make<UserGroupDetailBoard_iPhone>(app, sampleGroup());
        }),
        made("UserGroupSetupBoard_iPhone", [](Application& app) -> std::shared_ptr<Board> {
          // The digit 1 is passed twice in different types, first as text and then as a number, so
          // the two are not interchangeable.
          return Board::make<UserGroupSetupBoard_iPhone>(app, "1", "50001", 1, "hx50001");
        }),
    };
    return all;
  }();
  return boards;
}

}  // namespace qzv::test
