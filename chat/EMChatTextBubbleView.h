// The bubble of a text message: the text in the system font of 14 points,
// line spacing 5, wrapped by characters within 200 points, every web link
// underlined in blue. A tap on a link raises "kRouterEventTextURLTapEventName"
// with its address; a tap elsewhere raises nothing. The link under a tap is
// found by laying the text out as the label draws it.
//
// Owned by its row. Main-loop thread only.
#pragma once

#include "chat/EMChatBaseBubbleView.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/text/WebLinks.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace qzv {

class Label;

class EMChatTextBubbleView : public EMChatBaseBubbleView {
 public:
  // The index that stands for no character.
  static constexpr std::size_t notFound = static_cast<std::size_t>(std::numeric_limits<long long>::max());
  static constexpr Points maxTextWidth = 200;

  explicit EMChatTextBubbleView(Application& app);

  static Font textLabelFont() { return Font{"", 14, false}; }
  static double lineSpacing() { return 5.0; }
  static LineBreak textLabelLineBreakModel() { return LineBreak::byChar; }

  Label& textLabel() const { return *label_; }
  const std::vector<TextLink>& urlMatches() const { return links_; }

  void setModel(MessageModelPtr model) override;
  // The measured text plus 24 x 16, at least 40 high.
  Size sizeThatFits() const override;
  // The measured text height plus 16 (no minimum).
  static Points heightForBubble(Application& app, const MessageModel& model);
  void layoutSubviews() override;
  void bubbleViewPressed(Point location) override;

  // Underlines every link, grey where it holds `index`, else blue.
  void highlightLinksWithIndex(std::size_t index);
  // start <= index < end: a link's first character counts.
  static bool isIndexInRange(std::size_t index, TextRange range);
  // The UTF-16 index of the character at `point` (bubble coordinates), or notFound.
  std::size_t characterIndexAtPoint(Point point) const;

 private:
  static TextSize measure(Application& app, const std::string& text);

  std::shared_ptr<Label> label_;
  std::vector<TextLink> links_;
};

}  // namespace qzv
