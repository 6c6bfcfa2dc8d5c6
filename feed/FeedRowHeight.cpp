/*
 * Works out row heights from the post's JSON alone, so that a list can be laid out before any cell
 * exists. The row methods add a measured text height, fixed margins and a picture area, which is
 * either one scaled picture or a number of grid lines. The margins have to match the cells'
 * layout, or rows come out cut off or with gaps.
 */
#include "feed/FeedRowHeight.h"

#include "feed/FeedPostRecord.h"
#include "platform/core/Utf16.h"
#include "platform/ui/text/TextMetrics.h"

#include <algorithm>
#include <cmath>

namespace qzv {

namespace {

// The one picture's shown size, or nullopt for several or none.
std::optional<Size> onePicture(const Json& images) {
  if (images.size() != 1) return std::nullopt;
  return FeedRowHeight::singlePicture(intAt(images[0], "img_width").value_or(0),
                                      intAt(images[0], "img_height").value_or(0));
}

}  // namespace

Points FeedRowHeight::textHeight(const TextMetrics& metrics, std::string_view text, Points width) {
  return metrics.sizeOf(text, Font{"", textFontSize, false}, width, LineBreak::byWord).height;
}

Size FeedRowHeight::singlePicture(long long width, long long height) {
  // Small widths, including a missing width read as 0, return here, so the percentage below is at
  // least 101 and never a zero divisor.
  if (width <= 90) return {static_cast<Points>(width), static_cast<Points>(height)};
  // Both divisions drop their remainder: 200 × 300 gives 222 percent and then 30000 / 222 = 135,
  // so the picture is shown at 90 × 135.
  const long long percent = width * 100 / 90;
  return {singlePictureWidth, static_cast<Points>(height * 100 / percent)};
}

bool FeedRowHeight::hasPictureArea(const Json& post) {
  const Json images = FeedPostRecord::images(post);
  // The first picture decides for the whole post: if its height is 0 or missing, later pictures
  // get no room either.
  return !images.empty() && intAt(images[0], "img_height").value_or(0) != 0;
}

int FeedRowHeight::gridLines(std::size_t count) {
  // Adding 2 rounds the division up: 0 pictures give 0 lines, 4 give 2, and 10 would give 4 but
  // stop at 3.
  return std::min(3, static_cast<int>((count + 2) / 3));
}

Points FeedRowHeight::feedPictureArea(const Json& post, bool allLines) {
  if (!hasPictureArea(post)) return 0;
  const Json images = FeedPostRecord::images(post);
  if (auto one = onePicture(images)) return one->height;
  const int lines = allLines ? static_cast<int>((images.size() + 2) / 3) : gridLines(images.size());
  return feedGridRowHeight * lines;
}

Points FeedRowHeight::feedRow(const TextMetrics& metrics, const Json& post, bool allLines) {
  // Only the text part is truncated; the picture area is added as it is.
  return std::trunc(textHeight(metrics, textAt(post, "dynamic_con")) + 90) + feedPictureArea(post, allLines);
}

Points FeedRowHeight::memberRow(const TextMetrics& metrics, const Json& post) {
  const std::string text = textAt(post, "dynamic_con");
  const Points t = trimWhitespace(text).empty() ? 0 : textHeight(metrics, text);
  if (!hasPictureArea(post)) return t + 20;
  const Json images = FeedPostRecord::images(post);
  if (auto one = onePicture(images)) return t + one->height + 35;
  // Four pictures take two lines, so 20 + 170 + 10 = 200 points on top of the text.
  return t + 20 + memberGridRowHeight * gridLines(images.size()) + 10;
}

Points FeedRowHeight::replyRow(const TextMetrics& metrics, const Json& reply, int cid) {
  if (cid != 2) return likeRowHeight;
  return std::trunc(textHeight(metrics, textAt(reply, "replay_con"), commentTextWidth) + 55);
}

}  // namespace qzv
