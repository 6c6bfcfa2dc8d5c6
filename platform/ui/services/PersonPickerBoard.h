// The address-book picker page: the people in one column, name and first
// number; a tap chooses that person, "取消" answers that the person
// cancelled.
//
// Made with Board::make and shown by BoardPersonPickerPresenter. Main-loop thread only.
#pragma once

#include "platform/device/AddressBook.h"
#include "platform/ui/services/ServicePage.h"

#include <functional>
#include <optional>
#include <vector>

namespace qzv {

class PersonPickerBoard : public ServicePage {
 public:
  static constexpr Points rowHeight = 60;

  PersonPickerBoard(Application& app, std::vector<Contact> people, std::function<void(std::optional<std::size_t>)> decide);

 protected:
  void createViews() override;
  void leftTouched() override;

 private:
  void finish(std::optional<std::size_t> index);

  std::vector<Contact> people_;
  std::function<void(std::optional<std::size_t>)> decide_;
};

}  // namespace qzv
