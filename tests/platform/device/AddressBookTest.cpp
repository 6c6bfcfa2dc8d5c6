/*
 * Reads a hand-written vCard text, first with the reader alone and then through the address book
 * with a scripted picker in place of a real one. The fixture installs that picker in the test
 * application; a test sets its choice, calls pick and checks the status as well as the people the
 * picker was shown. The answer comes through a callback, so pick runs the loop until idle before
 * it looks at the result.
 */
#include "platform/device/VCardAddressBook.h"
#include "platform/device/VCardReader.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"
#include "tests/support/device/ScriptedPersonPicker.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

// Mixes the variants the reader must take: CRLF and LF line ends, a number folded over two lines,
// a grouped item1.TEL, a quoted-printable name without FN, an escaped comma, a tel: URI and a card
// with no number.
constexpr const char* book =
    "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:张三\r\nN:张;三;;;\r\n"
    "TEL;TYPE=CELL:138-0013-\r\n 8000\r\nitem1.TEL;TYPE=WORK:+86 21 5555 0100\r\nEMAIL:zhang@example.com\r\nEND:VCARD\r\n"
    "BEGIN:VCARD\nVERSION:2.1\nN;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E6=9D=8E;=E5=9B=9B;;;\n"
    "TEL;CELL:13900001111\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:4.0\nFN:Li\\, Lei\nTEL;VALUE=uri:tel:+86-186-0000-2222\nEND:VCARD\n"
    "BEGIN:VCARD\nVERSION:3.0\nFN:没有号码\nEND:VCARD\n";

TEST(VCardReaderTest, ReadsNamesAndEveryNumberInOrder) {
  std::vector<Contact> people = VCardReader::read(book);
  ASSERT_EQ(people.size(), 4u);
  EXPECT_EQ(people[0].name, "张三");
  // Unfolding drops the line break and the one space after it, so "138-0013-" and "8000" become
  // one number.
  EXPECT_EQ(people[0].phoneNumbers, (std::vector<std::string>{"138-0013-8000", "+86 21 5555 0100"}));
  EXPECT_EQ(people[0].emails, std::vector<std::string>{"zhang@example.com"});
  // This card has no FN, so the name comes from N: family part, then given part, with no space
  // between.
  EXPECT_EQ(people[1].name, "李四");
  EXPECT_EQ(people[1].phoneNumbers, std::vector<std::string>{"13900001111"});
  EXPECT_EQ(people[2].name, "Li, Lei");
  EXPECT_EQ(people[2].phoneNumbers, std::vector<std::string>{"+86-186-0000-2222"});
  EXPECT_TRUE(people[3].phoneNumbers.empty());
}

class AddressBookTest : public ::testing::Test {
 protected:
  AddressBookTest() { app->install<PersonPickerPresenter>(picker); }
  PersonPickResult pick(AddressBook& addressBook) {
    std::optional<PersonPickResult> result;
    addressBook.pickPerson([&](PersonPickResult r) { result = std::move(r); });
    app.runUntilIdle();
    EXPECT_TRUE(result.has_value());
    return result.value_or(PersonPickResult{});
  }
  test::TestApp app;
  std::filesystem::path file = app.dataDir() / "Contacts.vcf";
  std::shared_ptr<test::ScriptedPersonPicker> picker = std::make_shared<test::ScriptedPersonPicker>();
};

TEST_F(AddressBookTest, ThePickedPersonComesWithAllNumbers) {
  test::MediaFixtures::writeText(file, book);
  VCardAddressBook addressBook(app.app());  // the default file of the settings
  picker->choose = 0;
  PersonPickResult picked = pick(addressBook);
  ASSERT_EQ(picked.status, PersonPickResult::Status::picked) << picked.error;
  EXPECT_EQ(picked.person.phoneNumbers.size(), 2u);
  EXPECT_EQ(picker->shown.back().size(), 4u);

  picker->choose = std::nullopt;
  EXPECT_EQ(pick(addressBook).status, PersonPickResult::Status::cancelled);
  // Index 9 is past the four people, which counts as a failure and not as a cancel.
  picker->choose = 9;
  EXPECT_EQ(pick(addressBook).status, PersonPickResult::Status::failed);
}

TEST_F(AddressBookTest, AMissingBookFailsWithoutOpeningThePicker) {
  VCardAddressBook addressBook(app.app(), file);
  EXPECT_FALSE(addressBook.people());
  PersonPickResult result = pick(addressBook);
  EXPECT_EQ(result.status, PersonPickResult::Status::failed);
  EXPECT_NE(result.error.find("Contacts.vcf"), std::string::npos);
  EXPECT_TRUE(picker->shown.empty());
}

}  // namespace
}  // namespace qzv
