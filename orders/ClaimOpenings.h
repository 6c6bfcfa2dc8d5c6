// The rights-claim boards the order screens open: the composer that opens
// a claim for an order ("申请维权") and a claim's detail found by its order
// ("维权详情"). The opener clears the claim model's loaded flag first.
//
// Free of state; main-loop thread only.
#pragma once

#include <memory>
#include <string>

namespace qzv {

class Application;
class Board;

class ClaimOpenings {
 public:
  static std::shared_ptr<Board> composer(Application& app, const std::string& orderNum);
  static std::shared_ptr<Board> detailOfOrder(Application& app, const std::string& orderNum);
};

}  // namespace qzv
