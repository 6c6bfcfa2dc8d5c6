// The market tab, first board of the root board's route "main": a search
// field as the navigation bar's title, the filter (left) and publish
// (right) buttons, the category bar ("#marketTitle") and one list ("#list")
// of the banner of advertised sellers, the recommended products, groups and
// members, then the chosen category's products two to a row, 20 a page,
// with pull to refresh and load more. Its list is built only from the
// recommendations and searches it asked the shared WearsModel for; another
// board's search never shows here, nor the late reply of a search that a
// category, a search or a refresh since replaced. It reloads (recommendations, then page
// one) whenever it comes on screen with the model not loaded.
//
// It also keeps the tab bar's badge: after it appears signed in, and when a
// push asks for it, it reads the message summary and posts
// "changeMesageNumber" with the unread notices plus the unread instant
// messages; and on a remote notification it applies the member's reminder
// options to the push options, ringing through the root board's
// new-message limit (RootBoard). Signed out it opens the sign-in route (unless the
// ImClient's automatic sign-in is on, whose outcome then decides) and asks
// no count.
//
// Owned by its stack, made once per run. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <optional>
#include <string>

namespace qzv {

class ApiReply;
class B1_ProductListSearchBackgroundCell_iPhone;
class B1_ProductListSearchBarCell_iPhone;
class ListView;
class MessageManageModel;
class WearsModel;

class MarketBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "MarketBoard_iPhone";
  static constexpr int pageSize = 20;

  explicit MarketBoard_iPhone(Application& app);

  // The rows shown (MarketRow), the product search request and the list.
  const Json& itemArray() const { return itemArray_; }
  const Json& itemDict() const { return itemDict_; }
  ListView* list() const { return list_.get(); }
  B1_ProductListSearchBarCell_iPhone* searchBar() const { return searchBar_.get(); }

 protected:
  void load() override;
  void unload() override;
  void createViews() override;
  void willAppear() override;
  void didAppear() override;
  void willDisappear() override;
  void deleteViews() override { list_.reset(); }
  // The filter (left) and publish (right) buttons.
  void leftTouched() override;
  void rightTouched() override;

 private:
  void createSearchViews();
  void observeNotifications();

  // The list.
  void reloadRows(ListView& list);
  // The category bar's categories.
  void askCategories();
  void refresh();
  void loadMore();
  void endLoading();
  // Puts the search text into the request, when there is one.
  void putName();
  // Sets the page, size and category of the request and sends it.
  ApiMessagePtr searchPage(int page);

  // View signals.
  void chooseCategory(ViewSignal& signal);
  void searchEntered(ViewSignal& signal);
  void openProduct(ViewSignal& signal);
  void openPosterOwner(ViewSignal& signal);
  void openGroup(std::size_t index);
  void openMember(std::size_t index);

  // Replies.
  void extensionArrived(const ApiReply& reply);
  void pageArrived(const ApiReply& reply);
  void categoriesArrived(const ApiReply& reply);
  void summaryArrived(const ApiReply& reply);
  void reminderArrived(const ApiReply& reply);

  void reportEvent(const std::string& name, const std::string& userId, const std::string& img = {});

  WearsModel* wearsModel_ = nullptr;
  MessageManageModel* messageModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  std::shared_ptr<B1_ProductListSearchBarCell_iPhone> searchBar_;
  std::shared_ptr<B1_ProductListSearchBackgroundCell_iPhone> searchBackground_;

  Pager pager_;
  std::string pcid_ = "1";
  std::optional<std::string> marketName_;
  Json itemDict_ = Json::object();
  Json extArray_ = Json::array();
  Json itemArray_ = Json::array();
  Json productPop_, groupPop_, userPop_;
};

}  // namespace qzv
