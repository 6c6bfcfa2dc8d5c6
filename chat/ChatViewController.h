// The conversation screen, one-to-one with a partner or in a group: a
// plain screen with the table of messages (a time row before every
// message more than 60 seconds from the last one), the input bar with its
// face and more panels, and the tips banner. It loads older messages 20 at
// a time (at opening, on a pull, when offline messages arrived), keeping
// the first row shown in place; shows every message the instant-messaging
// client files in this conversation (sent or received: the client's own
// filing, never an extension's claim, decides), in time order also when
// one arrives after a later one; acknowledges what others
// sent; follows the client's reports (sent, read, failed, attachments,
// left group, group renamed); sends text, pictures, voice, video and
// places with the chat extension; resends; plays voice; opens links (http
// and https only), pictures, videos, places, member and group pages; and
// copies or deletes messages from a row's menu.
//
// Made by the opener (its chatter and group flag, then title, userData and
// the black mark or the detailNew mark), pushed on the opener's stack,
// which owns it. Main-loop thread only; rows are built on the screen's own
// serial queue, whose results are applied on the main loop while the
// screen lives. Its sources go by concern: set-up and table
// (ChatViewController.cpp), rows and the client's reports (...Messages),
// bubble taps and the row menu (...Bubbles), sending, the input bar and the
// more panel (...Sending).
#pragma once

#include "chat/ChatRowList.h"
#include "chat/DXChatBarMoreViewDelegate.h"
#include "chat/DXMessageToolBarDelegate.h"
#include "chat/LocationViewDelegate.h"
#include "platform/core/Json.h"
#include "platform/core/SerialQueue.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/im/ImClientDelegate.h"
#include "platform/im/ImConversation.h"
#include "platform/ui/board/ViewController.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"
#include "platform/ui/responder/RouterEvents.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class DXChatBarMoreView;
class DXMessageToolBar;
class ImClient;
class Label;
class TableRefreshControl;
class TableView;

