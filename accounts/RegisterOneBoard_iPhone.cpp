/*
 * Collects a photo, a gender and a birthday on one screen and writes them to the settings together
 * when the member goes on. The photo is held twice: as a PNG file, which is displayed and whose
 * presence means that one was chosen, and as Base64 JPEG text for the settings. The birthday
 * travels from the date wheel into the text field, and the field is what gets read at the end.
 * Meanwhile the whole view slides up for a field the keyboard would cover and returns to 0 on
 * RETURN or when the keyboard hides.
 */
#include "accounts/RegisterOneBoard_iPhone.h"

#include "accounts/RegisterTwoBoard_iPhone.h"
#include "accounts/StepNavigation.h"
#include "common/DateFormatter.h"
#include "common/PhotoPick.h"
#include "platform/core/Utf16.h"
#include "platform/device/ImageFile.h"
#include "platform/store/Files.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/TextField.h"
#include "platform/ui/wheel/WheelPicker.h"

#include <cmath>

namespace qzv {

namespace {

constexpr double jpegQuality = 0.6;
// The field's lower edge clears the keyboard by this much.
constexpr Points fieldClearance = 32;
constexpr Points keyboardHeight = 216;
// The wheel's zone: the date it shows is the date written, whatever the phone's zone.
constexpr std::string_view wheelTimeZone = "GMT";

// Gives shared ownership of a template element. Null means that nothing matches the selector or
// that the element is not a T, so callers test the result.
template <class T>
std::shared_ptr<T> element(Board& board, std::string_view selector) {
  View* view = board.query(selector).view();
  return std::dynamic_pointer_cast<T>(view ? view->shared() : nullptr);
}

}  // namespace

RegisterOneBoard_iPhone::RegisterOneBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(declaredClass, "takePhoto", &RegisterOneBoard_iPhone::takePhoto);
  handle(declaredClass, "PHOTO_FROM_CAMERA", [this](ViewSignal&) { pickPhoto(true); });
  handle(declaredClass, "PHOTO_FROM_LIBRARY", [this](ViewSignal&) { pickPhoto(false); });
  handle(declaredClass, "manButton", [this](ViewSignal&) { chooseGender(man); });
  handle(declaredClass, "womenButton", [this](ViewSignal&) { chooseGender(woman); });
  handle("WILL_ACTIVE", &RegisterOneBoard_iPhone::fieldWillActive);
  handle("RETURN", [this](ViewSignal&) { moveView(0); });
  handle(declaredClass, "next", &RegisterOneBoard_iPhone::next);
}

std::filesystem::path RegisterOneBoard_iPhone::photoFile() const { return app().cachesDir() / "userPhoto.png"; }

void RegisterOneBoard_iPhone::load() {
  auto& settings = app().shared<SettingsStore>();
  settings.remove("regBirthday");
  settings.remove("regGid");
  gender_ = man;
  // next() takes this file's presence as a chosen photo. One left by an earlier board would let
  // the member pass with an empty image64_.
  removeFile(photoFile());
}

void RegisterOneBoard_iPhone::createViews() {
  StepNavigation::apply(*this, "完善个人信息", "2/4");
  birthName_ = element<TextField>(*this, "#birthName");
  manButton_ = element<Button>(*this, "#manButton");
  womenButton_ = element<Button>(*this, "#womenButton");
  for (const auto& button : {manButton_, womenButton_}) {
    if (!button) continue;
    button->setImage(ImageRef::bundle("list_icon_3.png"), ControlState::normal);
    button->setImage(ImageRef::bundle("list_icon_2.png"), ControlState::selected);
  }
  if (manButton_) manButton_->setSelected(true);
  app().shared<KeyboardMonitor>();
  // Covers a keyboard that goes away without a RETURN signal; otherwise the view would stay
  // shifted.
  observeWhileLoaded(KeyboardMonitor::didHideNotification, [this](const Notification&) { moveView(0); });
}

// The wheel goes with the views; the next activation of the birthday field builds a new one.
void RegisterOneBoard_iPhone::deleteViews() {
  birthName_.reset();
  manButton_.reset();
  womenButton_.reset();
  dateWheel_.reset();
}

