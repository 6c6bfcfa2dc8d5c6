#include "orders/ActivistComposerBoard.h"

#include "common/PageLook.h"
#include "common/PhotoPick.h"
#include "common/PopWithTip.h"
#include "orders/ActivistController.h"
#include "orders/ActivistModel.h"
#include "orders/OrderModel.h"
#include "platform/api/ApiReply.h"
#include "platform/core/BackgroundQueue.h"
#include "platform/core/Utf16.h"
#include "platform/device/DeviceFolders.h"
#include "platform/device/ImageFile.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/keyboard/KeyboardInfo.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/TextView.h"
#include "platform/ui/window/Screen.h"

#include <filesystem>

namespace qzv {

namespace {

constexpr CellClassName cellClass{"UserActivePhotoCell_iPhone"};

struct TwinRow {
  const char* className;
  const char* title;
  OperationName operation;
};

const TwinRow& rowOf(ActivistComposerBoard::Twin twin) {
  static const TwinRow claim{"UserRightsAddBoard_iPhone", "申请维权", ActivistController::addUserRights};
  static const TwinRow material{"ActivistDetailAddBoard_iPhone", "补充资料", ActivistController::addUserRightsDetail};
  return twin == ActivistComposerBoard::Twin::claim ? claim : material;
}


}  // namespace

std::shared_ptr<Board> ActivistComposerBoard::claim(Application& app, const std::string& orderNum) {
  return Board::make<ActivistComposerBoard>(app, Twin::claim, orderNum);
}

std::shared_ptr<Board> ActivistComposerBoard::material(Application& app, const std::string& rightsNum) {
  return Board::make<ActivistComposerBoard>(app, Twin::material, rightsNum);
}

ActivistComposerBoard::ActivistComposerBoard(Application& app, Twin twin, std::string number)
    : Board(app), twin_(twin), number_(std::move(number)) {
  declareClass(rowOf(twin).className);
  setTabbar(Tabbar::hidden);
  handle(std::string(cellClass.text()), "DEL", &ActivistComposerBoard::removePhoto);
  onReply(rowOf(twin).operation, &ActivistComposerBoard::sent,
          {.failureText = "添加失败！", .cancelledText = "添加失败！", .whenNotAccepted = [this] { isSend_ = false; }});
}

void ActivistComposerBoard::load() {
  activist_ = &bindShared<ActivistModel>();
  picker_ = std::make_unique<MultiPhotoPicker>(app());
  picker_->setOnFinish([this](std::vector<MultiPhotoPicker::Photo> photos) { libraryPicked(std::move(photos)); });
}

ListView* ActivistComposerBoard::photoList() { return query("#photoList").as<ListView>(); }
TextView* ActivistComposerBoard::textView() { return query("#acticeTitle").as<TextView>(); }

void ActivistComposerBoard::createViews() {
  PageLook::apply(*this, rowOf(twin_).title);
  showBarButton(BarSide::right, BarButton::picture("sendcommit.png"));
  if (ListView* photos = photoList()) {
    photos->setLineCount(3);
    photos->setAnimationSeconds(0.25);
    photos->whileReloading([this](ListView& list) { buildRows(list); });
  }
  if (TextView* text = textView())
    text->setChangeFilter([this](std::size_t, std::size_t, std::string_view typed) {
      if (typed != "\n") return true;
      returnPressed();
      return false;
    });

  const Size screen = app().shared<Screen>().size();
  tb_ = View::make<View>();
  tb_->setId("toolbar");
  tb_->setFrame(Rect{0, screen.height - toolbarHeight, screen.width, toolbarHeight});
  tb_->setBackgroundColor(Color::rgb(0, 0, 0));
  auto addButton = [this](const char* id, const char* image, Points x, std::function<void()> action) {
    auto button = View::make<Button>();
    button->setId(id);
    button->setFrame(Rect{x, 1.5, 30, 30});
    button->setBackgroundImage(ImageRef::bundle(image));
    button->addAction(ControlEvent::touchUpInside, std::move(action));
    tb_->addSubview(button);
  };
  addButton("cameraButton", "activecamera.png", 15, [this] { getTakePhoto(); });
  addButton("libraryButton", "activephoto.png", 60, [this] { getPhotoLibrary(); });
  view()->addSubview(tb_);

  app().shared<KeyboardMonitor>();
  auto& notifications = app().notifications();
  notifications.observe(this, KeyboardMonitor::willChangeFrameNotification, [this](const Notification& notification) {
    if (auto info = KeyboardInfo::of(notification)) {
      keyboardIsShow_ = true;
      placeToolbar(info->endFrame.height);
      height_ = static_cast<int>(info->endFrame.height);
    }
  });
  notifications.observe(this, KeyboardMonitor::didShowNotification, [this](const Notification&) {
    keyboardIsShow_ = true;
    placeToolbar(height_);
  });
  notifications.observe(this, KeyboardMonitor::didHideNotification, [this](const Notification&) {
    keyboardIsShow_ = false;
    placeToolbar(0);
  });
}

void ActivistComposerBoard::deleteViews() { app().notifications().remove(this); }

void ActivistComposerBoard::willAppear() {
  if (TextView* text = textView()) text->setEditable(true);
}

void ActivistComposerBoard::buildRows(ListView& list) {
  const Points width = (list.frame().width - 10) / 3;
  list.setTotal(images_.size());
  for (std::size_t i = 0; i < images_.size(); ++i)
    list.setItem(i, {cellClass, images_[i], {width, 100}, ListRule::shortestLine, {}});
}

void ActivistComposerBoard::send() {
  if (isSend_) return;
  const std::string text = textView() ? textView()->text() : "";
  ToastCenter& tips = app().shared<ToastCenter>();
  if (trimWhitespace(text).empty()) {
    tips.showMessage(*this, "内容不能为空！");
    return;
  }
  isSend_ = true;
  tips.showLoading(*this);
  app().shared<KeyboardMonitor>().endEditing();
  activist_->setLoaded(false);
  if (twin_ == Twin::claim)
    activist_->addUserRights(imageArray_, text, number_, this);
  else
    activist_->addUserRightsDetail(imageArray_, text, number_, this);
}

void ActivistComposerBoard::sent(const ApiReply& reply) {
  isSend_ = false;
  if (twin_ == Twin::material && reply.result() != 1) {
    app().shared<ToastCenter>().showMessage(*this, "添加失败！");
    return;
  }
  activist_->setLoaded(false);
  if (twin_ == Twin::claim) app().shared<OrderModel>().setLoaded(false);
  PopWithTip::pop(*this, "添加成功！");
}

bool ActivistComposerBoard::photosFull() {
  imageCount_ = maxPhotos - static_cast<int>(imageArray_.size());
  if (imageCount_ >= 1) return false;
  AlertDialog::make(app(), "提示", "不能添加更多图片！", std::nullopt, {"确定"})->show();
  return true;
}

void ActivistComposerBoard::getTakePhoto() {
  if (isSend_ || photosFull()) return;
  PhotoLibrary* library = app().find<PhotoLibrary>();
  if (!library || !library->isSourceTypeAvailable(MediaSource::camera)) return;
  PickOptions options;
  options.source = MediaSource::camera;
  library->pick(options, [this, alive = std::weak_ptr<bool>(alive_)](PickResult result) {
    if (alive.lock()) cameraPicked(result);
  });
}

void ActivistComposerBoard::cameraPicked(const PickResult& result) {
  if (result.status != PickResult::Status::picked || result.items.empty()) return;
  const PickedMedia& item = result.items.front();
  if (item.kind != MediaKind::image || item.originalImage.empty()) return;
  auto upload = jpegBase64(item.originalImage, jpegQuality);
  if (!upload) return;
  imageArray_.push_back({{"acticeImage", *upload}});
  addThumbnail(item.originalImage);
  if (ListView* photos = photoList()) photos->reloadData();
}

void ActivistComposerBoard::getPhotoLibrary() {
  if (isSend_ || photosFull()) return;
  PhotoLibrary* library = app().find<PhotoLibrary>();
  if (!library || !library->isSourceTypeAvailable(MediaSource::savedPhotosAlbum)) return;
  picker_->open(imageCount_);
}

void ActivistComposerBoard::libraryPicked(std::vector<MultiPhotoPicker::Photo> photos) {
  if (photos.empty()) return;
  app().shared<ToastCenter>().showLoading(*this, "正在处理");
  isSend_ = true;
  std::vector<std::shared_ptr<const Bitmap>> pictures;
  for (const MultiPhotoPicker::Photo& photo : photos) {
    addThumbnail(photo.thumbnail);
    pictures.push_back(photo.fullResolution);
  }
  if (ListView* list = photoList()) list->reloadData();
  app().shared<BackgroundQueue>().async(
      [pictures = std::move(pictures)] {
        std::vector<std::string> uploads;
        for (const auto& picture : pictures) uploads.push_back(picture ? jpegBase64(*picture, jpegQuality).value_or("") : "");
        return uploads;
      },
      [this, alive = std::weak_ptr<bool>(alive_)](std::vector<std::string> uploads) {
        if (!alive.lock()) return;
        for (std::string& upload : uploads) imageArray_.push_back({{"acticeImage", std::move(upload)}});
        app().shared<ToastCenter>().dismiss(*this);
        isSend_ = false;
        picker_->clearSelection();
      });
}

void ActivistComposerBoard::addThumbnail(const Bitmap& picture) {
  const std::filesystem::path folder = DeviceFolders::of(app()).temporary / "claims";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  const std::filesystem::path file = folder / ("photo-" + std::to_string(++thumbnails_) + ".png");
  if (!ImageFile::writePng(file, picture)) app().log().info("a claim thumbnail could not be written");
  images_.push_back({{"acticeImage", file.string()}, {"width", picture.width()}, {"height", picture.height()}});
}

void ActivistComposerBoard::removePhoto(ViewSignal& signal) {
  if (isSend_) return;
  const Json* entry = signal.objectJson();
  if (!entry) return;
  for (std::size_t i = 0; i < images_.size(); ++i) {
    if (images_[i] != *entry) continue;
    images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < imageArray_.size()) imageArray_.erase(imageArray_.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  if (ListView* photos = photoList()) photos->reloadData();
}

void ActivistComposerBoard::placeToolbar(Points bottomGap) {
  const Rect own = view()->bounds();
  tb_->setFrame(Rect{0, own.height - bottomGap - toolbarHeight, own.width, toolbarHeight});
}

void ActivistComposerBoard::returnPressed() {
  if (TextView* text = textView()) text->resignFirstResponder();
  keyboardIsShow_ = false;
  placeToolbar(0);
}

}  // namespace qzv
