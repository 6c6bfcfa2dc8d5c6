// Where the public-group fetch delivers its answer: the public list that
// stored itself last (read as null once it is gone), and whether a fetch is
// on its way (one at a time for the whole run; the ImClient ends every
// fetch, so the flag always clears). One per Application
// (app.shared<ObjectWeakContainer>()). Main-loop thread only.
#pragma once

#include <memory>

namespace qzv {

class Application;
class PublicGroupListViewController;

class ObjectWeakContainer {
 public:
  explicit ObjectWeakContainer(Application&) {}
  ObjectWeakContainer(const ObjectWeakContainer&) = delete;
  ObjectWeakContainer& operator=(const ObjectWeakContainer&) = delete;

  std::shared_ptr<PublicGroupListViewController> obj() const { return obj_.lock(); }
  void setObj(const std::shared_ptr<PublicGroupListViewController>& obj) { obj_ = obj; }
  bool isFetching() const { return fetching_; }
  void setFetching(bool fetching) { fetching_ = fetching; }

 private:
  std::weak_ptr<PublicGroupListViewController> obj_;
  bool fetching_ = false;
};

}  // namespace qzv
