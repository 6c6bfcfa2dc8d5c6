/*
 * Prepares the application with the common services and the scripted client before a test opens
 * its first screen, and implements the helpers that work on table rows. Tapping and deleting both
 * fetch their cell through row(), which scrolls and lays out first, and both end with settle() so
 * that the caller sees the effects.
 */
#include "tests/imadmin/ImAdminScreens.h"

#include "common/ApplyRequestList.h"
#include "common/BoardOpening.h"
#include "common/CommonRegistration.h"
#include "common/OpenApplyList.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {

ImAdminScreens::ImAdminScreens() {
  registerCommon(app());
  auto client = std::make_shared<ScriptedImClient>(app());
  // A plain pointer beside the shared one, usable only while the application keeps this client
  // installed.
  im = client.get();
  app().install<ImClient>(client);
  im->setSignedIn(ImUserName("me"));
  registerOpener<OpenConversation>(app(), [this](Application& app, const OpenConversation& request) {
    opened.push_back(request);
    return Board::make<PendingPageBoard>(app, request.title);
  });
  registerOpener<OpenApplyList>(app(), [this](Application& app, const OpenApplyList&) {
    ++requestListsOpened;
    return Board::make<PendingPageBoard>(app, "申请与通知");
  });
  // Reads `requests` anew at each call, so a test can fill it after construction.
  app().shared<ApplyRequestList>().setReader([this] { return requests; });
}

void ImAdminScreens::settle() {
  // The qualified name is needed: a bare settle() would call this override again without end.
  for (int round = 0; round < 3; ++round) ScreenTest::settle();
}

ImMessagePtr ImAdminScreens::receive(const std::string& partner, std::int64_t timestamp, ImMessageBody body,
                                     bool group) {
  ImMessage message;
  // The id is made of time and partner, 5 and "bob" giving "m5bob", so two messages from one
  // partner need different timestamps.
  message.id = ImMessageId("m" + std::to_string(timestamp) + partner);
  // For a group, `partner` is the group's id and the sender is a fixed name.
  message.from = ImUserName(group ? "someone" : partner);
  message.conversation = group ? ImConversationId::withGroup(ImGroupId(partner))
                               : ImConversationId::withUser(ImUserName(partner));
  message.timestamp = timestamp;
  message.bodies.push_back(std::move(body));
  return im->receive(std::move(message));
}

TableViewCell* ImAdminScreens::row(TableView& table, IndexPath path) {
  // Laid out before scrolling so that the table has its size, and again afterwards so that the row
  // scrolled to can get its cell.
  screen.window().layoutIfNeeded();
  table.scrollToRow(path, TableScrollPosition::none, false);
  screen.window().layoutIfNeeded();
  TableViewCell* cell = table.cellForRow(path);
  if (cell) cell->layoutIfNeeded();
  return cell;
}

void ImAdminScreens::tapRow(TableView& table, IndexPath path) {
  TableViewCell* cell = row(table, path);
  // A failed assertion returns from this helper only; the calling test runs on.
  ASSERT_TRUE(cell) << "row " << path.section << "/" << path.row << " not in view";
  screen.tapAt(cell->frameInWindow().center());
  settle();
}

void ImAdminScreens::swipeDelete(TableView& table, IndexPath path) {
  TableViewCell* cell = row(table, path);
  ASSERT_TRUE(cell);
  // The swipe is reported to the table directly, not made by touch.
  table.cellSwiped(*cell, true);
  ASSERT_TRUE(cell->isShowingDelete());
  table.cellDeleteTapped(*cell);
  settle();
}

std::string ImAdminScreens::alertTitle() {
  AlertDialog* alert = screen.alert();
  return alert ? alert->title() : "";
}

}  // namespace qzv::test
