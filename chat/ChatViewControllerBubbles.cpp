// The conversation screen's bubbles: what a tap on each kind opens or plays,
// and the row menu of a long press.

#include "chat/ChatViewController.h"

#include "chat/ChatHeadTarget.h"
#include "chat/ChatPhotoSlideBoard_iPhone.h"
#include "chat/ChatRouterEvents.h"
#include "chat/ChatWebBoard_iPhone.h"
#include "chat/EMChatViewCell.h"
#include "chat/LocationViewController.h"
#include "chat/MessageReadManager.h"
#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "platform/core/Application.h"
#include "platform/device/EditMenu.h"
#include "platform/device/MoviePlayback.h"
#include "platform/device/MoviePlayerPresenter.h"
#include "platform/device/Pasteboard.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/EditMenuBar.h"
#include "platform/ui/image/ImageDecoder.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

namespace {

// Compared as plain integers with a model's type field. A type that a handler does not test for
// falls to that handler's default: a voice row (5), for example, gets only the delete item in the
// row menu.
constexpr int kText = 1, kImage = 2, kVideo = 3, kLocation = 4, kVoice = 5;

// The pointer form of any_cast gives null on a type mismatch instead of throwing. A missing key, a
// value of another type and a stored null pointer therefore all come back as null, and the
// handlers test for that.
MessageModelPtr modelIn(const RouterInfo& info) {
  auto found = info.find(chatevents::messageKey);
  if (found == info.end()) return nullptr;
  const auto* model = std::any_cast<MessageModelPtr>(&found->second);
  return model ? *model : nullptr;
}

}  // namespace

// ---- router events

bool ChatViewController::routerEvent(const std::string& name, const RouterInfo& info) {
  // The resend and link events carry their own keys, so they are answered before a model is looked
  // for. Every path returns true, even for a name that matches nothing here.
  if (name == chatevents::resendTap) {
    auto found = info.find(chatevents::resendCellKey);
    if (found == info.end()) return true;
    // any_cast needs the exact stored type: the sender must put in an EMChatViewCell*, since a
    // pointer to a base or derived class would not match and the tap would do nothing.
    if (const auto* cell = std::any_cast<EMChatViewCell*>(&found->second); cell && *cell)
      resend((*cell)->messageModel());
    return true;
  }
  if (name == chatevents::textUrlTap) {
    auto found = info.find(chatevents::urlKey);
    if (found != info.end())
      if (const auto* url = std::any_cast<std::string>(&found->second)) chatTextCellUrlPressed(*url);
    return true;
  }
  MessageModelPtr model = modelIn(info);
  if (name == chatevents::audioBubbleTap) chatAudioCellBubblePressed(model);
  else if (name == chatevents::imageBubbleTap) chatImageCellBubblePressed(model);
  else if (name == chatevents::locationBubbleTap) chatLocationCellBubblePressed(model);
  else if (name == chatevents::videoTap) chatVideoCellPressed(model);
  else if (name == chatevents::headImageTap) chatHeadImagePressed(model);
  return true;
}

void ChatViewController::chatTextCellUrlPressed(const std::string& url) {
  // An address the web board refuses is dropped without a hint. An accepted one is presented in a
  // stack of its own rather than pushed on the conversation's stack.
  if (!ChatWebBoard_iPhone::canOpen(url)) return;
  auto web = Board::make<ChatWebBoard_iPhone>(app());
  web->setUrl(url);
  present(BoardStack::make(app(), web), true);
}

