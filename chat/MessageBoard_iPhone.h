// The messages tab ("消息"), first board of the root board's route
// "message": the server's notice summaries (group-join applications, trade
// notices, feed notices; each row only while the category has notices)
// above the instant-messaging conversations, newest first. Every summary
// read posts the client's unread total as "changeMesageNumber" {"num"} for
// the tab bar. The right bar button marks everything read (one call at a
// time); a swipe row deletes a conversation with its messages or a whole
// notice category; a tap opens the notice list or the conversation.
//
// A conversation row is acted on by its chatter, never by its position, so
// a list re-sorted by a message that came in meanwhile cannot make a tap or
// a delete reach another conversation. The summary is read as the board
// appears, on pull-to-refresh, on "messageNotificationchangeNumber" and
// after each change.
//
// Binds its own MessageManageModel and the shared LoginModel (blacklist
// check); owned by its stack. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImConversation.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class ApiReply;
class ListView;
class LoginModel;
class MessageManageModel;

class MessageBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "MessageBoard_iPhone";
  explicit MessageBoard_iPhone(Application& app);
  ~MessageBoard_iPhone() override;

  // The conversations as of the last summary reply, newest first.
  const std::vector<ImConversation>& dataSource() const { return dataSource_; }
  bool isSending() const { return isSending_; }
  ListView* list();

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;
  void willDisappear() override;
  void rightTouched() override { markAllRead(); }

 private:

  // what the member does
  void markAllRead();
  void deleteConversation(const Json& row);
  void deleteCategory(const char* category);
  void openConversation(const Json& row);
  void openGroupChat(const ImConversation& conversation, const Json& row);
  void checkPartner(const Json& profile);

  // replies
  void summaryRead(const ApiReply& reply);
  // The local conversations, newest first, with the unread total.
  void showConversations();
  void allMarkedRead(const ApiReply& reply);
  void categoryDeleted(const ApiReply& reply);
  void partnerChecked(const ApiReply& reply);

  void readSummary();
  void buildRows(ListView& list);
  const ImConversation* conversationNamed(const Json& row) const;
  void push(std::shared_ptr<ViewController> board);

  MessageManageModel* messageManageModel_ = nullptr;
  LoginModel* loginModel_ = nullptr;
  Json groupMsg_;
  Json tradeMsg_;
  Json activityMsg_;
  std::vector<ImConversation> dataSource_;
  bool isSending_ = false;
  Json chatUser_;
};

}  // namespace qzv
