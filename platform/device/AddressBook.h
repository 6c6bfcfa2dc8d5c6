// The phone's address book: its people and the modal person picker (the
// person's choice comes from a PersonPickerPresenter). An Application
// service (app.install<AddressBook>()); main-loop thread only; the picker's
// answer runs on the main loop, once.
#pragma once

#include "platform/device/DeviceResult.h"

#include <functional>
#include <string>
#include <vector>

namespace qzv {

struct Contact {
  std::string name;
  std::vector<std::string> phoneNumbers;  // in the address book's order, as written there
  std::vector<std::string> emails;
  bool operator==(const Contact&) const = default;
};

struct PersonPickResult {
  enum class Status { picked, cancelled, failed };
  Status status = Status::failed;
  Contact person;     // picked
  std::string error;  // failed: why
};

class AddressBook {
 public:
  virtual ~AddressBook() = default;

  // Every person, in the address book's order, or why it cannot be read.
  virtual DeviceResult<std::vector<Contact>> people() const = 0;
  // Shows the person picker and reports the choice.
  virtual void pickPerson(std::function<void(PersonPickResult)> done) = 0;
};

}  // namespace qzv
