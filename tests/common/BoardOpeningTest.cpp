// Opening contracts: the caller's request reaches the opener the owning
// subsystem registered, a later registration replaces an earlier one, and
// a contract nobody registered fails loudly instead of opening nothing.
#include "common/BoardOpening.h"
#include "platform/ui/board/Board.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qzv::test {
namespace {

struct OpenSample {
  std::string id;
};

// Carries the id from the request and the owner from the opener, so a test can tell which opener
// ran and what it was given.
class SampleBoard : public Board {
 public:
  SampleBoard(Application& app, std::string id, std::string owner)
      : Board(app), id(std::move(id)), owner(std::move(owner)) {
    declareClass("SampleBoard_iPhone");
    setTemplateOptional();
  }
  std::string id;
  std::string owner;
};

// Opens through the contract and joins the two fields: owner "second" and id "42" give
// "second:42". A null board or one of another class gives the fallback text, which matches no
// expected value.
std::string openedBy(Application& app, const std::string& id) {
  auto board = std::dynamic_pointer_cast<SampleBoard>(openBoard(app, OpenSample{id}));
  return board ? board->owner + ":" + board->id : "(not a sample board)";
}

TEST(BoardOpeningTest, TheRequestReachesTheLatestRegisteredOpener) {
  TestApp app;
  for (const char* owner : {"first", "second"})
    registerOpener<OpenSample>(app.app(), [owner](Application& app, const OpenSample& request) {
      // The owner is captured by value, because the opener runs after the loop variable is gone.
      return Board::make<SampleBoard>(app, request.id, owner);
    });
  EXPECT_EQ(openedBy(app.app(), "42"), "second:42");
  EXPECT_EQ(openedBy(app.app(), "7"), "second:7");
}

TEST(BoardOpeningTest, AContractWithoutAnOpenerThrowsAndEachApplicationHasItsOwn) {
  TestApp registered;
  TestApp bare;
  registerOpener<OpenSample>(registered.app(), [](Application& app, const OpenSample& request) {
    return Board::make<SampleBoard>(app, request.id, "owner");
  });
  EXPECT_EQ(openedBy(registered.app(), "1"), "owner:1");
  // The opening object is shared per application, so the registration made in the other one leaves
  // this one empty.
  EXPECT_FALSE(bare.app().shared<BoardOpening<OpenSample>>().hasOpener());
  EXPECT_THROW(openBoard(bare.app(), OpenSample{"1"}), std::logic_error);
}

}  // namespace
}  // namespace qzv::test
