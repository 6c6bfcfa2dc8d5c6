// A row of a TableView: a content view holding an image view, a text
// label and a detail label, placed by the cell's style (standard: image
// and text; value1: the detail on the right; subtitle: the detail under
// the text), an accessory (disclosure arrow, check mark) and a reuse
// identifier. Subclasses add views to contentView() and place them in
// layoutSubviews (after the base's). A tap selects the row in its table;
// a cell whose row can be deleted shows the delete button "删除" after a
// swipe to the left (or in editing mode), which commits the delete.
//
// Owned by its table (visible or waiting for reuse) or by whoever made it.
// Main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace qzv {

class Button;
class ImageView;
class Label;
class TableView;

enum class TableCellStyle { standard, value1, subtitle };
enum class TableCellAccessory { none, disclosure, checkmark };

class TableViewCell : public View {
 public:
  static constexpr Points deleteButtonWidth = 80;

  TableViewCell(TableCellStyle style, std::string reuseIdentifier);

  const std::string& reuseIdentifier() const { return reuseIdentifier_; }
  TableCellStyle cellStyle() const { return style_; }
  View& contentView() const { return *content_; }
  Label& textLabel() const { return *text_; }
  Label& detailTextLabel() const { return *detail_; }
  ImageView& imageView() const { return *image_; }
  TableCellAccessory accessory() const { return accessory_; }
  void setAccessory(TableCellAccessory accessory);

  bool isSelected() const { return selected_; }
  virtual void setSelected(bool selected, bool animated);

  // The delete button is showing (after a swipe or in editing mode).
  bool isShowingDelete() const { return showingDelete_; }
  void showDelete(bool shown);

  // Runs before the table hands the cell out again.
  virtual void prepareForReuse();
  // Whether the cell may become first responder (for the edit menu).
  void setCanBecomeFirstResponder(bool can) { canBecomeFirst_ = can; }
  bool canBecomeFirstResponder() const override { return canBecomeFirst_; }

  // The table the cell is shown in, or null (set by the table).
  TableView* table() const { return table_; }
  void setTable(TableView* table) { table_ = table; }

  void layoutSubviews() override;
  // Touches on the cell's plain views are the cell's; controls and views
  // with gestures inside it keep theirs.
  View* hitTest(Point local) override;
  void touchBegan(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;

 private:
  TableCellStyle style_;
  std::string reuseIdentifier_;
  std::shared_ptr<View> content_;
  std::shared_ptr<Label> text_;
  std::shared_ptr<Label> detail_;
  std::shared_ptr<ImageView> image_;
  std::shared_ptr<Label> accessoryMark_;
  std::shared_ptr<Button> delete_;
  TableCellAccessory accessory_ = TableCellAccessory::none;
  bool selected_ = false;
  bool showingDelete_ = false;
  bool tracking_ = false;
  bool canBecomeFirst_ = false;
  TableView* table_ = nullptr;
};

}  // namespace qzv
