/*
 * Fills a statement row and its nested photo grid. load() finds the grid and sets it up to ask
 * fillGrid() for its items; dataDidChange() stores the photos, fills the author and text elements,
 * calls place() and then reloads the grid. A tap on a photo cell is raised again as a signal of
 * this row, so the board need not know the grid. Subclasses choose the grid element through the
 * protected constructor and the layout through place().
 */
#include "orders/ActivistDetailCell_iPhone.h"

#include "common/RelativeTime.h"
#include "orders/ActivistDetailPhotoCell_iPhone.h"
#include "orders/RightsClaimRecord.h"
#include "orders/RightsStatementLayout.h"
#include "platform/core/Application.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"

#include <algorithm>

namespace qzv {

namespace {

constexpr CellClassName photoCell{ActivistDetailPhotoCell_iPhone::declaredClass};

}  // namespace

ActivistDetailCell_iPhone::ActivistDetailCell_iPhone(Application& app)
    : ActivistDetailCell_iPhone(app, declaredClass, "#photoList") {}

ActivistDetailCell_iPhone::ActivistDetailCell_iPhone(Application& app, std::string_view className,
                                                     std::string gridSelector)
    : TemplateCell(app), gridSelector_(std::move(gridSelector)) {
  declareClass(className);
  handle(std::string(photoCell.text()), "TAPPED", [this](ViewSignal& signal) {
    const TemplateCell* photo = signal.sourceCell();
    if (photo && data().is_object()) raise(std::string(PHOTOSLIDE), photo->data());
  });
}

void ActivistDetailCell_iPhone::load() {
  grid_ = query(gridSelector_).sharedAs<ListView>();
  // A template without the grid is allowed; the row then shows its other elements and skips the
  // reload.
  if (!grid_) return;
  grid_->setLineCount(3);
  grid_->setScrollEnabled(false);
  grid_->whileReloading([this](ListView& grid) { fillGrid(grid); });
}

void ActivistDetailCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  const RightsStatementRecord statement(data());
  const RightsMemberRecord author = statement.author();
  // Stored before the reload at the end, because fillGrid() reads photos_ and not the row's data.
  photos_ = statement.photos();
  query("#userImage").imageUrl(author.avatar());
  query("#userNick").text(author.nick());
  query("#userAge").text(author.age());
  query("#birthbg").image(author.isMan() ? "man_1.png" : "woman_1.png");
  query("#seximg").imageUrl(author.genderImage());
  query("#date").text(getDateStr(statement.date(), app().now(), "MM-dd HH:mm"));
  query("#activeTitle")
      .text(statement.text())
      .style("height:" + RightsStatementLayout::px(RightsStatementLayout::textHeight(app(), statement.text())));
  place(data());
  if (grid_) grid_->reloadData();
}

// A grid 320 wide gives thumbnails of (320 - 20) / 3 = 100; one narrower than 20 gives 0 instead
// of a negative width.
void ActivistDetailCell_iPhone::fillGrid(ListView& grid) {
  // Before the row's first layout the grid has no width yet; it reloads itself when it gets one.
  const Points width = std::max<Points>(0, (grid.frame().width - 20) / 3);
  // Rows are appended below, so the old ones must go first or each reload would add to them.
  grid.setTotal(0);
  grid.appendRows(photos_, [width](const Json& photo) {
    // The entry is wrapped under "img", the key that both the photo cell and the board's
    // PHOTOSLIDE handler read.
    return ListItem{photoCell, Json{{"img", photo}}, {width, ActivistDetailPhotoCell_iPhone::height}};
  }, RightsStatementLayout::gridLimit);
}

}  // namespace qzv
