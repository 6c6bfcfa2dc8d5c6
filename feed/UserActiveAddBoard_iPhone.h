// The composer ("发布动态"): a text with faces from an emoji panel and up
// to nine photos from the camera or the library, sent as one post through
// the shared feed model. A send is refused while one is under way or
// photos are being prepared, for an empty post ("内容不能为空！") and for a
// text weighing more than 1400 ("内容不得大于700个字或1400个字符！"); a
// stored post clears the loaded flag (the lists below reload), shows
// "添加成功！" and closes the board; any other outcome keeps the board with
// its text and photos. The photos are a ComposerPhotoStrip (the camera
// offers a crop). It acts only on the replies to its own messages.
//
// Made anew and pushed by the feed boards; owned by its stack. Main-loop
// thread only (the photo encoding runs on the background queue).
#pragma once

#include "feed/FacialEmojiViewDelegate.h"
#include "common/ComposerPhotoStrip.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class ActiveModel;
class Button;
class ListView;
class PageIndicator;
class ScrollView;
class TextView;
class ViewSignal;
struct KeyboardInfo;

class UserActiveAddBoard_iPhone : public Board, public FacialEmojiViewDelegate {
 public:
  static constexpr std::string_view declaredClass = "UserActiveAddBoard_iPhone";
  static constexpr int maxWeight = 1400;
  static constexpr Points panelHeight = 252;

  explicit UserActiveAddBoard_iPhone(Application& app);
  ~UserActiveAddBoard_iPhone() override;

  // The post's photos and their uploads.
  const ComposerPhotoStrip& photos() const { return photos_; }
  // A send is under way or photos are being prepared.
  bool isSend() const { return isSend_ || photos_.isEncoding(); }
  ListView* photoList();
  TextView* textView();

  // The toolbar's buttons and the send button.
  void getTakePhoto();
  void getPhotoLibrary();
  void disFaceKeyboard();
  void send();

  void selectedFacialView(const std::string& face) override;
  void deleteSelected() override;

 protected:
  void load() override;
  void createViews() override;
  void didAppear() override;
  void willDisappear() override;
  void rightTouched() override { send(); }

 private:
  void posted(const ApiReply& reply);
  void returnPressed();
  void keyboardWillChangeFrame(const KeyboardInfo& info);
  void keyboardShown();
  void keyboardHidden();
  void slide(const std::shared_ptr<View>& view, Rect to);

  ActiveModel* activeModel_ = nullptr;
  ComposerPhotoStrip photos_;
  bool isSend_ = false;
  bool keyboardIsShow_ = false;
  bool emojShow_ = false;
  int height_ = 216;
  std::shared_ptr<View> tb_;
  std::shared_ptr<Button> emoji_;
  std::shared_ptr<ScrollView> scrollView_;
  std::shared_ptr<PageIndicator> pageControl_;
  std::vector<std::string> faces_;
};

}  // namespace qzv
