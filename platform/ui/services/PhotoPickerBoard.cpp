/*
 * Shows candidate files in a grid and collects the chosen indexes. A tap signal carries its cell's
 * index to tapped(), which either answers at once or changes chosen_ and reloads the list; the
 * reload callback then rebuilds each item with its current mark. The right button answers with
 * chosen_, while the left button and the fallback answer nullopt.
 */
#include "platform/ui/services/PhotoPickerBoard.h"

#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/services/PhotoPickerCell.h"

#include <algorithm>

namespace qzv {

PhotoPickerBoard::PhotoPickerBoard(Application& app, PickerPage page, PickerDecision decide)
    : ServicePage(app), page_(std::move(page)), decide_(std::move(decide)) {
  declareClass("PhotoPickerBoard");
  CellClasses& cells = app.shared<CellClasses>();
  cells.addOnce<PhotoPickerCell>();
  setFallback([decide = decide_] { decide(std::nullopt); });

  handle(PhotoPickerCell::declaredClass, "TAPPED", [this](ViewSignal& signal) {
    if (TemplateCell* cell = signal.sourceCell())
      if (std::optional<long long> index = intAt(cell->data(), "index"); index && *index >= 0)
        tapped(static_cast<std::size_t>(*index));
  });
}

void PhotoPickerBoard::createViews() {
  setTitle(page_.source == MediaSource::camera ? "相机" : "相册");
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::text("取消"));
  // With a maximum of one or less a tap answers directly, so no button is needed to finish.
  if (page_.maxCount > 1) showBarButton(BarSide::right, BarButton::text("完成"));
  list_ = query("#photos").as<ListView>();
  if (!list_) return;
  list_->setLineCount(4);
  list_->applyBaseInsets();
  list_->whileReloading([this](ListView& list) {
    list.setTotal(page_.candidates.size());
    Points side = list.lineBreadth();
    for (std::size_t i = 0; i < page_.candidates.size(); ++i) {
      const PickerCandidate& candidate = page_.candidates[i];
      // Marks are worked out from chosen_ at every reload, so chosen_ is the one place that holds
      // the selection.
      bool selected = std::find(chosen_.begin(), chosen_.end(), i) != chosen_.end();
      list.setItem(i, {"PhotoPickerCell",
                       Json{{"file", candidate.file.string()},
                            {"movie", candidate.kind == MediaKind::movie},
                            {"selected", selected},
                            {"index", i}},
                       {side, side},
                       ListRule::shortestLine,
                       {1, 1, 1, 1}});
    }
  });
}

void PhotoPickerBoard::leftTouched() { finish(std::nullopt); }

// With nothing marked the button does nothing and the page stays open, so an empty choice is never
// sent.
void PhotoPickerBoard::rightTouched() { if (!chosen_.empty()) finish(chosen_); }

void PhotoPickerBoard::tapped(std::size_t index) {
  // The signal handler rules out negative indexes only; the upper bound is checked here.
  if (index >= page_.candidates.size()) return;
  if (page_.maxCount <= 1) {
    finish(std::vector<std::size_t>{index});
    return;
  }
  auto it = std::find(chosen_.begin(), chosen_.end(), index);
  // A second tap removes the mark, and taps beyond the maximum are ignored. With a maximum of 2,
  // tapping 4, 7, 9 leaves {4, 7}; tapping 4 again leaves {7}, and 9 then gives {7, 9}.
  if (it != chosen_.end()) chosen_.erase(it);
  else if (static_cast<int>(chosen_.size()) < page_.maxCount) chosen_.push_back(index);
  // Reloading makes the cells show the new marks; list_ is null if the layout has no list.
  if (list_) list_->reloadData();
}

void PhotoPickerBoard::finish(std::optional<std::vector<std::size_t>> chosen) {
  answer([decide = decide_, chosen = std::move(chosen)] { decide(chosen); });
}

}  // namespace qzv
