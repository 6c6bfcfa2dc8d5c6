// Registration step 2 of 4: the head photo (camera or album, cropped), the
// gender and the birthday, chosen on a date wheel in place of the keyboard.
// `next` needs a photo chosen since the board loaded (the file
// "userPhoto.png" in the caches folder) and a birthday, keeps them as
// "regImg" (Base64 JPEG), "regGid" and "regBirthday" and pushes step 3. The
// birthday sent is the calendar date chosen on the wheel.
//
// Made anew for each push onto the sign-in stack, which owns it. Main-loop
// thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <filesystem>
#include <memory>
#include <string>

namespace qzv {

class Button;
class TextField;
class WheelPicker;
class Bitmap;

class RegisterOneBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "RegisterOneBoard_iPhone";
  // Men 1, women 2, as "regGid" holds them.
  static constexpr int man = 1;
  static constexpr int woman = 2;
  static constexpr double shiftSeconds = 0.3;

  explicit RegisterOneBoard_iPhone(Application& app);

  // The chosen photo's file: "userPhoto.png" in the caches folder.
  std::filesystem::path photoFile() const;
  int gender() const { return gender_; }
  // The chosen photo as a Base64 JPEG; empty until one is chosen.
  const std::string& image64() const { return image64_; }

 protected:
  void load() override;

 private:
  void createViews() override;
  void deleteViews() override;
  void takePhoto(ViewSignal& signal);
  void pickPhoto(bool camera);
  void imagePickerFinished(const Bitmap& edited);
  void chooseGender(int gender);
  void fieldWillActive(ViewSignal& signal);
  void dataValueChanged();
  // Moves the board's view to `originY` in a shiftSeconds animation.
  void moveView(Points originY);
  void next(ViewSignal& signal);

  int gender_ = man;
  std::string image64_;
  std::shared_ptr<TextField> birthName_;
  std::shared_ptr<Button> manButton_;
  std::shared_ptr<Button> womenButton_;
  std::shared_ptr<WheelPicker> dateWheel_;
};

}  // namespace qzv
