/*
 * Tests how a ViewSignal finds its handlers, first on bare views and then through a cell inside a
 * board. Handlers are registered per declared class, under a signal name alone or under a source
 * class and a name. The first tests call receive() directly and read the order from a journal. The
 * CellSignalTest ones tap a real template and look at what the board heard, and from which cell.
 */
#include "platform/ui/cell/CellClasses.h"
#include "tests/platform/ui/Probes.h"
#include "tests/platform/ui/RowCell.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Three classes of one chain, each noting which of its handlers ran.
class BaseResponder : public View {
 public:
  explicit BaseResponder(Journal journal) : journal_(std::move(journal)) {
    declareClass("Base");
    handle("PING", [this](ViewSignal&) { journal_->push_back("Base:PING"); });
  }

 protected:
  Journal journal_;
};

class MiddleResponder : public BaseResponder {
 public:
  // Declares a class but registers no handler, to show that a gap in the chain does not stop the
  // classes on either side of it.
  explicit MiddleResponder(Journal journal) : BaseResponder(std::move(journal)) {
    declareClass("Middle");
  }
};

class LeafResponder : public MiddleResponder {
 public:
  explicit LeafResponder(Journal journal) : MiddleResponder(std::move(journal)) {
    declareClass("Leaf");
    // Two handlers of one class fit a PING from "Pinger", and the one naming the source must win.
    // A PING from another class falls back to the general one.
    handle("PING", [this](ViewSignal&) { journal_->push_back("Leaf:PING"); });
    handle("Pinger", "PING", [this](ViewSignal&) { journal_->push_back("Leaf:Pinger_PING"); });
  }
};

TEST(SignalDispatchTest, EveryClassOfTheChainGetsItOnceBaseFirstMostSpecificFirst) {
  Journal journal = makeJournal();
  auto leaf = View::make<LeafResponder>(journal);

  ViewSignal fromPinger("Pinger", "PING");
  EXPECT_TRUE(leaf->receive(fromPinger));
  // Base runs although Leaf handles the signal too, and Leaf answers with one handler, not both.
  EXPECT_EQ(*journal, (std::vector<std::string>{"Base:PING", "Leaf:Pinger_PING"}));
  EXPECT_EQ(fromPinger.handledBy(), leaf.get());

  journal->clear();
  ViewSignal fromOther("Other", "PING");
  leaf->receive(fromOther);
  EXPECT_EQ(*journal, (std::vector<std::string>{"Base:PING", "Leaf:PING"}));

  ViewSignal unknown("Pinger", "PONG");
  EXPECT_FALSE(leaf->receive(unknown));
  EXPECT_EQ(unknown.handledBy(), nullptr);
}

TEST(SignalDispatchTest, FullNameJoinsSignalClassAndName) {
  EXPECT_EQ(ViewSignal::fullName("GroupDetailBoard_iPhone", "PHOTO_FROM_CAMERA"),
            "signal.GroupDetailBoard_iPhone.PHOTO_FROM_CAMERA");
  EXPECT_EQ(ViewSignal("PrefixCell_iPhone", "PrefixCell_iPhone").fullName(),
            "signal.PrefixCell_iPhone.PrefixCell_iPhone");
}

TEST(SignalDispatchTest, ALaterRegistrationForTheSameKeyReplacesTheEarlier) {
  Journal journal = makeJournal();
  class Twice : public View {
   public:
    explicit Twice(Journal j) {
      declareClass("Twice");
      handle("PING", [j](ViewSignal&) { j->push_back("first"); });
      // Both registrations are made under the class "Twice" with the same name, so they share a
      // key. Separate classes of a chain would each keep their own.
      handle("PING", [j](ViewSignal&) { j->push_back("second"); });
    }
  };
  auto view = View::make<Twice>(journal);
  ViewSignal signal("X", "PING");
  view->receive(signal);
  EXPECT_EQ(*journal, std::vector<std::string>{"second"});
}

