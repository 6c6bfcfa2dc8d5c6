// An address book for screen tests: the people, and the scripted outcome of
// the picker (a person, a cancel or a failure such as denied access).
#pragma once

#include "platform/device/AddressBook.h"

#include "platform/core/Application.h"

namespace qzv::test {

class FakeAddressBook final : public AddressBook {
 public:
  explicit FakeAddressBook(Application& app) : app_(app) {}

  std::vector<Contact> book;
  PersonPickResult nextPick = cancelled();

  static PersonPickResult cancelled() {
    PersonPickResult result;
    result.status = PersonPickResult::Status::cancelled;
    return result;
  }
  static PersonPickResult picked(Contact person) {
    PersonPickResult result;
    result.status = PersonPickResult::Status::picked;
    result.person = std::move(person);
    return result;
  }
  static PersonPickResult failed(std::string error) {
    PersonPickResult result;
    result.error = std::move(error);
    return result;
  }

  DeviceResult<std::vector<Contact>> people() const override { return book; }
  void pickPerson(std::function<void(PersonPickResult)> done) override {
    ++pickers;
    app_.loop().post([done = std::move(done), result = nextPick] { done(result); });
  }
  int pickers = 0;

 private:
  Application& app_;
};

}  // namespace qzv::test
