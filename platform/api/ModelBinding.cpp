/*
 * Ties an observation to an object's lifetime, using the model's weak lifetime handle to tell at
 * the end whether the model still exists.
 */
#include "platform/api/ModelBinding.h"

#include "platform/api/ScreenModel.h"

namespace qzv {

ModelBinding::ModelBinding(ScreenModel& model, ApiResponder& observer)
    : model_(&model), observer_(observer), alive_(model.lifetime()) {
  model.addObserver(observer);
}

ModelBinding::ModelBinding(std::unique_ptr<ScreenModel> model, ApiResponder& observer)
    : ModelBinding(*model, observer) {
  // Owned members are destroyed after the destructor's body, so the observer leaves while the
  // model is alive.
  owned_ = std::move(model);
}

ModelBinding::~ModelBinding() {
  if (!alive_.expired()) model_->removeObserver(observer_);
}

}  // namespace qzv
