/*
 * Builds a text field and a cancel button and turns their control events into delegate calls. The
 * editing flag follows the field's begin and end events and decides the field's width, while the
 * same events show and hide the button. The delegate is optional, so it is checked before each
 * call.
 */
#include "platform/ui/table/SearchBar.h"

#include "platform/ui/view/Button.h"
#include "platform/ui/view/TextField.h"

namespace qzv {

namespace {
constexpr Points kMargin = 8;
constexpr Points kCancelWidth = 50;
}  // namespace

SearchBar::SearchBar() {
  declareClass("SearchBar");
  setId("searchBar");
  setBackgroundColor(Color::rgb(201, 201, 206));
  field_ = View::make<TextField>();
  field_->setId("searchField");
  field_->setPlaceholder("搜索");
  field_->setReturnKey(ReturnKey::search);
  field_->setBackgroundColor(Color::white(1));
  field_->mutableStyle().cornerRadius = 5;
  field_->mutableStyle().font = Font{"", 14, false};
  field_->setTextIndent(8);
  cancel_ = View::make<Button>();
  cancel_->setId("searchCancel");
  cancel_->setTitle("取消");
  cancel_->setTitleColor(Color::rgb(0, 122, 255));
  cancel_->mutableStyle().textAlignment = TextAlignment::center;
  cancel_->setHidden(true);
  addSubview(field_);
  addSubview(cancel_);

  field_->addAction(ControlEvent::editingDidBegin, [this] {
    // The bar's own state changes before the delegate is told, so the delegate finds the cancel
    // button already shown.
    editing_ = true;
    cancel_->setHidden(false);
    setNeedsLayout();
    if (delegate_) delegate_->searchBarDidBeginEditing(*this);
  });
  field_->addAction(ControlEvent::editingDidEnd, [this] {
    editing_ = false;
    cancel_->setHidden(true);
    setNeedsLayout();
    if (delegate_) delegate_->searchBarDidEndEditing(*this);
  });
  field_->addAction(ControlEvent::editingChanged, [this] {
    if (delegate_) delegate_->searchBarTextDidChange(*this, field_->text());
  });
  cancel_->addAction(ControlEvent::touchUpInside, [this] {
    // A delegate call may drop the bar's last owner; this reference keeps the bar and its field
    // valid until the lambda ends.
    auto keepAlive = shared();
    field_->setText("");
    // The order matters to listeners: the emptied text is reported first, then the field gives up
    // focus, and the cancel comes last.
    if (delegate_) delegate_->searchBarTextDidChange(*this, "");
    field_->resignFirstResponder();
    if (delegate_) delegate_->searchBarCancelButtonClicked(*this);
  });
  // The return key of the field raises "RETURN"; the bar takes it as the search key.
  handle("RETURN", [this](ViewSignal&) {
    if (delegate_) delegate_->searchBarSearchButtonClicked(*this);
  });
}

const std::string& SearchBar::searchText() const { return field_->text(); }

void SearchBar::setSearchText(std::string text) { field_->setText(std::move(text)); }

void SearchBar::setPlaceholder(std::string placeholder) { field_->setPlaceholder(std::move(placeholder)); }

void SearchBar::setCancelButtonTitle(std::string title) { cancel_->setTitle(std::move(title)); }

void SearchBar::layoutSubviews() {
  Points width = frame().width;
  // In a bar 320 points wide the field gets 304, or 254 while editing. It then ends at 262,
  // exactly where the cancel button starts (320 - 8 - 50), so the two never overlap.
  Points fieldWidth = width - 2 * kMargin - (editing_ ? kCancelWidth : 0);
  field_->setFrame({kMargin, kMargin, fieldWidth, frame().height - 2 * kMargin});
  // Placed even while hidden, so its frame does not depend on the editing state.
  cancel_->setFrame({width - kMargin - kCancelWidth, 0, kCancelWidth, frame().height});
}

}  // namespace qzv
