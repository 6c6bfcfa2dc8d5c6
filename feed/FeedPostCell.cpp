/*
 * Shows a post in a template cell and turns taps inside it into signals for the board. Each change
 * of data refills the texts, recomputes the heights and then reloads the nested picture list,
 * which reads photoArray_.
 */
#include "feed/FeedPostCell.h"

#include "common/RelativeTime.h"
#include "feed/FindActiveBottomDetailMorePhotoCell_iPhone.h"
#include "feed/FindActiveBottomDetailPhotoCell_iPhone.h"
#include "platform/core/Application.h"
#include "feed/FeedMemberLine.h"
#include "feed/FeedPostRecord.h"
#include "feed/FeedRowHeight.h"
#include "feed/PostPhotoList.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/TextMeasure.h"

#include <cmath>

namespace qzv {

namespace {

constexpr CellClassName singleCell{FindActiveBottomDetailMorePhotoCell_iPhone::declaredClass};
constexpr CellClassName gridCell{FindActiveBottomDetailPhotoCell_iPhone::declaredClass};

// Cuts the fraction off, so a caller that needs rounding up must do it first.
std::string points(Points value) { return std::to_string(static_cast<long long>(value)) + "px"; }

}  // namespace

FeedPostCell::FeedPostCell(Application& app, std::string_view className, Signals signals, std::size_t pictureLimit)
    : TemplateCell(app), pictureLimit_(pictureLimit) {
  declareClass(className);
  handle(className, "zanButton", [this](ViewSignal&) { raise("GOOD", data()); });
  handle(className, signals.avatarSignal, [this, raised = signals.avatarRaised](ViewSignal&) { raise(raised, data()); });
  // Pictures come in two cell classes, each needing its own handler. A tap without data raises
  // PHOTOSLIDE with a null value.
  for (CellClassName picture : {singleCell, gridCell})
    handle(std::string(picture.text()), "TAPPED", [this](ViewSignal& signal) {
      const Json* item = signal.objectJson();
      raise("PHOTOSLIDE", item ? *item : Json());
    });
}

void FeedPostCell::load() {
  // The list gets a function instead of the array, so it can read the pictures of the post now
  // shown.
  photoList_ = PostPhotoList::attach(*this, {singleCell, gridCell, FeedRowHeight::feedGridRowHeight}, pictureLimit_,
                                     [this] { return photoArray_; });
}

void FeedPostCell::dataDidChange() {
  const Json& post = data();
  // Null or empty data leaves the cell showing what it had.
  if (!post.is_object() || post.empty()) return;
  photoArray_ = FeedPostRecord::images(post);
  FeedMemberLine::fill(*this, FeedPostRecord::user(post));
  query("#date").text(getDateStr(textAt(post, "dynamic_date"), app().now(), "MM-dd "));
  const std::string text = textAt(post, "dynamic_con");
  const Points textHeight = FeedRowHeight::textHeight(TextMeasure::of(app()), text);
  // The label is rounded up so that its last line is not cut, while the list's top uses the
  // truncated height: a text 33.4 high gets a 34px label, and the pictures start at 55 + 33 + 5 =
  // 93px.
  query("#activeTitle").text(text).style("height:" + points(std::ceil(textHeight)));
  // The flag is true only for a cell built with a limit above FeedRowHeight's own, so the area is
  // worked out for the number of pictures the cell may show.
  const Points pictures = FeedRowHeight::feedPictureArea(post, pictureLimit_ > FeedRowHeight::pictureLimit);
  query("#photoList").style("top:" + points(textTop + std::trunc(textHeight) + 5) + ";height:" + points(pictures));
  // A post already liked has its button disabled, so it raises no second GOOD.
  query("#zanButton").text(textAt(post, "goods_nums")).enable(!FeedPostRecord::liked(post));
  query("#responseButton").text(textAt(post, "reply_nums"));
  // The list exists only after load; data set earlier just fills photoArray_.
  if (photoList_) photoList_->reloadData();
}

}  // namespace qzv
