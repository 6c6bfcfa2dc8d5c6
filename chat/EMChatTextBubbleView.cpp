/*
 * Shows a message's text, sizes the bubble around it and turns a tap into a link event. setModel
 * finds the links first and then colours them, and links_ stays the one list that both
 * highlighting and taps read. A tap travels from a point to a character index and from there to
 * the link whose range holds it. The index is found by a second layout, which must use the label's
 * own font, width, wrapping and spacing to agree with what is drawn.
 */
#include "chat/EMChatTextBubbleView.h"

#include "chat/ChatRouterEvents.h"
#include "platform/core/Application.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/responder/RouterEvents.h"
#include "platform/ui/text/TextEngine.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/view/Label.h"

#include <algorithm>
#include <cmath>

namespace qzv {

namespace {

constexpr Color kLinkBlue = Color::rgb(0, 90, 230);
constexpr Color kLinkPressed = Color::rgb(150, 150, 150);

}  // namespace

EMChatTextBubbleView::EMChatTextBubbleView(Application& app) : EMChatBaseBubbleView(app), label_(View::make<Label>()) {
  ViewStyle& style = label_->mutableStyle();
  style.font = textLabelFont();
  style.numberOfLines = 0;
  style.lineBreak = textLabelLineBreakModel();
  style.backgroundColor = std::nullopt;
  label_->setLineSpacing(lineSpacing());
  label_->setUserInteractionEnabled(false);
  addSubview(label_);
}

void EMChatTextBubbleView::setModel(MessageModelPtr model) {
  EMChatBaseBubbleView::setModel(model);
  // The links must be replaced before the highlight call below, which rebuilds the label's spans
  // from them. The model must not be null here, though sizeThatFits accepts a bubble without one.
  links_ = WebLinks::find(model->content);
  label_->setText(model->content);
  highlightLinksWithIndex(notFound);
}

// Shared by the bubble's size and the row's height so that both wrap alike. Rounding up keeps a
// fractional width or height from cutting the text: 33.2 becomes 34.
TextSize EMChatTextBubbleView::measure(Application& app, const std::string& text) {
  TextSize size = TextMeasure::of(app).sizeOf(text, textLabelFont(), maxTextWidth, textLabelLineBreakModel(),
                                                   lineSpacing());
  return {std::ceil(size.width), std::ceil(size.height)};
}

Size EMChatTextBubbleView::sizeThatFits() const {
  TextSize text = measure(app(), model() ? model()->content : std::string());
  return {text.width + 24, std::max(text.height + 16, 40.0)};
}

Points EMChatTextBubbleView::heightForBubble(Application& app, const MessageModel& model) {
  return measure(app, model.content).height + 16;
}

void EMChatTextBubbleView::layoutSubviews() {
  EMChatBaseBubbleView::layoutSubviews();
  label_->setFrame(innerRect());
}

void EMChatTextBubbleView::highlightLinksWithIndex(std::size_t index) {
  label_->clearSpans();
  for (const TextLink& link : links_)
    label_->addSpan(TextSpan{link.range.start, link.range.length,
                             isIndexInRange(index, link.range) ? kLinkPressed : kLinkBlue, std::nullopt, true});
}

bool EMChatTextBubbleView::isIndexInRange(std::size_t index, TextRange range) {
  // The end is exclusive: a link at 5 with length 3 holds 5, 6 and 7 but not 8.
  return index >= range.start && index < range.start + range.length;
}

std::size_t EMChatTextBubbleView::characterIndexAtPoint(Point point) const {
  Rect box = label_->frame();
  if (!bounds().contains(point) || !box.contains(point) || label_->text().empty()) return notFound;
  // The text laid out as the label draws it: vertically centred in its frame.
  TextLayout layout(app().shared<TextEngine>(), label_->text(), label_->style().font);
  layout.setMaxWidth(box.width);
  layout.setLineBreak(label_->style().lineBreak);
  layout.setMaxHeight(box.height);
  layout.setLineSpacing(label_->lineSpacing());
  double x = point.x - box.x;
  // Half the spare height is taken off because the layout starts at its own top: a 50-point text
  // in a 60-point box begins 5 points down.
  double y = point.y - box.y - (box.height - layout.size().height) / 2;
  for (const TextLine& line : layout.lines()) {
    // Lines are taken from top to bottom, so a point above this line that no earlier line accepted
    // lies over the text or in a gap between lines, and the search can stop.
    if (y < std::floor(line.baselineY - line.ascent)) return notFound;
    if (y <= std::ceil(line.baselineY + line.descent) && x >= line.originX && x <= line.originX + line.width) {
      // The line test rounds outwards, so y may lie slightly outside the line; it is clamped back
      // before the lookup, with 0.01 keeping it short of the bottom edge.
      std::optional<std::size_t> index = layout.characterAt(x, std::clamp(y, line.baselineY - line.ascent,
                                                                           line.baselineY + line.descent - 0.01));
      return index.value_or(notFound);
    }
  }
  return notFound;
}

void EMChatTextBubbleView::bubbleViewPressed(Point location) {
  std::size_t index = characterIndexAtPoint(location);
  highlightLinksWithIndex(notFound);
  // The first link holding the index wins and ends the search, so one tap sends at most one event.
  for (const TextLink& link : links_) {
    if (!isIndexInRange(index, link.range)) continue;
    RouterEvents::send(*this, chatevents::textUrlTap,
                       {{chatevents::messageKey, model()}, {chatevents::urlKey, link.address}});
    return;
  }
}

}  // namespace qzv
