// A screen of the client. Its views come from the layout template named
// after its class (the <template> element styles the board's view, which
// fills its stack; the navigation bar lies over its top 64 points). It
// lives in a BoardStack, answers the view signals of its views and
// receives every state change of the server messages it sent or its
// models forwarded (ApiResponder).
//
// A board states only what is particular to it:
//
//   LoginBoard_iPhone::LoginBoard_iPhone(Application& app) : Board(app) {
//     declareClass(declaredClass);                               // first, always
//     handle(declaredClass, "commit", &LoginBoard_iPhone::commit);   // its views' signals
//     onReply(UserController::getLogin, &LoginBoard_iPhone::signedIn, {.failureText = "登录失败！"});
//   }
//   void LoginBoard_iPhone::load() { login_ = &bindShared<LoginModel>(); }
//   void LoginBoard_iPhone::createViews() { setTitle("登录"); showNavigationBar(); }
//
// Lifecycle: the board overrides the hooks below (a derived board calls
// its base class's hook first where the base has one). Each hook answers
// the lifecycle signal of its name, which the board still dispatches to
// itself (class "Board"), so handlers of the signal run after the hook:
//   made with Board::make<B>(app): the constructor, then load()
//   views made on first use:  createViews, layoutViews, loadDatas    ("CREATE_VIEWS", ...)
//   every layout of its view:  layoutViews                          ("LAYOUT_VIEWS")
//   on screen and off:        willAppear, didAppear, willDisappear, didDisappear
//   views dropped:            deleteViews                           ("DELETE_VIEWS")
//   the last owner lets go:   deleteViews (when views exist), unload(), its
//                             observations and model bindings end, then its messages in
//                             flight are cancelled; nothing reaches it after.
// The navigation bar's buttons send "LEFT_TOUCHED" and "RIGHT_TOUCHED",
// answered (as on every ViewController) by leftTouched(), which on a board
// pops the stack, animated, unless overridden, and rightTouched().
//
// Replies: onReply() registers the board's handler for one operation; the
// client's rules (own messages only; the tip taken down when a message
// settles; the failure text on failure) run in one place, see ReplyRules.
//
// Models: bindShared<M>() observes the Application's shared M and
// bindOwn<M>() makes an M of the board's own; either observation ends
// with the board (ModelBinding), and no board unbinds by hand.
//
// Owned through shared_ptr by its stack (and by whoever else keeps it).
// Copying is deleted. Main-loop thread only.
#pragma once

#include "platform/api/ApiReply.h"
#include "platform/api/ApiResponder.h"
#include "platform/api/ModelBinding.h"
#include "platform/api/ScreenModel.h"
#include "platform/ui/board/ReplyRules.h"
#include "platform/ui/board/ViewController.h"
#include "platform/ui/query/ViewQuery.h"

#include <functional>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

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
  // The failure text of a board that names none.
  static constexpr std::string_view networkErrorText = "网络错误！";

  using ReplyHandler = std::function<void(const ApiReply&)>;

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

  // --- the loading tip over this board (ToastCenter), taken down by
  // dismissLoading() or as ReplyRules say when a message of the board settles
  void showLoading();
  void dismissLoading();

 protected:
  // --- lifecycle hooks (see above); the base's do nothing.
  virtual void createViews() {}
  virtual void layoutViews() {}
  virtual void loadDatas() {}
  virtual void willAppear() {}
  virtual void didAppear() {}
  virtual void willDisappear() {}
  virtual void didDisappear() {}
  virtual void deleteViews() {}
  // The navigation bar's left button: pops the board's stack, animated.
  void leftTouched() override;

  // Creation and release hooks: what the board sets up once and lets go
  // of at its end besides its bindings (which end by themselves).
  virtual void load() {}
  virtual void unload() {}
  // For boards that build their views in code: no template file is needed.
  void setTemplateOptional() { templateOptional_ = true; }

  // --- replies
  // Registers `handler` for the replies of `operation` (replacing an
  // earlier one), under `rules`. The handler sees an accepted reply of the
  // board's own messages (and refusals when the rules say so); the tips of
  // failures and refusals are the kit's.
  void onReply(const OperationName& operation, ReplyHandler handler, ReplyRules rules = {});
  template <class Self>
  void onReply(const OperationName& operation, void (Self::*handler)(const ApiReply&), ReplyRules rules = {}) {
    Self* self = static_cast<Self*>(this);
    onReply(operation, [self, handler](const ApiReply& reply) { (self->*handler)(reply); }, std::move(rules));
  }

  // --- models, observed until the board ends
  // The Application's shared Model.
  template <class Model>
  Model& bindShared() {
    Model& model = app().shared<Model>();
    bindings_.push_back(std::make_unique<ModelBinding>(model, *this));
    return model;
  }
  // A Model of this board's own, freed with the board.
  template <class Model>
  Model& bindOwn() {
    auto owned = std::make_unique<Model>(app());
    Model& model = *owned;
    bindings_.push_back(std::make_unique<ModelBinding>(std::move(owned), *this));
    return model;
  }

  // Sends the lifecycle signal `name` to this board.
  void sendLifecycle(std::string_view name);

  std::shared_ptr<View> loadView() override;
  void viewDidLoad() override;
  void viewWillUnload() override;
  void viewWillAppear(bool animated) override;
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidDisappear(bool animated) override;

 private:
  void teardown();
  void settle(ApiMessage& message, const ReplyHandler& handler, const ReplyRules& rules);

  Tabbar tabbar_ = Tabbar::unchanged;
  bool templateOptional_ = false;
  bool viewsCreated_ = false;
  std::vector<std::unique_ptr<ModelBinding>> bindings_;
};

}  // namespace qzv
