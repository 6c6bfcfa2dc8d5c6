// This machine's address book: the people of a vCard file (build setting
// "address_book_file", relative to the data folder). A missing or unreadable
// file is a failure of people() and of the picker, never an empty book that
// looks real. The person's choice comes from the installed
// PersonPickerPresenter. Owned by the Application; main-loop thread only.
#pragma once

#include "platform/device/AddressBook.h"

#include <filesystem>
#include <memory>

namespace qzv {

class Application;

class VCardAddressBook final : public AddressBook {
 public:
  explicit VCardAddressBook(Application& app);
  VCardAddressBook(Application& app, std::filesystem::path file);
  ~VCardAddressBook() override { *alive_ = false; }
  VCardAddressBook(const VCardAddressBook&) = delete;
  VCardAddressBook& operator=(const VCardAddressBook&) = delete;

  DeviceResult<std::vector<Contact>> people() const override;
  void pickPerson(std::function<void(PersonPickResult)> done) override;

 private:
  void finish(std::function<void(PersonPickResult)> done, PersonPickResult result);

  Application& app_;
  std::filesystem::path file_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
