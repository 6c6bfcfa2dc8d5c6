/*
 * Walks the view tree depth first and paints parents before children and earlier siblings before
 * later ones, so that later ones lie on top. draw() brackets the walk with an image frame;
 * drawView handles visibility, position, rotation and fading, drawBody layers background, content,
 * border and subviews, and drawContent picks the painter by kind. drawView and drawBody pair each
 * save of the Cairo state with a restore, so one view's transform and clip do not reach its
 * siblings.
 */
#include "platform/render/ViewRenderer.h"

#include "platform/core/Application.h"
#include "platform/render/CairoShapes.h"
#include "platform/render/ControlPainter.h"
#include "platform/render/ImagePainter.h"
#include "platform/render/SelfDrawing.h"
#include "platform/ui/text/TextLayout.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ProgressBar.h"
#include "platform/ui/view/Slider.h"
#include "platform/ui/view/Switch.h"
#include "platform/ui/view/TextInput.h"
#include "platform/ui/view/TextView.h"

#include <cairo.h>

#include <algorithm>

namespace qzv {
namespace {

constexpr Points buttonImageGap = 4;
// A highlighted button without a look of its own for that state is dimmed.
constexpr double highlightDimming = 0.6;

// Cairo gives the clip in the current user space, so this must run after the view's transform is
// set. A view at x = 320 on a 320-point screen sees the clip from -320 to 0 and counts as outside,
// since touching edges do not overlap. Under rotation the extents are an enclosing box, which may
// keep an unseen view but drops no visible one.
bool isVisibleIn(cairo_t* cairo, const Rect& bounds) {
  double x1, y1, x2, y2;
  cairo_clip_extents(cairo, &x1, &y1, &x2, &y2);
  return bounds.x < x2 && x1 < bounds.maxX() && bounds.y < y2 && y1 < bounds.maxY();
}

}  // namespace

// The text painter keeps a reference to the application's shared engine, so the application must
// outlive the renderer.
ViewRenderer::ViewRenderer(Application& app)
    : app_(app), images_(app), text_(app.shared<TextEngine>()) {}

void ViewRenderer::draw(cairo_t* cairo, View& root) {
  // Only an animating spinner reached during this walk sets the flag again; one in a hidden or
  // skipped view does not.
  animating_ = false;
  images_.beginFrame();
  cairo_save(cairo);
  drawView(cairo, root);
  cairo_restore(cairo);
  images_.endFrame();
}

void ViewRenderer::drawView(cairo_t* cairo, View& view) {
  const ViewStyle& style = view.style();
  if (view.isHidden() || style.opacity <= 0.001) return;
  const Rect& frame = view.frame();
  Rect bounds{0, 0, frame.width, frame.height};
  cairo_save(cairo);
  cairo_translate(cairo, frame.x, frame.y);
  // Moving the origin to the centre and back makes the turn pivot there: a 100 by 40 view shifts
  // by (50, 20), rotates, then shifts by (-50, -20).
  if (view.rotation() != 0) {
    cairo_translate(cairo, frame.width / 2, frame.height / 2);
    cairo_rotate(cairo, view.rotation());
    cairo_translate(cairo, -frame.width / 2, -frame.height / 2);
  }
  // Off the visible area: only a view whose subviews cannot reach out of it is skipped.
  if ((style.clipsToBounds || view.subviews().empty()) && !isVisibleIn(cairo, bounds)) {
    cairo_restore(cairo);
    return;
  }
  // The subtree is painted into a group and blended once. Fading each part by itself would let a
  // parent's background show through its children. From 0.999 up the view counts as opaque and
  // needs no group.
  bool faded = style.opacity < 0.999;
  if (faded) cairo_push_group(cairo);
  drawBody(cairo, view);
  if (faded) {
    cairo_pop_group_to_source(cairo);
    cairo_paint_with_alpha(cairo, style.opacity);
  }
  cairo_restore(cairo);
}

void ViewRenderer::drawBody(cairo_t* cairo, View& view) {
  const ViewStyle& style = view.style();
  Rect bounds{0, 0, view.frame().width, view.frame().height};
  if (style.backgroundColor) CairoShapes::fill(cairo, bounds, *style.backgroundColor, style.cornerRadius);
  // A null picture leaves just the background colour, and the rest of the view is still drawn.
  if (ImagePtr background = images_.resolve(style.backgroundImage)) {
    cairo_save(cairo);
    CairoShapes::roundedRect(cairo, bounds, style.cornerRadius);
    cairo_clip(cairo);
    if (style.backgroundFill == BackgroundFill::tile)
      ImagePainter::drawTiled(cairo, *background, bounds);
    else
      ImagePainter::drawStretched(cairo, *background, bounds, style.backgroundCaps);
    cairo_restore(cairo);
  }
  // Content and subviews get the same clip separately, so that the border between them is drawn
  // without it; subviews then paint over the border.
  cairo_save(cairo);
  if (style.clipsToBounds) {
    CairoShapes::roundedRect(cairo, bounds, style.cornerRadius);
    cairo_clip(cairo);
  }
  drawContent(cairo, view);
  cairo_restore(cairo);
  CairoShapes::strokeInside(cairo, bounds, style.borderColor, style.borderWidth, style.cornerRadius);
  if (view.subviews().empty()) return;
  cairo_save(cairo);
  if (style.clipsToBounds) {
    CairoShapes::roundedRect(cairo, bounds, style.cornerRadius);
    cairo_clip(cairo);
  }
  Point origin = view.boundsOrigin();
  // The shift comes after the clip, which therefore stays on the frame while the subviews scroll:
  // with an origin of y = 100, a child at y = 120 shows at 20.
  cairo_translate(cairo, -origin.x, -origin.y);
  // The list may change while drawing never does; a copy keeps every child alive.
  std::vector<std::shared_ptr<View>> children = view.subviews();
  for (const std::shared_ptr<View>& child : children) drawView(cairo, *child);
  cairo_restore(cairo);
}

void ViewRenderer::drawContent(cairo_t* cairo, View& view) {
  // This test comes before the kind, so a view that draws itself is not also painted by its kind's
  // painter.
  if (auto* self = dynamic_cast<SelfDrawing*>(&view)) {
    self->drawContent(cairo);
    return;
  }
  // The casts below are unchecked: kind() must match the view's real class.
  switch (view.kind()) {
    case ViewKind::view:
    case ViewKind::scrollView:
      return;
    case ViewKind::label:
      text_.drawLabel(cairo, static_cast<const Label&>(view));
      return;
    case ViewKind::image:
      drawImageView(cairo, static_cast<const ImageView&>(view));
      return;
    case ViewKind::button:
      drawButton(cairo, static_cast<const Button&>(view));
      return;
    case ViewKind::textField:
      text_.drawTextField(cairo, static_cast<const TextInput&>(view));
      return;
    case ViewKind::textView:
      text_.drawTextView(cairo, static_cast<const TextView&>(view));
      return;
    case ViewKind::switchControl:
      ControlPainter::drawSwitch(cairo, static_cast<const Switch&>(view));
      return;
    case ViewKind::slider:
      ControlPainter::drawSlider(cairo, static_cast<const Slider&>(view));
      return;
    case ViewKind::spinner: {
      const auto& spinner = static_cast<const ActivitySpinner&>(view);
      // The "or" keeps what an earlier spinner in the same walk has set.
      animating_ = animating_ || spinner.isAnimating();
      ControlPainter::drawSpinner(cairo, spinner, app_.now());
      return;
    }
    case ViewKind::pageIndicator:
      ControlPainter::drawPageIndicator(cairo, static_cast<const PageIndicator&>(view));
      return;
    case ViewKind::progressBar:
      ControlPainter::drawProgressBar(cairo, static_cast<const ProgressBar&>(view));
      return;
  }
}

void ViewRenderer::drawImageView(cairo_t* cairo, const ImageView& view) {
  ImagePtr image = images_.resolve(view.currentImage());
  // The placeholder is looked up only when the current picture gives null; with neither, nothing
  // is painted here.
  if (!image) image = images_.resolve(view.placeholder());
  if (!image) return;
  Rect bounds{0, 0, view.frame().width, view.frame().height};
  ImagePainter::draw(cairo, *image, bounds, view.style().contentMode, view.style().imageCaps);
}

void ViewRenderer::drawButton(cairo_t* cairo, const Button& button) {
  const ViewStyle& style = button.style();
  Rect bounds{0, 0, button.frame().width, button.frame().height};
  // The dimmed group holds only what this method paints. The background colour, border and
  // subviews come from drawBody and keep their full strength.
  bool dim = button.state() == ControlState::highlighted && button.image(ControlState::highlighted).empty();
  if (dim) cairo_push_group(cairo);
  if (ImagePtr background = images_.resolve(button.currentBackgroundImage()))
    ImagePainter::drawStretched(cairo, *background, bounds, style.backgroundCaps);
  ImagePtr image = images_.resolve(button.currentImage());
  const std::string& title = button.currentTitle();
  // The picture keeps its size unless it is larger than the button; the
  // picture and the title sit side by side, centred together.
  Size imageSize{};
  if (image) {
    Rect fitted = ImagePainter::placement(image->size(), bounds, ContentMode::aspectFit);
    // A 20 by 20 picture in a 100 by 30 button stays as it is; one of 60 by 60 is fitted to 30 by
    // 30.
    imageSize = image->size().width > bounds.width || image->size().height > bounds.height ? fitted.size()
                                                                                             : image->size();
  }
  Points titleWidth = 0;
  if (!title.empty()) {
    TextLayout measure(app_.shared<TextEngine>(), title, style.font);
    // The title gets at most what the picture and gap leave: beside a 30-point picture in a
    // 100-point button that is 66, and drawLine cuts a longer title.
    titleWidth = std::min(measure.size().width, bounds.width - imageSize.width - (image ? buttonImageGap : 0));
  }
  Points gap = image && !title.empty() ? buttonImageGap : 0;
  // With that picture and a 40-point title, the row is 74 wide: it starts at 13 and the title at
  // 47.
  Points start = (bounds.width - imageSize.width - gap - titleWidth) / 2;
  if (image) {
    Rect at{start, (bounds.height - imageSize.height) / 2, imageSize.width, imageSize.height};
    ImagePainter::draw(cairo, *image, at, ContentMode::scaleToFill);
  }
  if (!title.empty()) {
    // The box is half a point wider than the title, so a title that fits does not sit right at the
    // width where drawLine cuts it.
    Rect titleBounds{start + imageSize.width + gap, 0, titleWidth + 0.5, bounds.height};
    if (!image) titleBounds = bounds;
    text_.drawLine(cairo, title, style.font, button.currentTitleColor(), titleBounds,
                   image ? TextAlignment::left : TextAlignment::center);
  }
  if (dim) {
    cairo_pop_group_to_source(cairo);
    cairo_paint_with_alpha(cairo, highlightDimming);
  }
}

}  // namespace qzv
