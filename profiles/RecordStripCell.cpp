/*
 * Turns a JSON array into the rows of an inner list. showRecords stores the array and asks for a
 * reload; the callback that load registers then rebuilds the rows from records_, so the list is
 * always filled from the last array given. A tap travels the other way, from the row's data
 * through the hand-off setting to the detail signal.
 */
#include "profiles/RecordStripCell.h"

#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "profiles/MemberRows.h"
#include "profiles/RecordHandoff.h"

#include <algorithm>

namespace qzv {

RecordStripCell::RecordStripCell(Application& app, std::string_view className, StripRows rows)
    : TemplateCell(app), rows_(std::move(rows)) {
  declareClass(className);
  handle(std::string(rows_.rowClass.text()), "TAPPED", [this](ViewSignal& signal) {
    TemplateCell* row = signal.sourceCell();
    if (!row || row->data().is_null()) return;
    // The record is stored before the signal goes out, so whoever answers the signal can already
    // read it.
    RecordHandoff::put(this->app(), rows_.handoff, row->data());
    raise(rows_.detailSignal);
  });
}

void RecordStripCell::load() {
  list_ = query("#list").sharedAs<ListView>();
  if (!list_) return;
  list_->setLineCount(1);
  list_->setAnimationSeconds(0.25);
  // The rows never scroll on their own: a drag on them moves the page.
  list_->setScrollEnabled(false);
  list_->whileReloading([this](ListView& list) {
    // Rows are appended below, so the count starts again from zero on each reload.
    list.setTotal(0);
    list.appendRows(records_, [this, &list](const Json& record) {
      return ListItem{rows_.rowClass, record, {list.lineBreadth(), MemberRows::stripRow}};
    }, rows_.limit);
  });
}

void RecordStripCell::unload() { list_.reset(); }

void RecordStripCell::showRecords(const Json& records) {
  records_ = records.is_array() ? records : Json::array();
  if (list_) list_->reloadData();
}

}  // namespace qzv
