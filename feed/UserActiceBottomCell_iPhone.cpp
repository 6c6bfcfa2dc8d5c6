/*
 * Lays out one post: an optional day header, the text, then the pictures. load attaches the
 * picture list once, and its closure reads photoArray_; dataDidChange replaces that array, places
 * the views and reloads the list last, so that the reload sees the new pictures.
 */
#include "feed/UserActiceBottomCell_iPhone.h"

#include "feed/FeedDayHeader.h"
#include "feed/FeedPostRecord.h"
#include "feed/FeedRowHeight.h"
#include "feed/PostPhotoList.h"
#include "feed/UserActiveBottomDetailMorePhotoCell_iPhone.h"
#include "feed/UserActiveBottomDetailPhotoCell_iPhone.h"
#include "platform/core/Utf16.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/Label.h"

#include <algorithm>
#include <cmath>

namespace qzv {

namespace {

constexpr CellClassName singleCell{UserActiveBottomDetailMorePhotoCell_iPhone::declaredClass};
constexpr CellClassName gridCell{UserActiveBottomDetailPhotoCell_iPhone::declaredClass};

// The cast drops the fraction: 52.7 becomes "52px".
std::string points(Points value) { return std::to_string(static_cast<long long>(value)) + "px"; }

}  // namespace

UserActiceBottomCell_iPhone::UserActiceBottomCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
  // Both picture cells end in one signal. Raising it anew makes this row the source, so the page
  // can find the post, while the object still names the picture.
  for (CellClassName picture : {singleCell, gridCell})
    handle(std::string(picture.text()), "TOUCHED", [this](ViewSignal& signal) {
      const Json* item = signal.objectJson();
      raise("PHOTOSLIDE", item ? *item : Json());
    });
}

void UserActiceBottomCell_iPhone::load() {
  photoList_ = PostPhotoList::attach(*this, {singleCell, gridCell, FeedRowHeight::memberGridRowHeight},
                                     FeedRowHeight::pictureLimit, [this] { return photoArray_; });
}

void UserActiceBottomCell_iPhone::dataDidChange() {
  const Json* post = member(data(), "item");
  if (!post || !post->is_object()) return;
  const std::string text = textAt(*post, "dynamic_con");
  // Text of nothing but whitespace counts as no height, so the pictures move up.
  const Points textHeight =
      trimWhitespace(text).empty() ? 0 : FeedRowHeight::textHeight(TextMeasure::of(app()), text);
  query("#activeTitle").text(text).style("height:" + points(std::ceil(textHeight)));
  photoArray_ = FeedPostRecord::images(*post);
  // With a text height of 40.4 the label is 41px high and the list starts at 10 + 40 + 10 = 60px;
  // a row height of 200 then leaves 200 - 40.4 - 30, written as 129px. The max keeps the height
  // from going negative.
  query("#photoList").style("top:" + points(textTop + std::trunc(textHeight) + 10) + ";height:" +
                            points(std::max<Points>(0, FeedRowHeight::memberRow(TextMeasure::of(app()), *post) - textHeight - 30)));
  auto day = FeedDayHeader::dayText(textAt(*post, "dynamic_date"));
  Label* date = query("#dateTitle").show().as<Label>();
  if (textAt(data(), "show") == "show" && day && date) {
    date->setText(*day);
    date->mutableStyle().lineHeight = 50;
    // Three characters cover the month part, "05月" of "05月12日".
    date->addSpan(TextSpan{.start = 0, .length = 3, .font = Font{"", 16, false}});
  } else {
    query("#dateTitle").hide();
  }
  if (photoList_) photoList_->reloadData();
}

}  // namespace qzv
