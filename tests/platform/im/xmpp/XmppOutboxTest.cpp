// The journal of unconfirmed stanzas: what a new run over the same file finds
// after stanzas were kept and confirmed, all at once or those of one address.
#include "platform/im/xmpp/XmppOutbox.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <utility>

namespace qzv::test {
namespace {

using Kept = std::vector<std::pair<std::string, std::string>>;  // stanza, address

Kept keptIn(const XmppOutbox& outbox) {
  Kept kept;
  for (const auto& entry : outbox.entries()) kept.emplace_back(entry.stanza, entry.to);
  return kept;
}

TEST(XmppOutbox, ANewRunFindsWhatWasNotConfirmedEachWithItsAddress) {
  TempDir folder;
  auto file = folder.path() / "account" / "outbox.json";
  std::uint64_t roomB = 0;
  {
    XmppOutbox outbox(file);
    outbox.add("<message id='1'/>");
    outbox.add("<message id='a1' type='groupchat'>\n'\"</message>", "roomA");
    roomB = outbox.add("<message id='b1' type='groupchat'/>", "roomB");
    outbox.add("<message id='2'/>");
    outbox.add("<message id='a2' type='groupchat'/>", "roomA");
    // Room B's answer: only its entry goes, though older ones wait.
    outbox.confirmUpTo(roomB, "roomB");
    EXPECT_EQ(keptIn(outbox), (Kept{{"<message id='1'/>", ""},
                                    {"<message id='a1' type='groupchat'>\n'\"</message>", "roomA"},
                                    {"<message id='2'/>", ""},
                                    {"<message id='a2' type='groupchat'/>", "roomA"}}));
  }
  XmppOutbox reopened(file);
  EXPECT_EQ(keptIn(reopened), (Kept{{"<message id='1'/>", ""},
                                    {"<message id='a1' type='groupchat'>\n'\"</message>", "roomA"},
                                    {"<message id='2'/>", ""},
                                    {"<message id='a2' type='groupchat'/>", "roomA"}}));
  // Room A's entries up to the last one, then the oldest two.
  reopened.confirmUpTo(reopened.lastSequence(), "roomA");
  reopened.add("<message id='3'/>");
  reopened.confirmUpTo(reopened.entries()[1].sequence);
  EXPECT_EQ(keptIn(reopened), (Kept{{"<message id='3'/>", ""}}));
  EXPECT_EQ(keptIn(XmppOutbox(file)), keptIn(reopened));
}

}  // namespace
}  // namespace qzv::test
