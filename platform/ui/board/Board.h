// A screen of the client. Its views come from the layout template named
// after its class (the <template> element styles the board's view, which
// fills its stack; the navigation bar lies over its top 64 points). It
// lives in a BoardStack, answers the view signals of its views and
// receives every state change of the server messages it sent or its
// models forwarded (ApiResponder).
//
// Lifecycle, as signals the board sends itself (handled with
// handle("CREATE_VIEWS", ...), base classes first):
//   made with Board::make<B>(app): the constructor, then load()
//   views made on first use:  "CREATE_VIEWS", "LAYOUT_VIEWS", "LOAD_DATAS"
//   every layout of its view:  "LAYOUT_VIEWS"
//   on screen and off:        "WILL_APPEAR", "DID_APPEAR", "WILL_DISAPPEAR", "DID_DISAPPEAR"
//   views dropped:            "DELETE_VIEWS"
//   the last owner lets go:   "DELETE_VIEWS" (when views exist), unload(),
//                             then its messages in flight are cancelled
// The navigation bar's buttons send "LEFT_TOUCHED" and "RIGHT_TOUCHED".
//
// Derived classes declare their class name first in their constructor:
//   LoginBoard::LoginBoard(Application& app) : Board(app) { declareClass("LoginBoard_iPhone"); ... }
//
// Owned through shared_ptr by its stack (and by whoever else keeps it).
// Copying is deleted. Main-loop thread only.
#pragma once

#include "platform/api/ApiResponder.h"
#include "platform/ui/board/ViewController.h"
#include "platform/ui/query/ViewQuery.h"

#include <memory>
#include <string_view>
#include <utility>

namespace qzv {

class Board : public ViewController, public ApiResponder {
 public:
  static constexpr std::string_view CREATE_VIEWS = "CREATE_VIEWS";
  static constexpr std::string_view DELETE_VIEWS = "DELETE_VIEWS";
  static constexpr std::string_view LAYOUT_VIEWS = "LAYOUT_VIEWS";
  static constexpr std::string_view LOAD_DATAS = "LOAD_DATAS";
  static constexpr std::string_view WILL_APPEAR = "WILL_APPEAR";
  static constexpr std::string_view DID_APPEAR = "DID_APPEAR";
  static constexpr std::string_view WILL_DISAPPEAR = "WILL_DISAPPEAR";
  static constexpr std::string_view DID_DISAPPEAR = "DID_DISAPPEAR";
  static constexpr std::string_view LEFT_TOUCHED = "LEFT_TOUCHED";
  static constexpr std::string_view RIGHT_TOUCHED = "RIGHT_TOUCHED";

  // The board factory: makes a B with (app, args...) and runs load().
  template <class B, class... Args>
  static std::shared_ptr<B> make(Application& app, Args&&... args) {
    std::shared_ptr<B> board(new B(app, std::forward<Args>(args)...), [](B* b) {
      b->teardown();
      delete b;
    });
    // Through the base, so that boards may keep their hooks protected.
    static_cast<Board*>(board.get())->load();
    return board;
  }

  explicit Board(Application& app);

  Application& app() const { return ViewController::app(); }

  // The board's template elements by "#id" (see ViewQuery); loads the views.
  ViewQuery query(std::string_view selector);

  // --- navigation bar (shown only while the board is the top of a stack)
  void showNavigationBar() { navigationItem().setBarHidden(false); }
  void hideNavigationBar() { navigationItem().setBarHidden(true); }
  bool isNavigationBarShown() { return !navigationItem().isBarHidden(); }
  void setTitle(std::string title) { navigationItem().setTitle(std::move(title)); }
  void setTitleView(std::shared_ptr<View> view) { navigationItem().setTitleView(std::move(view)); }
  void showBarButton(BarSide side, BarButton button) { navigationItem().setButton(side, std::move(button)); }
  void hideBarButton(BarSide side) { navigationItem().setButton(side, std::nullopt); }

  // --- the root board's tab bar, which the board's stack shows or hides
  // (through RootBoard) as the board is about to appear on top of it;
  // `unchanged`, the default, leaves it as it is
  enum class Tabbar { unchanged, shown, hidden };
  void setTabbar(Tabbar tabbar) { tabbar_ = tabbar; }
  Tabbar tabbar() const { return tabbar_; }

 protected:
  // Sends the lifecycle signal `name` to this board.
  void sendLifecycle(std::string_view name);

  // Creation and release hooks (bind and unbind models, stop observing).
  virtual void load() {}
  virtual void unload() {}
  // For boards that build their views in code: no template file is needed.
  void setTemplateOptional() { templateOptional_ = true; }

  std::shared_ptr<View> loadView() override;
  void viewDidLoad() override;
  void viewWillUnload() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  void teardown();

  Tabbar tabbar_ = Tabbar::unchanged;
  bool templateOptional_ = false;
  bool viewsCreated_ = false;
};

}  // namespace qzv
