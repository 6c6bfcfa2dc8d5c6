// The page of one product ("商品详情"): one list ("#list") of five rows, the
// pictures (MarketBannerCell_iPhone, a square), the name, description and
// price (MarketTopCell_iPhone, as high as the description measures), the
// add-on options (MarketExtrasCell_iPhone, none high without options), the
// seller (MarketUserCell_iPhone) and the latest reviews (MarketEvalsCell),
// over the bottom bar "#bottomBg" with the contact ("#telSellerAction") and
// buy ("#saleOrderAction") buttons, which a member's own product does not
// show. The share picture in the navigation bar offers the product to the
// six sharing targets.
//
// It asks the shared WearsModel for the detail whenever it appears with the
// model not loaded (the openers clear the flag), and acts only on the
// replies it asked for: with another product page above it on the stack it
// keeps showing, and buying, its own product. Buying (in stock and on sale)
// hands the product, the buyer's addresses and the chosen option
// ("selectextraid", removed when the page is made) to order placing;
// contacting looks the seller up, checks the blacklist and returns to the
// conversation with the seller further down the stack or opens one. A
// refused detail changes nothing; a failed detail, address or seller lookup
// shows "网络错误！".
//
// Made by the OpenProduct opener with setPid; owned by its stack. Main-loop
// thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/device/Bitmap.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <optional>
#include <string>

namespace qzv {

class AddrModel;
class ApiReply;
class ListView;
class LoginModel;
class WearsModel;

class MarketDetailBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "MarketDetailBoard_iPhone";
  // The rows of the list.
  static constexpr std::size_t rowCount = 5;
  static constexpr Points sellerHeight = 80;
  static constexpr Points reviewHeight = 70;
  static constexpr Points reviewsFrame = 50;
  // The top row: the description measured in 13 points within 300, plus 75.
  static constexpr Points descriptionWidth = 300;
  static constexpr Points descriptionFontSize = 13;
  static constexpr Points topFrame = 75;

  explicit MarketDetailBoard_iPhone(Application& app);

  // The product's "product_id", number or text as the opener has it.
  void setPid(Json pid) { pid_ = std::move(pid); }
  const Json& pid() const { return pid_; }
  // The product of the last accepted detail reply this page asked for.
  const Json& marketData() const { return marketData_; }
  // The option handed to order placing at the last buy, or null.
  const Json& extrasSelect() const { return extrasSelect_; }
  // The seller found by the last lookup ("detail_user").
  const Json& chatUser() const { return chatUser_; }
  ListView* list() const { return list_.get(); }

  // The height of the top row for `detail`.
  static Points topHeight(Application& app, const std::string& detail);
  // Sets the five rows of `product` (a ProductRecord, or an empty object)
  // as the items of `list`.
  static void fillRows(ListView& list, Application& app, const Json& product);

 protected:
  void load() override;
  void unload() override { list_.reset(); }
  void createViews() override;
  void willAppear() override;
  void didAppear() override;
  void willDisappear() override;
  void deleteViews() override { list_.reset(); }
  // Share.
  void rightTouched() override;

 private:
  void showActions();
  void buy();
  void contactSeller();
  void openViewer(ViewSignal& signal);
  void openSellerProducts(ViewSignal& signal);
  void openMember(ViewSignal& signal);
  void share(std::optional<Bitmap> picture);
  void reportEvent(const char* name);

  void detailArrived(const ApiReply& reply);
  void addressesArrived(const ApiReply& reply);
  void sellerArrived(const ApiReply& reply);
  void blacklistChecked(const ApiReply& reply);

  WearsModel* wearsModel_ = nullptr;
  AddrModel* addrModel_ = nullptr;
  LoginModel* loginModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  Json pid_;
  Json marketData_ = Json::object();
  Json extrasSelect_;
  Json chatUser_;
};

}  // namespace qzv