void ChatViewController::chatAudioCellBubblePressed(const MessageModelPtr& model) {
  ImClient* im = client();
  // The bodies list is tested before body() is called; the image and video handlers keep the same
  // order.
  if (!model || !model->message || model->message->bodies.empty() || !im) return;
  const ImMessageBody& body = model->message->body();
  // After a failed download the tap only starts the fetch again. Its completion does nothing, so
  // hearing the message takes another tap once the file is there.
  if (body.downloadState == ImDownloadState::failed) {
    hint("下载语音");
    im->fetchAttachment(model->message, [](const ImMessagePtr&, const ImFailure&) {});
    return;
  }
  if (body.downloadState == ImDownloadState::downloading) return hint("下载语音");
  if (model->type != kVoice) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  MessageReadManager& reader = app().shared<MessageReadManager>();
  // A false answer means there is nothing to start, so the method leaves with the playing flag
  // cleared and without touching the proximity sensor.
  const bool start = reader.prepareMessageAudioModel(model, [weak](const MessageModelPtr&, const MessageModelPtr&) {
    if (auto self = weak.lock()) self->table_->reloadData();
  });
  if (!start) {
    isPlayingAudio_ = false;
    return;
  }
  // The flag goes up before monitoring starts because didChangeProximity turns monitoring off when
  // the phone moves away and nothing is playing.
  isPlayingAudio_ = true;
  im->setProximityMonitoring(true);
  // The model's own voice is preferred when it has a local path; otherwise the one from the
  // message body is used. The completion ignores its failure argument, so playback that ends in an
  // error gets the same clean-up as playback that finishes.
  im->playVoice(model->chatVoice.localPath.empty() ? body.voice() : model->chatVoice, [weak](const ImFailure&) {
    auto self = weak.lock();
    if (!self) return;
    // The reader lets go of the model before the table reloads, so the rows are redrawn after
    // playback has been marked as ended.
    self->app().shared<MessageReadManager>().stopMessageAudioModel();
    self->table_->reloadData();
    self->isPlayingAudio_ = false;
    if (ImClient* client = self->client()) client->setProximityMonitoring(false);
  });
}

// Success only rebuilds the row with its new thumbnail. The tap that led here does not go on to
// open the picture or movie; that takes another tap.
void ChatViewController::fetchMissingThumbnail(const MessageModelPtr& model) {
  ImClient* im = client();
  if (!im) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  im->fetchThumbnail(model->message, [weak](const ImMessagePtr& message, const ImFailure& error) {
    auto self = weak.lock();
    if (!self) return;
    if (error) return self->hint("缩略图失败");
    self->reloadTableViewDataWithMessage(message);
  });
}

void ChatViewController::chatImageCellBubblePressed(const MessageModelPtr& model) {
  ImClient* im = client();
  if (!model || !model->message || model->message->bodies.empty() || !im) return;
  const ImMessageBody& body = model->message->body();
  // The thumbnail is tested first, so a picture without one is not opened by this tap even if the
  // full file is already on disk. Videos are handled differently, see chatVideoCellPressed.
  if (body.thumbnailDownloadState != ImDownloadState::downloaded) return fetchMissingThumbnail(model);
  if (model->type != kImage) return;
  // Both the state and the path must agree: a body marked as downloaded but with an empty path is
  // fetched again.
  if (body.downloadState == ImDownloadState::downloaded && !body.localPath.empty()) return showSlidePhoto(body.localPath);
  ScreenHud& huds = app().shared<ScreenHud>();
  // The HUD goes up before the fetch starts, so the completion has something to hide however soon
  // it runs.
  huds.showHudInView(*this, *view(), "下载图片");
  std::weak_ptr<ChatViewController> weak = weakSelf();
  im->fetchAttachment(model->message, [weak](const ImMessagePtr& message, const ImFailure& error) {
    auto self = weak.lock();
    if (!self) return;
    self->app().shared<ScreenHud>().hideHud(*self);
    if (error || !message || message->bodies.empty() || message->body().localPath.empty())
      return self->hint("图片失败");
    self->showSlidePhoto(message->body().localPath);
  });
}

void ChatViewController::showSlidePhoto(const std::filesystem::path& picture) {
  // Decoding is tried before any board is made. A file that cannot be read leaves only a log line,
  // and the scroll flag below keeps its value.
  if (!ImageDecoder::decodeFile(picture)) {
    app().log().info("chat picture cannot be read");
    return;
  }
  isScrollToBottom_ = false;
  auto slides = Board::make<ChatPhotoSlideBoard_iPhone>(app());
  // The slide board takes a list of entries with an image address, so the single local file is
  // wrapped as a one-element array and shown at index 0.
  slides->setGoods(Json::array({Json{{"img_url", picture.string()}}}));
  slides->setNavTitle("");
  slides->setIndex(0);
  present(slides, true);
}

