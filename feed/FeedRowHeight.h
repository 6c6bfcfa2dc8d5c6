// The one table of row heights of the feed lists, computed from a post's
// data without building its row: the feed row (also the post at the head
// of the post detail), the member page's post row, a comment or like row,
// and the size a single picture is shown at. Texts are measured with the
// given TextMetrics in the default font at 13 points, 250 points wide
// (240 for comments), as the rows lay them out.
//
// Stateless functions; main-loop thread (text measurement).
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/view/Geometry.h"

#include <string_view>

namespace qzv {

class TextMetrics;

class FeedRowHeight {
 public:
  static constexpr Points textWidth = 250;
  static constexpr Points commentTextWidth = 240;
  static constexpr Points textFontSize = 13;
  static constexpr Points singlePictureWidth = 90;
  static constexpr Points feedGridRowHeight = 80;
  static constexpr Points memberGridRowHeight = 85;
  static constexpr Points likeRowHeight = 50;
  static constexpr int pictureLimit = 9;

  // The height of `text` in the rows' font within `width`.
  static Points textHeight(const TextMetrics& metrics, std::string_view text, Points width = textWidth);
  // The size one picture of `width` × `height` pixels is shown at:
  // as it is up to 90 wide, else 90 wide with the height scaled in integers.
  static Size singlePicture(long long width, long long height);
  // Whether the post shows a picture area (pictures, the first of some height).
  static bool hasPictureArea(const Json& post);
  // Lines of a picture grid of `count` pictures: ceil(count / 3), at most 3.
  static int gridLines(std::size_t count);

  // The picture area of a feed row: one picture at its shown height, else
  // 80 a grid line, at most three lines unless `allLines` (the post detail
  // shows every picture).
  static Points feedPictureArea(const Json& post, bool allLines = false);
  // A feed row: the text plus 90, truncated, plus the picture area.
  static Points feedRow(const TextMetrics& metrics, const Json& post, bool allLines = false);
  // A member page's post row: the text (0 when blank) plus 20 without
  // pictures, plus the picture and 35 for one, plus 85 a grid line and 30.
  static Points memberRow(const TextMetrics& metrics, const Json& post);
  // A comment row (`cid` 2): its text at 240 wide plus 55, truncated; a like row: 50.
  static Points replyRow(const TextMetrics& metrics, const Json& reply, int cid);
};

}  // namespace qzv
