/*
 * Reads the vCard file afresh for each request and turns the picker page's answer into a result.
 * pickPerson() loads the people, hands them to the presenter and takes back a chosen index.
 * Failures, a cancel and a pick alike go through finish(), which posts the result to the main
 * loop, so the caller gets it in one way.
 */
#include "platform/device/VCardAddressBook.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/DeviceFolders.h"
#include "platform/device/PersonPickerPresenter.h"
#include "platform/device/VCardReader.h"

#include "platform/core/Application.h"

namespace qzv {

VCardAddressBook::VCardAddressBook(Application& app) : VCardAddressBook(app, DeviceFolders::of(app).addressBook) {}

VCardAddressBook::VCardAddressBook(Application& app, std::filesystem::path file)
    : app_(app), file_(std::move(file)) {}

DeviceResult<std::vector<Contact>> VCardAddressBook::people() const {
  auto text = AtomicFile::read(file_);
  if (!text) return DeviceError{"no address book: " + text.error()};
  return VCardReader::read(text.value());
}

void VCardAddressBook::finish(std::function<void(PersonPickResult)> done, PersonPickResult result) {
  // Once this object is gone the weak pointer has expired and done is not called.
  app_.loop().post([alive = std::weak_ptr<bool>(alive_), done = std::move(done), result = std::move(result)] {
    if (!alive.expired() && done) done(result);
  });
}

void VCardAddressBook::pickPerson(std::function<void(PersonPickResult)> done) {
  auto book = people();
  PersonPickResult failure;
  if (!book) {
    failure.error = book.error();
    return finish(std::move(done), std::move(failure));
  }
  auto* presenter = app_.find<PersonPickerPresenter>();
  if (!presenter) {
    failure.error = "no person picker page is installed";
    return finish(std::move(done), std::move(failure));
  }
  auto once = std::make_shared<bool>(false);
  // The callback keeps the list that was shown, so the index still names the same person if the
  // file changes meanwhile.
  auto list = std::make_shared<std::vector<Contact>>(std::move(book).value());
  presenter->present(*list, [this, alive = std::weak_ptr<bool>(alive_), once, list,
                             done = std::move(done)](std::optional<std::size_t> chosen) mutable {
    // Copies of the callback share this flag, so one answer gets through; done is moved away by
    // the first.
    if (alive.expired() || *once) return;
    *once = true;
    PersonPickResult result;
    if (!chosen) {
      result.status = PersonPickResult::Status::cancelled;
    } else if (*chosen >= list->size()) {
      result.error = "the chosen person is not in the address book";
    } else {
      result.status = PersonPickResult::Status::picked;
      result.person = (*list)[*chosen];
    }
    finish(std::move(done), std::move(result));
  });
}

}  // namespace qzv
