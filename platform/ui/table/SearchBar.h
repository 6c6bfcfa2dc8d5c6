// A search bar: a 44-point bar with a search field (placeholder "搜索"
// unless set) and a cancel button that shows while the field is edited.
// It tells its delegate when editing begins and ends, after each change of
// the text, on the search (return) key and on the cancel button, which
// also empties the field and ends editing.
//
// Owned by its superview (a table's header view, a screen's view).
// Main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace qzv {

class Button;
class SearchBar;
class TextField;

class SearchBarDelegate {
 public:
  virtual ~SearchBarDelegate() = default;
  virtual void searchBarDidBeginEditing(SearchBar&) {}
  virtual void searchBarDidEndEditing(SearchBar&) {}
  virtual void searchBarTextDidChange(SearchBar&, const std::string& /*text*/) {}
  virtual void searchBarSearchButtonClicked(SearchBar&) {}
  virtual void searchBarCancelButtonClicked(SearchBar&) {}
};

class SearchBar : public View {
 public:
  static constexpr Points height = 44;

  SearchBar();

  TextField& field() const { return *field_; }
  // The text typed.
  const std::string& searchText() const;
  void setSearchText(std::string text);
  void setPlaceholder(std::string placeholder);
  void setCancelButtonTitle(std::string title);
  Button& cancelButton() const { return *cancel_; }
  // The delegate is not owned.
  void setDelegate(SearchBarDelegate* delegate) { delegate_ = delegate; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<TextField> field_;
  std::shared_ptr<Button> cancel_;
  SearchBarDelegate* delegate_ = nullptr;
  bool editing_ = false;
};

}  // namespace qzv
