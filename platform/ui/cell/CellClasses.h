// The template cell classes a layout template can name (<cell type="X"/>),
// each with its factory. A subsystem adds its cell classes at start-up
// (cells used only from code need no entry).
//
// One per Application (app.shared<CellClasses>()). Main-loop thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class Application;
class TemplateCell;

class CellClasses {
 public:
  using Factory = std::function<std::shared_ptr<TemplateCell>(Application&)>;

  explicit CellClasses(Application& app) : app_(app) {}
  CellClasses(const CellClasses&) = delete;
  CellClasses& operator=(const CellClasses&) = delete;

  void add(std::string className, Factory factory);
  // Adds C under its name (C::declaredClass), made with TemplateCell::make<C>(app).
  template <class C>
  void add();
  // The same unless a class is there under that name already (a board that
  // adds its own cells keeps what the start-up or a test put there).
  template <class C>
  void addOnce() {
    if (!has(C::declaredClass)) add<C>();
  }
  bool has(std::string_view className) const;
  // A new cell of the class, or nullptr when none was added under that name.
  std::shared_ptr<TemplateCell> make(std::string_view className) const;

 private:
  Application& app_;
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace qzv

#include "platform/ui/cell/TemplateCell.h"

template <class C>
void qzv::CellClasses::add() {
  add(std::string(C::declaredClass), [](Application& app) -> std::shared_ptr<TemplateCell> { return TemplateCell::make<C>(app); });
}
