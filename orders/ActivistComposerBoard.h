// The two statement composers of a rights claim, twins that differ only in
// their Twin row: "申请维权" (UserRightsAddBoard_iPhone) opens a claim on an
// order, "补充资料" (ActivistDetailAddBoard_iPhone) adds material to a
// claim. A statement is a text and up to nine photos (a ComposerPhotoStrip)
// from the camera (taken as shot) or the library. Sends are refused while
// one is under way or photos are being encoded, and for a blank text
// ("内容不能为空！"); the text goes as typed; photo buttons and deletes do
// nothing while a send is under way. A success clears the loaded flags of the twin, shows "添加成功！"
// and pops; a refusal shows its "msgdetail", a failure or a material reply
// whose result is not 1 "添加失败！", and the board stays, sendable again.
// Only its own replies count.
//
// Made anew by each opening; owned by its stack. Main-loop thread only
// (the encoding runs on the background queue).
#pragma once

#include "common/ComposerPhotoStrip.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class ActivistModel;
class ListView;
class TextView;
class ViewSignal;
struct KeyboardInfo;

class ActivistComposerBoard : public Board {
 public:
  enum class Twin { claim, material };

  // The claim composer for the order `orderNum`.
  static std::shared_ptr<Board> claim(Application& app, const std::string& orderNum);
  // The material composer for the claim `rightsNum`.
  static std::shared_ptr<Board> material(Application& app, const std::string& rightsNum);

  ActivistComposerBoard(Application& app, Twin twin, std::string number);

  // The statement's photos and their uploads.
  const ComposerPhotoStrip& photos() const { return photos_; }
  // A send is under way or photos are being encoded.
  bool isSend() const { return isSend_ || photos_.isEncoding(); }
  ListView* photoList();
  TextView* textView();

  void getTakePhoto();
  void getPhotoLibrary();
  void send();

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;
  void rightTouched() override { send(); }

 private:
  void sent(const ApiReply& reply);
  void returnPressed();

  Twin twin_;
  std::string number_;
  ActivistModel* activist_ = nullptr;
  ComposerPhotoStrip photos_;
  bool isSend_ = false;
  bool keyboardIsShow_ = false;
  int height_ = 216;
};

}  // namespace qzv
