// The instant-messaging screens in a test: a client with a shown window and
// a scripted ImClient signed in as "me", the conversation and request-list
// openers answered by titled pages that remember what they were asked, the
// shared request list read from `requests`, and the rows of table views.
// settle() lets the clock run in three rounds, the window laid out after each.
#pragma once

#include "common/ApplyEntity.h"
#include "common/OpenConversation.h"
#include "platform/ui/table/IndexPath.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/ui/ScreenTest.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {
class TableView;
class TableViewCell;
}  // namespace qzv

namespace qzv::test {

class ImAdminScreens : public ScreenTest {
 protected:
  ImAdminScreens();

  void settle() override;
  // A stored message from `partner` at `timestamp` (milliseconds).
  ImMessagePtr receive(const std::string& partner, std::int64_t timestamp, ImMessageBody body,
                       bool group = false);

  // The row's cell, laid out; null when it is not in view.
  TableViewCell* row(TableView& table, IndexPath path);
  // Taps the row as a finger would.
  void tapRow(TableView& table, IndexPath path);
  // Swipes the row to the left and taps its delete button.
  void swipeDelete(TableView& table, IndexPath path);
  // The title of the front alert, "" when none.
  std::string alertTitle();

  ScriptedImClient* im = nullptr;
  std::vector<ApplyEntity> requests;
  std::vector<OpenConversation> opened;
  int requestListsOpened = 0;
};

}  // namespace qzv::test