// Shared by playing and saving. The callback runs at most once: at once if the file is on disk,
// otherwise after the fetch and only if this screen still exists. It may therefore run long after
// the caller has returned, so callers capture the screen weakly.
void ChatViewController::withDownloadedVideo(const MessageModelPtr& model,
                                            std::function<void(const std::filesystem::path&)> use) {
  ImClient* im = client();
  if (!model || !model->message || model->message->bodies.empty() || !im) return;
  const ImMessageBody& body = model->message->body();
  if (body.downloadState == ImDownloadState::downloaded && !body.localPath.empty()) return use(body.localPath);
  app().shared<ScreenHud>().showHudInView(*this, *view(), "下载视频");
  std::weak_ptr<ChatViewController> weak = weakSelf();
  im->fetchAttachment(model->message, [weak, use](const ImMessagePtr& message, const ImFailure& error) {
    auto self = weak.lock();
    if (!self) return;
    self->app().shared<ScreenHud>().hideHud(*self);
    if (error) return self->hint("视频失败");
    // A fetch that reports no error but brings no path ends with the HUD hidden and the callback
    // not called.
    if (message && !message->bodies.empty() && !message->body().localPath.empty()) use(message->body().localPath);
  });
}

void ChatViewController::chatVideoCellPressed(const MessageModelPtr& model) {
  if (!model || !model->message || model->message->bodies.empty()) return;
  // The thumbnail is fetched only when the movie is missing as well. With the thumbnail failed but
  // the movie downloaded, the condition is false and the tap goes straight to playing.
  if (model->message->body().thumbnailDownloadState != ImDownloadState::downloaded && model->type == kVideo &&
      model->message->body().downloadState != ImDownloadState::downloaded)
    return fetchMissingThumbnail(model);
  std::weak_ptr<ChatViewController> weak = weakSelf();
  withDownloadedVideo(model, [weak](const std::filesystem::path& movie) {
    if (auto self = weak.lock()) self->playVideoWithVideoPath(movie);
  });
}

void ChatViewController::playVideoWithVideoPath(const std::filesystem::path& movie) {
  // Both services are looked up with find, which can give null; without either one the tap does
  // nothing and the scroll flag is left alone.
  MoviePlayback* playback = app().find<MoviePlayback>();
  MoviePlayerPresenter* presenter = app().find<MoviePlayerPresenter>();
  if (!playback || !presenter) return;
  isScrollToBottom_ = false;
  std::shared_ptr<MoviePlayer> player = playback->makePlayer(movie.string());
  if (!player) return;
  player->prepareToPlay();
  presenter->present(player);
}

void ChatViewController::chatLocationCellBubblePressed(const MessageModelPtr& model) {
  if (!model) return;
  isScrollToBottom_ = false;
  if (BoardStack* own = stack())
    own->push(std::make_shared<LocationViewController>(app(), Coordinate{model->latitude, model->longitude}), true);
}

void ChatViewController::chatHeadImagePressed(const MessageModelPtr& model) {
  if (!model) return;
  // The member id is optional. When none can be worked out for the sender, no page opens.
  auto uid = ChatHeadTarget::memberId(*model, ownRecord(), userData_, isGroup_);
  if (!uid) return;
  if (BoardStack* own = stack()) own->push(openBoard(app(), OpenMemberPage{*uid}), true);
}

// ---- the row menu

void ChatViewController::handleLongPress(Point inWindow) {
  // Cell frames and the press point are both in window coordinates, so the table's scroll offset
  // needs no correction. A press outside the visible cells opens no menu.
  if (dataSource_.empty() || !table_) return;
  for (TableViewCell* cell : table_->visibleCells())
    if (cell->frameInWindow().contains(inWindow))
      if (auto path = table_->indexPathForCell(*cell)) return showMenuForRow(static_cast<std::size_t>(path->row));
}

