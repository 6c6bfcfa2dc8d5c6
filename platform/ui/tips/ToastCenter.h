// The transient tips of the boards, one at a time for the whole client:
//   a message tip  shows a text and goes by itself after messageSeconds;
//   a loading tip  ("正在加载" unless told otherwise) lies over its board
//                  with a mask that takes every touch on the board, with
//                  no time limit.
// A new tip replaces the one shown (so a message tip replaces a loading
// tip). A dismiss takes effect dismissSeconds later and removes only the
// loading tip of the board that asked, and only when that tip is still the
// one shown then: a message tip always stays its full time. When a message tip goes, by any route, its board receives
// the signal MESSAGE_TIP_DISAPPEARED (class `declaredClass`); loading tips
// raise nothing.
//
//   app.shared<ToastCenter>().showLoading(*this);
//   app.shared<ToastCenter>().showMessage(*this, textAt(msgInfo, "msgdetail"));
//
// The tip's views are the front subviews of the board's view (ids
// "toastMask" and "toastText"), so a board that leaves its stack takes its
// tip along (a tip whose board is gone counts as none). One per Application (app.shared<ToastCenter>()). Main-loop
// thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class Application;
class View;
class ViewController;

enum class TipKind { message, loading };

class ToastCenter {
 public:
  static constexpr double messageSeconds = 1.0;
  static constexpr double dismissSeconds = 0.3;
  static constexpr std::string_view loadingText = "正在加载";
  // The class the signal comes from.
  static constexpr std::string_view declaredClass = "ToastCenter";
  static constexpr std::string_view MESSAGE_TIP_DISAPPEARED = "MESSAGE_TIP_DISAPPEARED";

  explicit ToastCenter(Application& app);
  ~ToastCenter();
  ToastCenter(const ToastCenter&) = delete;
  ToastCenter& operator=(const ToastCenter&) = delete;

  // Shows `text` over `owner` for messageSeconds, replacing the tip shown.
  void showMessage(ViewController& owner, std::string text);
  // Shows the loading tip over `owner` until dismissed or replaced.
  void showLoading(ViewController& owner, std::string text = std::string(loadingText));
  // Removes `owner`'s loading tip dismissSeconds from now; nothing when the
  // tip shown is a message, another board's or none.
  void dismiss(ViewController& owner);

  // --- what the screen shows now
  bool isShowing() const { return current() != nullptr; }
  std::optional<TipKind> kind() const;
  // The text of the tip shown, or "".
  std::string text() const;
  // The board the tip is over, or null.
  ViewController* owner() const;

 private:
  struct Tip;
  // The tip shown, unless its board is gone.
  const Tip* current() const;
  void show(ViewController& owner, TipKind kind, std::string text);
  void remove(std::uint64_t id);

  Application& app_;
  std::unique_ptr<Tip> tip_;
  std::uint64_t nextId_ = 1;
};

}  // namespace qzv