class CellSignalTest : public ::testing::Test {
 protected:
  CellSignalTest() {
    // RowCell is registered before the board opens, so that the class is known by the time the
    // template's "#row" is built.
    screen.app().shared<CellClasses>().add<RowCell>();
    board = screen.open<ProbeBoard>("ListProbe_iPhone", journal);
    board->handle(RowCell::declaredClass, "DELETE", [this](ViewSignal& s) {
      seen.push_back(s.fullName());
      sourceCell = s.sourceCell();
      source = s.source();
      // A signal may carry no object, in which case objectName keeps its earlier value.
      if (const Json* object = s.objectJson()) objectName = textAt(*object, "name");
    });
    // Must stay silent: it would note a "del" that got past the cell.
    board->handle("del", [this](ViewSignal&) { seen.push_back("board saw del"); });
    board->handle("TAPPED", [this](ViewSignal& s) {
      seen.push_back(s.fullName());
      sourceCell = s.sourceCell();
    });
    board->handle("ListProbe_iPhone", "plain", [this](ViewSignal& s) {
      seen.push_back(s.fullName());
      sourceCell = s.sourceCell();
    });
    row = board->query("#row").as<RowCell>();
    board->query("#row").data(Json{{"name", "第一行"}});
  }

  Journal journal = makeJournal();
  ScreenHarness screen{{uiTestTemplates()}};
  std::shared_ptr<ProbeBoard> board;
  RowCell* row = nullptr;
  std::vector<std::string> seen;
  TemplateCell* sourceCell = nullptr;
  View* source = nullptr;
  std::string objectName;
};

TEST_F(CellSignalTest, ACellTurnsItsTemplateSignalIntoItsOwnWhichReachesTheBoardWithTheCell) {
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(screen.text("#row #name"), "第一行");
  // The tap raises "del", the cell's handler answers with raise("DELETE", data()), and that second
  // signal travels on to the board. Source and source cell are therefore the row, not the button.
  EXPECT_TRUE(screen.tap("#row #del"));
  // The cell handled "del" at the source, so the board never saw it.
  EXPECT_EQ(seen, std::vector<std::string>{"signal.RowCell_iPhone.DELETE"});
  EXPECT_EQ(sourceCell, row);
  EXPECT_EQ(source, row);
  EXPECT_EQ(objectName, "第一行");
}

TEST_F(CellSignalTest, ATapOnTheCellOutsideItsButtonIsTapped) {
  EXPECT_TRUE(screen.tap("#row #name"));
  EXPECT_EQ(seen, std::vector<std::string>{"signal.RowCell_iPhone.TAPPED"});
  EXPECT_EQ(sourceCell, row);
  EXPECT_EQ(row->lastTapLocation(), (Point{110, 30}));
}

TEST_F(CellSignalTest, ABoardTemplateButtonRaisesUnderTheBoardsClassWithoutACell) {
  EXPECT_TRUE(screen.tap("#plain"));
  EXPECT_EQ(seen, std::vector<std::string>{"signal.ListProbe_iPhone.plain"});
  EXPECT_EQ(sourceCell, nullptr);
}

TEST_F(CellSignalTest, ASignalNobodyHandlesIsDroppedQuietly) {
  // raise() reports whether anyone handled the signal; false is a normal outcome here.
  EXPECT_FALSE(row->raise("NOBODY_LISTENS"));
  EXPECT_TRUE(seen.empty());
}

TEST_F(CellSignalTest, AHandlerThatPopsItsBoardDoesNotBreakTheDispatch) {
  auto second = Board::make<ProbeBoard>(screen.app(), "ListProbe_iPhone", journal, "second");
  screen.stack().push(second, false);
  std::weak_ptr<ProbeBoard> watch = second;
  // The handler captures the fixture and not `second`. Holding the board from its own handler
  // would keep it alive for good, and `watch` could not expire.
  second->handle("ListProbe_iPhone", "plain", [this](ViewSignal&) { screen.stack().pop(false); });
  // Gives up the test's own reference, so the pop inside the handler removes the board while its
  // signal is still being dispatched. The board has to last until the dispatch ends and be gone
  // right after the tap.
  second.reset();
  EXPECT_TRUE(screen.tap("#plain"));
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(screen.top(), board.get());
}

}  // namespace
}  // namespace qzv::test
