// A sheet of choices that slides up from the bottom of a view or of the
// whole window: an optional title, then the choices in the order they were
// added (their indexes), a destructive choice drawn in red and the cancel
// choice set apart at the bottom. Choosing closes the sheet, then
//   - raises the choice's signal, when it has one, on the signal owner as
//     the owner's own signal ("signal.<OwnerClass>.<NAME>");
//   - tells the delegate, when there is one, the choice's index;
//   - runs the close callback, which runs on every way the sheet closes.
// A tap on the dimmed backdrop counts as the cancel choice when there is
// one and does nothing otherwise.
//
//   auto sheet = ChoiceSheet::make(app());
//   if (camera) sheet->addChoice("拍照", "PHOTO_FROM_CAMERA");
//   sheet->addChoice("从相册选择", "PHOTO_FROM_LIBRARY");
//   sheet->addChoice("取消", "", ChoiceRole::cancel);
//   sheet->setSignalOwner(*this);
//   sheet->showInWindow();
//
// The view it is shown in keeps it until it closes. Made with
// ChoiceSheet::make; main-loop thread only.
#pragma once

#include "platform/ui/dialog/ChoiceSheetDelegate.h"
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class Application;
class Button;
class Label;

enum class ChoiceRole { normal, destructive, cancel };
enum class ChoiceSheetStyle { standard, blackTranslucent };

struct Choice {
  std::string title;
  std::string signal;  // empty: none
  ChoiceRole role = ChoiceRole::normal;
};

class ChoiceSheet : public View {
 public:
  static constexpr double slideSeconds = 0.25;

  static std::shared_ptr<ChoiceSheet> make(Application& app, std::string title = {});
  ChoiceSheet(Application& app, std::string title);

  const std::string& title() const { return title_; }
  // Adds a choice and returns its index. There is at most one cancel choice.
  int addChoice(std::string title, std::string signal = {}, ChoiceRole role = ChoiceRole::normal);
  const std::vector<Choice>& choices() const { return choices_; }
  std::optional<int> choiceIndex(std::string_view title) const;
  std::optional<int> cancelIndex() const;

  void setSignalOwner(SignalResponder& owner) { owner_ = owner.weak_from_this(); }
  // D is a ChoiceSheetDelegate owned by a shared_ptr (a board or a plain screen).
  template <class D>
  void setDelegate(D& delegate) {
    delegate_ = std::weak_ptr<ChoiceSheetDelegate>(std::static_pointer_cast<D>(delegate.shared_from_this()));
  }
  void setOnClose(std::function<void()> onClose) { onClose_ = std::move(onClose); }
  void setSheetStyle(ChoiceSheetStyle style) { style_ = style; }
  ChoiceSheetStyle sheetStyle() const { return style_; }

  // Shows the sheet over `host` (filling it) or over the whole window.
  void showIn(View& host);
  void showInWindow();
  bool isShowing() const { return showing_; }
  // As if the person chose `index`; ignored when out of range or not showing.
  void choose(int index);
  // Closes without a choice (the close callback still runs).
  void dismiss();

  void layoutSubviews() override;
  void touchEnded(const Touch& touch) override;

 private:
  void build();
  void slideIn();
  void close();

  Application& app_;
  std::string title_;
  std::vector<Choice> choices_;
  std::weak_ptr<SignalResponder> owner_;
  std::weak_ptr<ChoiceSheetDelegate> delegate_;
  std::function<void()> onClose_;
  ChoiceSheetStyle style_ = ChoiceSheetStyle::standard;
  bool showing_ = false;
  std::shared_ptr<View> panel_;
  std::shared_ptr<Label> titleLabel_;
  std::vector<std::shared_ptr<Button>> buttons_;
};

}  // namespace qzv
