// The add-on options of the product being edited ("加价选项"): one row an
// option entry {"name", "price"} of the editor's list, which this board
// changes in place. Coming on screen it appends the option just entered
// (settings "name" and "price", both present) and shows the list from its
// top; the right bar button pushes the option entry; a row's "DELEXTRAS"
// removes every option equal to that row's (same name and price).
// "commit" stores the list as the archive "extraArray" and pops, which the
// editor reads when it shows again. Back removes "extraArray" and pops, so
// the editor shows the product's stored options (an earlier commit of the
// same editor goes too).
//
// Made by the product editor with setExtrasItemArray. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>

namespace qzv {

class ListView;

class WearsExtrasBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "WearsExtrasBoard_iPhone";
  static constexpr double rowHeight = 40;

  explicit WearsExtrasBoard_iPhone(Application& app);

  // The editor's option list, changed in place.
  void setExtrasItemArray(std::shared_ptr<Json> options) { options_ = std::move(options); }
  const Json& extrasItemArray() const { return *options_; }

 protected:
  void createViews() override;
  void deleteViews() override { list_.reset(); }
  void willAppear() override;
  void rightTouched() override;
  void leftTouched() override;

 private:
  void commit(ViewSignal& signal);
  void deleteRow(ViewSignal& signal);

  std::shared_ptr<Json> options_ = std::make_shared<Json>(Json::array());
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
