// The client's full-screen picture viewer: the pages of `goods`
// (PhotoSlideItem {"img_url"}) on black in a sideways list ("#list") that
// turns a page at a time, one B3_ProductPhotoSlideCell_iPhone each, with the
// page indicator "#pager" (hidden for a single page) and, when given, the
// title "#navTitle" over the top; no back picture (the viewer closes by
// itself). Every appearance reloads the pages and returns to page `index`;
// the indicator follows the list whenever its scrolling stops. A single tap
// on a page closes the viewer; a press of a second on a page offers
// "保存图片" / "取消", and saving writes that page's picture (from the image
// caches or a fresh fetch, the screen staying responsive) to the album,
// closing the viewer once written. A picture that cannot be had or a
// failed write leaves the viewer open without a message.
//
// Made by the OpenPhotoViewer opener and presented modally by the caller,
// which owns it through the presentation. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class ListView;
class PageIndicator;

class B3_ProductPhotoBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "B3_ProductPhotoBoard_iPhone";
  explicit B3_ProductPhotoBoard_iPhone(Application& app);

  void setGoods(Json goods) { goods_ = goods.is_array() ? std::move(goods) : Json::array(); }
  void setIndex(int index) { index_ = index; }
  void setNavTitle(std::string title) { navTitle_ = std::move(title); }
  const Json& goods() const { return goods_; }
  int index() const { return index_; }
  const std::string& navTitle() const { return navTitle_; }
  // The page whose saving was asked for last.
  const Json& photoDict() const { return photoDict_; }

 protected:
  void createViews() override;
  void loadDatas() override { showTitle(); }
  void didAppear() override;
  void deleteViews() override;
  // The back picture is not shown and does nothing.
  void leftTouched() override {}

 private:
  void showTitle();
  void reloadPages(ListView& list);
  void followPages();
  void offerSave(ViewSignal& signal);
  void save();

  Json goods_ = Json::array();
  int index_ = 0;
  std::string navTitle_;
  Json photoDict_;
  std::shared_ptr<ListView> list_;
  std::shared_ptr<PageIndicator> pager_;
};

}  // namespace qzv
