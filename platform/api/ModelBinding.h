// One observer's observation of one model, ended by the binding's end: the
// observer leaves the model when the binding is destroyed, unless the model
// is gone already (a shared model the Application destroyed first, at
// shutdown). A binding may own its model (a per-board model), which then
// goes with it. Boards hold theirs through Board::bindShared/bindOwn, so no
// board writes its own unbinding.
//
// Owned by the observer. Copying is deleted. Main-loop thread only.
#pragma once

#include <memory>

namespace qzv {

class ApiResponder;
class ScreenModel;

class ModelBinding {
 public:
  // `observer` observes `model` from now on.
  ModelBinding(ScreenModel& model, ApiResponder& observer);
  // `observer` observes `model`, which the binding owns.
  ModelBinding(std::unique_ptr<ScreenModel> model, ApiResponder& observer);
  ~ModelBinding();
  ModelBinding(const ModelBinding&) = delete;
  ModelBinding& operator=(const ModelBinding&) = delete;

 private:
  ScreenModel* model_;
  ApiResponder& observer_;
  std::weak_ptr<const void> alive_;
  std::unique_ptr<ScreenModel> owned_;
};

}  // namespace qzv
