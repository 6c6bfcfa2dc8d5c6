// What other subsystems read of the shared request list that social keeps:
// the incoming friend and group requests it holds now, newest first. Social
// registers the reader at start-up; without one the list reads as empty.
//
// One per Application (app.shared<ApplyRequestList>()). Main-loop thread only.
#pragma once

#include "common/ApplyEntity.h"
#include "platform/core/Application.h"

#include <functional>
#include <utility>
#include <vector>

namespace qzv {

class ApplyRequestList {
 public:
  using Reader = std::function<std::vector<ApplyEntity>()>;

  explicit ApplyRequestList(Application&) {}
  ApplyRequestList(const ApplyRequestList&) = delete;
  ApplyRequestList& operator=(const ApplyRequestList&) = delete;

  void setReader(Reader reader) { reader_ = std::move(reader); }
  // The requests the list holds at this moment.
  std::vector<ApplyEntity> entries() const { return reader_ ? reader_() : std::vector<ApplyEntity>{}; }

 private:
  Reader reader_;
};

}  // namespace qzv
