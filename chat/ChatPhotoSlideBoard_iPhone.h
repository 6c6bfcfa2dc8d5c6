// The chat's full-screen photo viewer: a black, sideways-paged list of
// pictures ("#list", one ChatPhotoSlideCell_iPhone a page) with a page
// indicator ("#pager"), starting at `index`. A single tap on a picture
// closes it; a press of one second on a page offers "保存图片", which
// writes the page's picture to the photo album and closes the viewer once
// saved (a failed save keeps it open; both only logged).
//
// Made with Board::make, given its pictures, title and start, and
// presented modally (it is on no stack). Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/ChoiceSheetDelegate.h"

#include <string>

namespace qzv {

class ListView;
class PageIndicator;

class ChatPhotoSlideBoard_iPhone : public Board, public ChoiceSheetDelegate {
 public:
  static constexpr std::string_view declaredClass = "ChatPhotoSlideBoard_iPhone";
  explicit ChatPhotoSlideBoard_iPhone(Application& app);

  // [{"img_url": a picture file}], one page each.
  void setGoods(Json goods) { goods_ = std::move(goods); }
  const Json& goods() const { return goods_; }
  void setIndex(int index) { index_ = index; }
  int index() const { return index_; }
  void setNavTitle(std::string title) { navTitle_ = std::move(title); }
  // The page last pressed for saving.
  const Json& photoDict() const { return photoDict_; }

  void choiceSheetClickedButtonAtIndex(ChoiceSheet& sheet, int index) override;

 protected:
  void createViews() override;
  void loadDatas() override;
  void didAppear() override;
  void deleteViews() override;

 private:
  void close();
  ListView* list();
  PageIndicator* pager();

  Json goods_ = Json::array();
  int index_ = 0;
  std::string navTitle_;
  Json photoDict_;
};

}  // namespace qzv
