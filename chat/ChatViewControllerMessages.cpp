// The conversation screen's rows: loading them, messages arriving and being
// removed, and the reports of the instant-messaging client.

#include "chat/ChatViewController.h"

#include "chat/DXMessageToolBar.h"
#include "chat/MessageModelManager.h"
#include "chat/MessageReadManager.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/view/Button.h"

#include <algorithm>
#include <limits>

namespace qzv {

namespace {

// Used to match a conversation partner with chatter_ regardless of letter case, so "Bob" and "bob"
// are the same partner.
bool sameText(std::string_view a, std::string_view b) { return asciiLower(a) == asciiLower(b); }

}  // namespace

// ---- loading

void ChatViewController::loadMoreMessages() {
  ImClient* im = client();
  if (!im || !queue_) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  // The whole window is asked for again, one page larger, instead of just the older page. With 40
  // messages held and a page of 20, 60 would be requested, and applyLoad replaces the old list
  // with the answer.
  const std::size_t count = messages_.size() + pageSize;
  // The latest messages by the store's order, whatever their stamps say.
  constexpr std::int64_t before = std::numeric_limits<std::int64_t>::max();
  // The work on the queue gets copies and shared handles and reads no member of the screen. The
  // client is passed as a raw pointer, so it must outlive the queued work. The second function
  // receives the result and checks that the screen still exists.
  queue_->async(
      [im, tag = tag_, context = rowContext(), id = conversation_, count, before] {
        // Every load starts its rows with a time row.
        tag->clear();
        Loaded loaded;
        auto answer = im->loadMessagesBefore(id, count, before);
        // A failed load gives an empty result, which applyLoad ignores, so the rows already shown
        // stay.
        if (!answer) return loaded;
        loaded.messages = answer.value();
        loaded.rows = ChatRowList::formatMessages(loaded.messages, *tag, context);
        return loaded;
      },
      [weak](Loaded loaded) {
        if (auto self = weak.lock()) self->applyLoad(std::move(loaded));
      });
}

void ChatViewController::applyLoad(Loaded loaded) {
  if (loaded.messages.empty()) return;
  // The old sizes are taken before the lists are replaced, since the scroll target, the downloads
  // and the read receipts are all worked out from the growth.
  const std::size_t before = messages_.size(), rowsBefore = dataSource_.size();
  messages_ = std::move(loaded.messages);
  dataSource_ = std::move(loaded.rows);
  // The table must know the new rows before it can scroll to one. With 12 rows before and 20 now,
  // it scrolls to row 20 - 12 - 1 = 7, the last added one, and the former first row is row 8 just
  // below it.
  table_->reloadData();
  // The row that was first stays in view below the new ones; nothing older: no scroll.
  if (dataSource_.size() > rowsBefore)
    table_->scrollToRow(IndexPath{0, static_cast<int>(dataSource_.size() - rowsBefore - 1)},
                        TableScrollPosition::top, false);
  // In the same example this is 8, so attachments are fetched for rows 0 to 7 and not again for
  // the rest. It is 0 when the list did not grow, which also keeps the subtraction from wrapping
  // around.
  const std::size_t fresh = dataSource_.size() > rowsBefore ? dataSource_.size() - rowsBefore : 0;
  downloadMessageAttachments(std::vector<ChatRow>(dataSource_.begin(), dataSource_.begin() + fresh));
  std::vector<ImMessagePtr> unacked;
  const ImClient* im = client();
  // Empty when nobody is logged in; in that case no message with a sender counts as the user's
  // own.
  const std::string own = im && im->loginInfo() ? im->loginInfo()->username.text() : std::string();
  // Despite the name, these are the messages added at the front by the larger window. Going from
  // 30 held to 50, indexes 0 to 19 are checked; the user's own and those already acknowledged are
  // skipped.
  const std::size_t newer = messages_.size() > before ? messages_.size() - before : 0;
  for (std::size_t i = 0; i < newer; ++i)
    if (!messages_[i]->isReadAcked && messages_[i]->from.text() != own) unacked.push_back(messages_[i]);
  if (!unacked.empty()) sendHasReadResponseForMessages(std::move(unacked));
}

void ChatViewController::downloadMessageAttachments(const std::vector<ChatRow>& rows) {
  ImClient* im = client();
  if (!im) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  // One flag is shared by all completions of this batch, so three failed thumbnails give one hint.
  // It is on the heap because the completions can run after this method has returned.
  auto hinted = std::make_shared<bool>(false);
  for (const ChatRow& row : rows) {
    if (row.isTime() || !row.model->message || row.model->message->bodies.empty()) continue;
    const ImMessagePtr& message = row.model->message;
    const ImMessageBody& body = message->body();
    // Pictures and videos fetch only their thumbnail here; the full file waits for a tap. A voice
    // message has its file fetched right away.
    if ((body.type == ImBodyType::image || body.type == ImBodyType::video) &&
        body.thumbnailDownloadState != ImDownloadState::downloaded) {
      im->fetchThumbnail(message, [weak, hinted](const ImMessagePtr& fetched, const ImFailure& error) {
        auto self = weak.lock();
        if (!self) return;
        if (error) {
          if (!*hinted) self->hint("下载缩略图失败！");
          *hinted = true;
          return;
        }
        self->reloadTableViewDataWithMessage(fetched);
      });
    } else if (body.type == ImBodyType::voice && body.downloadState != ImDownloadState::downloaded) {
      // Nothing is done on completion: the row is rebuilt when didChangeAttachmentState gets a
      // report that the voice file is downloaded.
      im->fetchAttachment(message, [](const ImMessagePtr&, const ImFailure&) {});
    }
  }
}

// Rebuilds the rows from the messages already held, directly on the calling thread and without
// asking the store. The tag is cleared first so that the rows start with a time row again.
void ChatViewController::reloadData() {
  if (!table_) return;
  tag_->clear();
  dataSource_ = ChatRowList::formatMessages(messages_, *tag_, rowContext());
  table_->reloadData();
}

void ChatViewController::reloadTableViewDataWithMessage(const ImMessagePtr& message) {
  if (!message || !queue_ || message->conversation.partner() != conversation_.partner()) return;
  // This first look saves building a model for a message that has no row. The row number is not
  // kept, because rows may be added or removed while the model is being built.
  if (!ChatRowList::rowOfMessage(dataSource_, message->from, message->id)) return;
  ImClient* im = client();
  if (!im) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  queue_->async([im, message] { return MessageModelManager::modelWithMessage(*im, message); },
                [weak, from = message->from, id = message->id](MessageModelPtr model) {
                  auto self = weak.lock();
                  if (!self) return;
                  // The row is looked up again by sender and id, and the result is dropped if it
                  // has gone. Only the model is exchanged, so the row count stays the same and
                  // reloading a single row is enough.
                  auto row = ChatRowList::rowOfMessage(self->dataSource_, from, id);
                  if (!row) return;
                  self->dataSource_[*row].model = std::move(model);
                  self->table_->reloadRows({IndexPath{0, static_cast<int>(*row)}});
                });
}

void ChatViewController::addMessage(const ImMessagePtr& message) {
  if (!message || message->isGroup() != isGroup_) return;
  if (!isGroup_ && blackUser_ == "black" && isViewLoaded()) showBlockedBanner();
  // Who the message belongs to is the client's filing, never the extension.
  if (!sameText(message->conversation.partner(), chatter_)) return;
  // A message counts as already held when both id and sender match, so a second delivery adds no
  // row.
  for (const ImMessagePtr& held : messages_)
    if (held->id == message->id && held->from == message->from) return;
  // Only a strictly older message takes the late path. If the last one is stamped 1000, another
  // 1000 is appended and 999 is inserted.
  if (!messages_.empty() && message->timestamp < messages_.back()->timestamp) return insertLateMessage(message);
  // The message is held at once while its rows follow from the queue, so messages_ can be ahead of
  // dataSource_ for a moment.
  messages_.push_back(message);
  if (!queue_) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  queue_->async([message, tag = tag_, context = rowContext()] { return ChatRowList::formatMessage(message, *tag, context); },
                [weak, from = message->from, id = message->id](std::vector<ChatRow> rows) {
                  auto self = weak.lock();
                  // A load that ran meanwhile may show it already.
                  if (!self || ChatRowList::rowOfMessage(self->dataSource_, from, id)) return;
                  self->appendRows(std::move(rows));
                });
}

// A message older than the latest shown takes its place by time; the rows are
// built again on the row queue, after any still being built there.
void ChatViewController::insertLateMessage(const ImMessagePtr& message) {
  // Finds the first held message later than the new one, taking the list as ordered by time. With
  // stamps 10, 20, 20, 30 and a new 20, it goes in before 30, after its equals.
  auto later = std::upper_bound(messages_.begin(), messages_.end(), message->timestamp,
                                [](std::int64_t time, const ImMessagePtr& held) { return time < held->timestamp; });
  messages_.insert(later, message);
  if (!queue_) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  // The queue works on a copy of the list, so messages_ may change meanwhile. All rows are
  // formatted anew because a message in the middle can affect the time rows around it.
  queue_->async(
      [messages = messages_, tag = tag_, context = rowContext()] {
        tag->clear();
        return ChatRowList::formatMessages(messages, *tag, context);
      },
      [weak](std::vector<ChatRow> rows) {
        auto self = weak.lock();
        if (!self || !self->table_) return;
        // Unlike appendRows, this does not scroll to the bottom, since the new row is not the last
        // one.
        self->dataSource_ = std::move(rows);
        self->table_->reloadData();
      });
}

// One message can bring several rows. The table is reloaded before scrolling so that the bottom it
// scrolls to includes them.
void ChatViewController::appendRows(std::vector<ChatRow> rows) {
  for (ChatRow& row : rows) dataSource_.push_back(std::move(row));
  table_->reloadData();
  scrollViewToBottom(true);
}

// Sends a receipt for every message given, without testing sender or state; callers filter
// beforehand. The list is moved into the queued work, which runs behind row builds queued earlier.
void ChatViewController::sendHasReadResponseForMessages(std::vector<ImMessagePtr> messages) {
  ImClient* im = client();
  if (!im || !queue_) return;
  queue_->async([im, messages = std::move(messages)] {
    for (const ImMessagePtr& message : messages) im->sendReadAck(message);
  });
}

void ChatViewController::removeAllMessages() {
  if (dataSource_.empty()) return hint("没有消息！");
  auto alert = AlertDialog::make(app(), "提示", "是否删除", "取消", {"确定"});
  // The alert holds the screen only weakly, so an open alert does not keep it alive.
  alert->setDelegate(std::weak_ptr<AlertDialogDelegate>(weakSelf().lock()));
  alert->show();
}

void ChatViewController::alertViewClickedButtonAtIndex(AlertDialog&, int buttonIndex) {
  // Index 1 is the confirming button that follows the cancel button; any other index leaves the
  // conversation as it is.
  if (buttonIndex == 1) clearConversation(false);
}

// Empties the store first, then the held messages and rows, so that a later load does not bring
// the old ones back. The cleared tag lets the next message start with a time row.
void ChatViewController::clearConversation(bool withHint) {
  if (ImClient* im = client()) im->removeAllMessages(conversation_);
  messages_.clear();
  tag_->clear();
  dataSource_.clear();
  if (table_) table_->reloadData();
  if (withHint) hint("没有消息！");
}

// ---- reports of the instant-messaging client

void ChatViewController::didReceiveMessage(const ImMessagePtr& message) {
  addMessage(message);
  // The receipt is decided apart from addMessage, so a repeated delivery that adds no row is still
  // acknowledged. The full conversation id must match, not just the partner's name.
  if (message && message->conversation == conversation_) sendHasReadResponseForMessages({message});
}

void ChatViewController::didSendMessage(const ImMessagePtr& message, const ImFailure&) {
  if (!message) return;
  // The row is found by id alone. The failure argument is unused because the reported message
  // carries its own delivery state, which is copied to the one on screen.
  auto row = ChatRowList::rowOfMessage(dataSource_, message->id);
  if (!row) return;
  if (const ImMessagePtr& shown = dataSource_[*row].model->message) shown->deliveryState = message->deliveryState;
  table_->reloadData();
}

void ChatViewController::didFailToSendMessage(const ImConversationId& conversation, const ImError& error) {
  if (!sameText(conversation.partner(), chatter_)) return;
  auto row = ChatRowList::rowOfMessage(dataSource_, ImMessageId(error.messageId));
  if (!row || !dataSource_[*row].model->message) return;
  ImMessagePtr shown = dataSource_[*row].model->message;
  // The state is set before the rebuild is requested, since the new model is made from this
  // message.
  shown->deliveryState = ImDeliveryState::failed;
  reloadTableViewDataWithMessage(shown);
}

void ChatViewController::didReceiveReadReceipt(const ImReadReceipt& receipt) {
  auto row = ChatRowList::rowOfMessage(dataSource_, receipt.messageId);
  if (!row) return;
  // Sets the flag on the message the row shares, so the table can be redrawn without building a
  // new model.
  if (const ImMessagePtr& shown = dataSource_[*row].model->message) shown->isReadAcked = true;
  table_->reloadData();
}

void ChatViewController::didChangeAttachmentState(const ImMessagePtr& message, const ImFailure& error) {
  if (error || !message || message->bodies.empty()) return;
  const ImMessageBody& body = message->body();
  // A row is rebuilt only when the part it needs has arrived: the thumbnail for pictures and
  // videos, the file itself for voice. Reports of failure or of downloads still running are
  // ignored.
  const bool picture = (body.type == ImBodyType::image || body.type == ImBodyType::video) &&
                       body.thumbnailDownloadState == ImDownloadState::downloaded;
  const bool voice = body.type == ImBodyType::voice && body.downloadState == ImDownloadState::downloaded;
  if (picture || voice) reloadTableViewDataWithMessage(message);
}

// The list passed in is not used; the messages are read back from the store with a window one page
// larger.
void ChatViewController::didReceiveOfflineMessages(const std::vector<ImMessagePtr>&) { loadMoreMessages(); }

void ChatViewController::didLeaveGroup(const ImGroup& group, ImGroupLeaveReason, const ImFailure&) {
  if (!isGroup_ || group.groupId.text() != chatter_) return;
  BoardStack* own = stack();
  if (!own) return;
  // Popping may drop the last other reference to this screen while its own method is still
  // running, so one is held until the end. Boards above it go first, then the screen itself.
  auto keep = shared_from_this();
  own->popTo(*this, false);
  own->pop(false);
}

void ChatViewController::didUpdateGroupInfo(const ImResult<ImGroup>& group) {
  if (!group || !isGroup_ || group.value().groupId.text() != chatter_) return;
  navigationItem().setTitle(group.value().subject);
}

// Near the ear the sound goes to the earpiece, away from it to the speaker. While a voice message
// plays, monitoring stays on after moving away, so lifting the phone again switches back.
void ChatViewController::didChangeProximity(bool isNear) {
  ImClient* im = client();
  if (!im) return;
  if (isNear) {
    im->setAudioRoute(ImAudioRoute::earpiece);
    return;
  }
  im->setAudioRoute(ImAudioRoute::speaker);
  if (!isPlayingAudio_) im->setProximityMonitoring(false);
}

// Ends audio both ways: the tool bar's press and the client's recording are cancelled, then voice
// playback is stopped.
void ChatViewController::didInterruptRecording() {
  if (toolBar_) toolBar_->cancelTouchRecord();
  if (ImClient* im = client()) im->cancelRecording();
  markAllRead();
  stopAudioPlaying();
}

void ChatViewController::stopAudioPlaying() {
  if (ImClient* im = client()) im->stopPlayingVoice();
  // The reader returns the model it was playing, or null if there was none. Just that message's
  // row is redrawn, and only if it is still in the list.
  MessageModelPtr stopped = app().shared<MessageReadManager>().stopMessageAudioModel();
  if (!stopped || !stopped->message) return;
  if (auto row = ChatRowList::rowOfMessage(dataSource_, stopped->messageId()))
    table_->reloadRows({IndexPath{0, static_cast<int>(*row)}});
}

}  // namespace qzv
