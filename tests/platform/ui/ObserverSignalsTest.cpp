/*
 * Raises a model's signals to two boards that observe it and reads the outcome from the journal
 * they share. ObserverSignals::raise goes through the observers in the order they were added and
 * returns whether one handled the signal. The boards are never opened, so the journal holds only
 * what their handlers note.
 */
#include "platform/api/ScreenModel.h"
#include "platform/ui/signal/ObserverSignals.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class ProbeModel : public ScreenModel {
 public:
  using ScreenModel::ScreenModel;
};

class ObserverSignalsTest : public ::testing::Test {
 protected:
  ObserverSignalsTest() {
    model.addObserver(*first);
    model.addObserver(*second);
    for (ProbeBoard* board : {first.get(), second.get()})
      board->handle("ProbeModel", "REFRESHED",
                    [board](ViewSignal& s) { board->note(s.fullName() + " " + textAt(*s.objectJson(), "page")); });
  }

  TestApp app;
  Journal journal = makeJournal();
  std::shared_ptr<ProbeBoard> first = Board::make<ProbeBoard>(app.app(), "Probe_iPhone", journal, "first");
  std::shared_ptr<ProbeBoard> second = Board::make<ProbeBoard>(app.app(), "Probe_iPhone", journal, "second");
  ProbeModel model{app.app()};
};

TEST_F(ObserverSignalsTest, AModelsSignalReachesEachObservingBoardInOrder) {
  EXPECT_TRUE(ObserverSignals::raise(model, "ProbeModel", "REFRESHED", Json{{"page", 2}}));
  EXPECT_EQ(*journal,
            (std::vector<std::string>{"first:signal.ProbeModel.REFRESHED 2", "second:signal.ProbeModel.REFRESHED 2"}));
}

TEST_F(ObserverSignalsTest, AnObserverThatLeftDuringTheDispatchIsSkipped) {
  // Takes the place of the first board's noting handler. It runs while the signal is being
  // delivered and removes the second board before its turn, so neither writes a line.
  first->handle("ProbeModel", "REFRESHED", [this](ViewSignal&) { model.removeObserver(*second); });
  ObserverSignals::raise(model, "ProbeModel", "REFRESHED", Json{{"page", 1}});
  EXPECT_TRUE(journal->empty());
}

TEST_F(ObserverSignalsTest, ASignalNoObserverHandlesReportsSo) {
  // Both boards still observe the model, but their handlers are for REFRESHED only.
  EXPECT_FALSE(ObserverSignals::raise(model, "ProbeModel", "UNKNOWN"));
}

}  // namespace
}  // namespace qzv::test