void ChatViewController::showMenuForRow(std::size_t row) {
  // Time rows must be turned away here, because the code below reads the row's model.
  if (row >= dataSource_.size() || dataSource_[row].isTime()) return;
  // Only the row number is kept until an item is chosen. The rows can change in between, so each
  // action checks the range and the row kind again.
  menuIndex_ = row;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  // Wraps a member function as a menu item. The items are handed to the app-wide EditMenu, so they
  // hold the screen weakly and do nothing once it is gone.
  auto item = [weak](std::string title, void (ChatViewController::*action)()) {
    return EditMenuItem{std::move(title), [weak, action] {
                          if (auto self = weak.lock()) ((*self).*action)();
                        }};
  };
  std::vector<EditMenuItem> items;
  const int type = dataSource_[row].model->type;
  if (type == kText) items = {item("复制", &ChatViewController::copyMenuAction), item("删除", &ChatViewController::deleteMenuAction)};
  else if (type == kVideo) items = {item("删除", &ChatViewController::deleteMenuAction), item("保存", &ChatViewController::saveMenuAction)};
  else items = {item("删除", &ChatViewController::deleteMenuAction)};
  app().shared<EditMenu>().setItems(std::move(items));
  // Stays an empty default rectangle when the row has no cell at the moment. With a chat cell the
  // menu points at the bubble instead of the full row width.
  Rect target;
  if (TableViewCell* cell = table_ ? table_->cellForRow(IndexPath{0, static_cast<int>(row)}) : nullptr) {
    cell->becomeFirstResponder();
    auto* chatCell = dynamic_cast<EMChatViewCell*>(cell);
    target = chatCell && chatCell->bubbleView() ? chatCell->bubbleView()->frameInWindow() : cell->frameInWindow();
  }
  EditMenuBar::show(app(), target);
}

void ChatViewController::copyMenuAction() {
  if (menuIndex_ && *menuIndex_ < dataSource_.size() && !dataSource_[*menuIndex_].isTime())
    if (Pasteboard* board = app().find<Pasteboard>()) board->setString(dataSource_[*menuIndex_].model->content);
  menuIndex_.reset();
}

void ChatViewController::deleteMenuAction() {
  // The index is taken and cleared first, so no early return below leaves an old row number
  // behind.
  std::optional<std::size_t> index = menuIndex_;
  menuIndex_.reset();
  if (!index || *index >= dataSource_.size() || dataSource_[*index].isTime()) return;
  const ImMessagePtr message = dataSource_[*index].model->message;
  // The message leaves the store and messages_ as well as the rows; otherwise the next rebuild of
  // the rows from messages_ would bring it back.
  if (message) {
    if (ImClient* im = client()) im->removeStoredMessage(*message);
    std::erase(messages_, message);
  }
  // More rows than the message's own can go. They are erased from the back, which relies on
  // ascending order: for rows 3 and 4, erasing 3 first would move old row 4 to 3 and the second
  // erase would hit the wrong row.
  std::vector<std::size_t> gone = ChatRowList::rowsToDelete(dataSource_, *index);
  std::vector<IndexPath> paths;
  for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
    dataSource_.erase(dataSource_.begin() + static_cast<std::ptrdiff_t>(*it));
    paths.push_back(IndexPath{0, static_cast<int>(*it)});
  }
  // The paths still use the numbering from before the removal, and dataSource_ has already shrunk
  // when the table is told.
  table_->deleteRows(paths);
}

void ChatViewController::saveMenuAction() {
  std::optional<std::size_t> index = menuIndex_;
  menuIndex_.reset();
  if (!index || *index >= dataSource_.size() || dataSource_[*index].isTime()) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  // Saving uses the same download path as playing, so a movie not yet on disk is fetched first,
  // under the HUD.
  withDownloadedVideo(dataSource_[*index].model, [weak](const std::filesystem::path& movie) {
    auto self = weak.lock();
    PhotoLibrary* library = self ? self->app().find<PhotoLibrary>() : nullptr;
    if (!library) return;
    // The outcome goes to the log only; the user gets no hint either way.
    library->saveVideo(movie, [weak](DeviceResult<std::filesystem::path> saved) {
      if (auto self = weak.lock()) self->app().log().info(saved ? "chat video saved" : "chat video not saved");
    });
  });
}

}  // namespace qzv