class ChatViewController : public ViewController,
                           public TableDataSource,
                           public TableDelegate,
                           public RouterEventResponder,
                           public ImClientDelegate,
                           public ImDeviceDelegate,
                           public DXMessageToolBarDelegate,
                           public DXChatBarMoreViewDelegate,
                           public LocationViewDelegate,
                           public AlertDialogDelegate {
 public:
  static constexpr std::size_t pageSize = 20;
  static constexpr Points timeRowHeight = 40;
  static constexpr double bannerFadeSeconds = 5;
  static constexpr Points tipsHeight = 30;
  static constexpr const char* tipsText = "请保持社交礼仪，严禁色情、骚扰及广告信息。如举报核实，账号将被封禁";

  // `chatter`: the partner's instant-messaging name, or the group id.
  // Opens (or creates) the conversation and marks it read.
  ChatViewController(Application& app, std::string chatter, bool isGroup);
  ~ChatViewController() override;

  const std::string& chatter() const { return chatter_; }
  bool isGroup() const { return isGroup_; }
  const ImConversationId& conversation() const { return conversation_; }
  // One-to-one: the partner's record; group: the group's record or the
  // summary of its latest message; null when the opener gave none.
  void setUserData(Json record) { userData_ = std::move(record); }
  const Json& userData() const { return userData_; }
  // "black" when the partner blocked the member, else "white".
  void setBlackUser(std::string mark) { blackUser_ = std::move(mark); }
  const std::string& blackUser() const { return blackUser_; }
  // Group chats: "old" (opened from the group's page) or "new" (from the messages tab).
  void setDetailNew(std::string mark) { detailNew_ = std::move(mark); }
  const std::string& detailNew() const { return detailNew_; }

  const std::vector<ImMessagePtr>& messages() const { return messages_; }
  const std::vector<ChatRow>& dataSource() const { return dataSource_; }
  TableView* tableView() const { return table_.get(); }
  DXMessageToolBar* chatToolBar() const { return toolBar_.get(); }
  Label* blockedBanner() const { return myLabel_.get(); }
  // The row queue (null before the view loads); tests drain it.
  SerialQueue* messageQueue() const { return queue_.get(); }

  // --- loading and rows
  void loadMoreMessages();
  void reloadData();
  void reloadTableViewDataWithMessage(const ImMessagePtr& message);
  // The receipt filter: shows `message` when the client filed it in this conversation.
  void addMessage(const ImMessagePtr& message);
  void sendHasReadResponseForMessages(std::vector<ImMessagePtr> messages);
  void scrollViewToBottom(bool animated);
  // With rows: asks "是否删除" first, then clears the conversation.
  void removeAllMessages();

  // --- sending
  void sendTextMessage(const std::string& text);
  void sendImageMessage(const std::filesystem::path& picture);
  void sendAudioMessage(const ImVoice& voice);
  void sendVideoMessage(const std::filesystem::path& movie);
  void sendLocationLatitude(double latitude, double longitude, const std::string& address) override;
  // Converts a picked movie and sends it once its export completed.
  void sendPickedMovie(const std::filesystem::path& movie);

  // --- the row menu: "复制"/"删除" (text), "删除"/"保存" (video), "删除"
  void showMenuForRow(std::size_t row);
  void copyMenuAction();
  void deleteMenuAction();
  void saveMenuAction();
  std::optional<std::size_t> menuIndex() const { return menuIndex_; }

  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

  // --- router events of the rows
  bool routerEvent(const std::string& name, const RouterInfo& info) override;

  // --- table
  int numberOfRows(TableView& table, int section) override;
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  Points heightForRow(TableView& table, IndexPath path) override;
  void didScroll(TableView& table) override;
  void didEndDragging(TableView& table) override;

  // --- instant-messaging reports
  void didReceiveMessage(const ImMessagePtr& message) override;
  void didSendMessage(const ImMessagePtr& message, const ImFailure& error) override;
  void didFailToSendMessage(const ImConversationId& conversation, const ImError& error) override;
  void didReceiveReadReceipt(const ImReadReceipt& receipt) override;
  void didChangeAttachmentState(const ImMessagePtr& message, const ImFailure& error) override;
  void didReceiveOfflineMessages(const std::vector<ImMessagePtr>& messages) override;
  void didLeaveGroup(const ImGroup& group, ImGroupLeaveReason reason, const ImFailure& error) override;
  void didUpdateGroupInfo(const ImResult<ImGroup>& group) override;
  void didChangeProximity(bool isNear) override;
  void didInterruptRecording() override;

  // --- the input bar
  void didChangeFrameToHeight(double height) override;
  void inputTextViewWillBeginEditing(TextView& input) override;
  void didSendText(const std::string& text) override;
  void didStartRecordingVoiceAction(DXRecordView& overlay) override;
  void didCancelRecordingVoiceAction(DXRecordView& overlay) override;
  void didFinishRecoingVoiceAction(DXRecordView& overlay) override;

  // --- the more panel
  void moreViewTakePicAction(DXChatBarMoreView& moreView) override;
  void moreViewPhotoAction(DXChatBarMoreView& moreView) override;
  void moreViewVideoAction(DXChatBarMoreView& moreView) override;
  void moreViewLocationAction(DXChatBarMoreView& moreView) override;
  void moreViewAudioCallAction(DXChatBarMoreView& moreView) override;
  void moreGiftAction(DXChatBarMoreView& moreView) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;

 private:
  struct Loaded {
    std::vector<ImMessagePtr> messages;
    std::vector<ChatRow> rows;
  };

  ImClient* client() const;
  ChatRowContext rowContext() const;
  Json ownRecord() const;
  std::weak_ptr<ChatViewController> weakSelf();
  void setupBarButtonItem();
  void back();
  void showRoomContact();
  void applyLoad(Loaded loaded);
  void insertLateMessage(const ImMessagePtr& message);
  void appendRows(std::vector<ChatRow> rows);
  void downloadMessageAttachments(const std::vector<ChatRow>& rows);
  void clearConversation(bool hint);
  void exitGroup(const std::string& groupId);
  void showBlockedBanner();
  void fadeBanners();
  void keyBoardHidden();
  void handleLongPress(Point inWindow);
  bool canRecord();
  void stopAudioPlaying();
  void markAllRead();
  void hint(const std::string& text);

  // Router event actions.
  void chatTextCellUrlPressed(const std::string& url);
  void chatAudioCellBubblePressed(const MessageModelPtr& model);
  void chatImageCellBubblePressed(const MessageModelPtr& model);
  void chatVideoCellPressed(const MessageModelPtr& model);
  void chatLocationCellBubblePressed(const MessageModelPtr& model);
  void chatHeadImagePressed(const MessageModelPtr& model);
  void resend(const MessageModelPtr& model);
  void fetchMissingThumbnail(const MessageModelPtr& model);
  void showSlidePhoto(const std::filesystem::path& picture);
  void playVideoWithVideoPath(const std::filesystem::path& movie);
  void withDownloadedVideo(const MessageModelPtr& model, std::function<void(const std::filesystem::path&)> use);

  // The send routine: the extension, then `send` with it, then the filter.
  void sendWithExtension(const std::function<ImMessagePtr(const Json& ext)>& send);
  void presentPicker(MediaSource source, bool images, bool movies);
  void setShowPicker(bool shown);

  std::string chatter_;
  bool isGroup_;
  ImConversationId conversation_;
  Json userData_;
  std::string blackUser_ = "white";
  std::string detailNew_;
  std::vector<ImMessagePtr> messages_;
  std::vector<ChatRow> dataSource_;
  std::shared_ptr<ChatTimeTag> tag_ = std::make_shared<ChatTimeTag>();
  bool isScrollToBottom_ = true;
  bool isPlayingAudio_ = false;
  std::optional<std::size_t> menuIndex_;
  std::unique_ptr<SerialQueue> queue_;
  std::shared_ptr<TableView> table_;
  std::shared_ptr<TableRefreshControl> refresh_;
  std::shared_ptr<DXMessageToolBar> toolBar_;
  std::shared_ptr<DXChatBarMoreView> moreView_;
  std::shared_ptr<Label> myLabel_;
  std::shared_ptr<Label> myTips_;
  bool registered_ = false;
};

}  // namespace qzv
