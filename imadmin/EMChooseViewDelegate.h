// What the owner of an EMChooseViewController answers: the records to list
// (nullopt: the owner gives none, the list loads nothing) and the records
// chosen when the member is done. Held weakly. Main-loop thread only.
#pragma once

#include <any>
#include <optional>
#include <vector>

namespace qzv {

class EMChooseViewController;

class EMChooseViewDelegate {
 public:
  virtual ~EMChooseViewDelegate() = default;
  virtual std::optional<std::vector<std::any>> viewControllerLoadDataSource(EMChooseViewController&) {
    return std::nullopt;
  }
  virtual void viewControllerDidFinishSelectedSources(EMChooseViewController& chooser,
                                                      const std::vector<std::any>& selected) = 0;
};

}  // namespace qzv
