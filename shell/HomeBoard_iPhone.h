// The first-run introduction: four full-screen pictures the member swipes
// through, a page control under them and, on the fourth page only, the
// button that ends the introduction for good (the setting "isFirst") and
// presents the sign-in stack. Opened by the root board's route "home" while
// "isFirst" is absent.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class ListView;
class PageIndicator;

class HomeBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "HomeBoard_iPhone";
  explicit HomeBoard_iPhone(Application& app);

  // Starts decoding the first page's picture ahead, for a launch that will
  // show the introduction: it is the whole of the first frame.
  static void prepare(Application& app);

  // The page pictures, in order.
  const std::vector<std::string>& pageImages() const { return pageImages_; }
  ListView* banner() const { return banner_.get(); }

 protected:
  void deleteViews() override;

 private:
  void createViews() override;
  void updatePager();
  void login();
  PageIndicator* pager();

  std::vector<std::string> pageImages_;
  std::shared_ptr<ListView> banner_;
};

}  // namespace qzv
