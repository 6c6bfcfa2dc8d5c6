/*
 * Leaves early with 0 when the mark file exists; otherwise it sends through a short-lived
 * transport, removes that transport's folder and writes the mark last. A failed send leaves no
 * mark, so the next call tries again. The mark holds the number of messages sent, but only its
 * existence is looked at.
 */
#include "tools/im-server/ProsodySampleConversations.h"

#include "platform/im/ImSampleConversations.h"
#include "platform/im/xmpp/XmppTransport.h"
#include "tools/im-server/ProsodyServer.h"

#include <fstream>
#include <system_error>

namespace qzv {

ImResult<int> ProsodySampleConversations::seed(const ProsodyServer& server, const std::filesystem::path& folder,
                                               const std::filesystem::path& accounts,
                                               const std::filesystem::path& conversations) {
  const std::filesystem::path mark = folder / "sample-conversations-sent";
  if (std::filesystem::exists(mark)) return 0;
  const std::filesystem::path senders = folder / "sample-senders";
  ImResult<int> sent = 0;
  {
    // The block ends the transport before the folder it was given is removed below.
    XmppTransport transport(server.settings(), senders);
    sent = ImSampleConversations::seed(transport, "", accounts, conversations, ImSampleTarget{});
  }
  std::error_code ignored;
  std::filesystem::remove_all(senders, ignored);
  if (!sent) return sent;
  // The temporary stream closes at the end of this statement, before the check that follows.
  std::ofstream(mark) << sent.value() << "\n";
  if (!std::filesystem::exists(mark))
    return ImError::make(ImErrorCode::transferFailed, "cannot write " + mark.string());
  return sent;
}

}  // namespace qzv
