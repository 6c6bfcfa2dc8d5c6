// Choosing buddies for a group ("title.chooseContact"): the signed-in
// member's instant-messaging buddies (follow state not 0) filed by their
// upper-cased user names, in selection mode, with a search bar and a footer
// strip of tiles for the chosen buddies and a done button ("doneWithCount"
// with their number). Names given as fixed (the members already in a
// group) show as chosen and cannot be changed; done hands the delegate the
// other chosen buddies (ImBuddy records), in the order chosen, and goes back.
// Without a delegate the done button does nothing.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/EMChooseViewController.h"
#include "platform/im/ImBuddy.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class Button;
class EMSearchBar;
class EMSearchDisplayController;
class ScrollView;

class ContactSelectionViewController : public EMChooseViewController {
 public:
  static constexpr std::string_view declaredClass = "ContactSelectionViewController";
  static constexpr Points footerHeight = 50;

  explicit ContactSelectionViewController(Application& app, std::vector<std::string> blockSelectedUsernames = {});
  ~ContactSelectionViewController() override;

  bool isBlockUsername(const std::string& username) const;
  void reloadFooterView();

  const std::vector<ImBuddy>& contactsSource() const { return contactsSource_; }
  const std::vector<ImBuddy>& selectedContacts() const { return selectedContacts_; }
  EMSearchBar* searchBar() const { return searchBar_.get(); }
  EMSearchDisplayController* searchController() const { return searchController_.get(); }
  ScrollView* footerScrollView() const { return footerScrollView_.get(); }
  Button* doneButton() const { return doneButton_.get(); }

  void doneAction() override;

  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  void didSelectRow(TableView& table, IndexPath path) override;
  void didDeselectRow(TableView& table, IndexPath path) override;

 protected:
  void loadDataSource() override;
  void viewDidLoad() override;
  void layoutViews() override;

 private:
  std::shared_ptr<TableViewCell> buddyCell(TableView& table, const ImBuddy& buddy);
  bool isChosen(const ImBuddy& buddy) const;
  void choose(const ImBuddy& buddy);
  void unchoose(const ImBuddy& buddy);
  // The buddy's row in the list, when its name has a section.
  std::optional<IndexPath> listPath(const ImBuddy& buddy) const;
  const ImBuddy* resultAt(IndexPath path) const;
  void makeSearch();
  void makeFooter();
  void selectChosenResults();

  std::vector<ImBuddy> contactsSource_;
  std::vector<ImBuddy> selectedContacts_;
  std::vector<std::string> blockSelectedUsernames_;
  std::shared_ptr<EMSearchBar> searchBar_;
  std::unique_ptr<EMSearchDisplayController> searchController_;
  std::shared_ptr<View> footerView_;
  std::shared_ptr<ScrollView> footerScrollView_;
  std::shared_ptr<Button> doneButton_;
};

}  // namespace qzv