void RegisterOneBoard_iPhone::takePhoto(ViewSignal&) { showPhotoSheet(app(), *this, false); }

void RegisterOneBoard_iPhone::pickPhoto(bool camera) {
  pickEditedPhoto(app(), camera, guarded([this](const Bitmap& edited) { imagePickerFinished(edited); }));
}

void RegisterOneBoard_iPhone::imagePickerFinished(const Bitmap& edited) {
  // Encoding comes first, so when it fails the file is not touched and the earlier photo stays.
  // image64_ changes only after both forms have succeeded.
  auto upload = jpegBase64(edited, jpegQuality);
  if (!upload || !ImageFile::writePng(photoFile(), edited)) {
    app().log().info("the chosen head photo could not be kept");
    return;
  }
  image64_ = std::move(*upload);
  query("#takePhoto").imageFile(photoFile().string()).text("");
}

void RegisterOneBoard_iPhone::chooseGender(int gender) {
  gender_ = gender;
  // The two comparisons keep the buttons exclusive: 2 selects the woman button and clears the
  // other.
  if (manButton_) manButton_->setSelected(gender == man);
  if (womenButton_) womenButton_->setSelected(gender == woman);
  view()->setNeedsLayout();
}

void RegisterOneBoard_iPhone::fieldWillActive(ViewSignal& signal) {
  View* field = signal.source();
  if (!field) return;
  if (field == birthName_.get()) {
    // Built at the first activation and kept, so a later activation shows the same wheel with its
    // date.
    if (!dateWheel_) {
      dateWheel_ = View::make<WheelPicker>(app());
      dateWheel_->setDateMode("zh_TW", std::string(wheelTimeZone));
      dateWheel_->setValueChangedHandler([this](WheelPicker&) { dataValueChanged(); });
    }
    birthName_->setInputView(dateWheel_);
  }
  // Both frames are in window coordinates, so their difference is the field's place within the
  // view, even when the view is already shifted.
  const Points top = field->frameInWindow().y - view()->frameInWindow().y;
  // In a view 480 high, 480 - 216 = 264 stays clear of the keyboard. A field at 250 needs 250 + 32
  // = 282, so the view goes to -18; one at 200 gives -32 and moves nothing. Truncation drops
  // shifts of less than one point.
  const Points shift = std::trunc(top + fieldClearance - (view()->frame().height - keyboardHeight));
  if (shift >= 1) moveView(-shift);
}

void RegisterOneBoard_iPhone::dataValueChanged() {
  if (!dateWheel_ || !birthName_) return;
  DateFormatter formatter = DateFormatter::dateFormatterWithFormat("yyyy-MM-dd");
  // Must match the wheel's zone: a wheel time of 20:00 GMT on 1990-05-01, written in a zone 8
  // hours ahead, would become 1990-05-02. The fixed locale keeps the phone's own calendar and
  // digits out of the text.
  formatter.setTimeZone(wheelTimeZone);
  formatter.setLocale("en_US_POSIX");
  birthName_->setText(formatter.format(dateWheel_->date()));
}

// `originY` is a position, not a distance, so repeated calls do not add up; negative values lie
// higher.
void RegisterOneBoard_iPhone::moveView(Points originY) {
  Rect frame = view()->frame();
  frame.y = originY;
  app().shared<Animator>().run(Animation({.duration = seconds(shiftSeconds)}).frame(view(), frame));
}

void RegisterOneBoard_iPhone::next(ViewSignal&) {
  auto& tips = app().shared<ToastCenter>();
  if (!readFile(photoFile())) return tips.showMessage(*this, "头像不能为空！");
  std::string birthday = birthName_ ? trimWhitespace(birthName_->text()) : std::string();
  if (birthday.empty()) return tips.showMessage(*this, "生日不能为空！");
  auto& settings = app().shared<SettingsStore>();
  // Reached only after both checks, so a refused tap writes none of the three.
  settings.set("regBirthday", Json(birthday));
  settings.set("regGid", Json(gender_));
  settings.set("regImg", Json(image64_));
  stack()->push(Board::make<RegisterTwoBoard_iPhone>(app()), true);
}

}  // namespace qzv
