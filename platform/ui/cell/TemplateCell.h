// A reusable view built from the layout template of its class (rows of
// lists, bars, panels). Make one with TemplateCell::make<C>(app): the
// template is built into the cell, then load() runs; unload() runs when the
// last owner lets go. Setting the data calls dataDidChange() and then lays
// the cell out, which ends in layoutDidFinish() (also after any later
// layout). The cell's own signals carry its class ("signal.<Cell>.NAME");
// so do those of its template's elements, which the cell may answer by
// raising signals of its own. A tappable cell raises "TAPPED" when tapped,
// remembering where.
//
// Derived classes name their class once (`declaredClass`, which the
// CellClasses registration reads) and declare it first in their constructor:
//   HomeCell_iPhone::HomeCell_iPhone(Application& app) : TemplateCell(app) { declareClass(declaredClass); }
//
// Owned by its superview or by whoever made it (shared_ptr). Main-loop
// thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/query/ViewQuery.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <utility>

namespace qzv {

class Application;

class TemplateCell : public View {
 public:
  // Makes a C (a TemplateCell subclass made with (app, args...)), builds its
  // template and runs load(). Throws TemplateError when its template is
  // missing (unless the class made it optional) or cannot be used.
  template <class C, class... Args>
  static std::shared_ptr<C> make(Application& app, Args&&... args) {
    // Through the base, so that classes may keep their hooks protected.
    std::shared_ptr<C> cell(new C(app, std::forward<Args>(args)...), [](C* c) {
      static_cast<TemplateCell*>(c)->unload();
      delete c;
    });
    cell->buildTemplate();
    static_cast<TemplateCell*>(cell.get())->load();
    return cell;
  }

  explicit TemplateCell(Application& app);
  Application& app() const { return app_; }

  const Json& data() const { return data_; }
  // Keeps `data`, calls dataDidChange(), then lays the cell out.
  void setData(Json data);

  bool isTappable() const { return tappable_; }
  void setTappable(bool tappable) { tappable_ = tappable; }
  // Where the last tap landed, in the cell's coordinates.
  Point lastTapLocation() const { return lastTap_; }

  // The size the template's root gives the cell (0 on an axis it leaves open).
  Size templateSize() const;

  // The cell's elements by "#id" (see ViewQuery).
  ViewQuery query(std::string_view selector) { return ViewQuery(*this, selector); }

  std::string signalClass() const override { return className(); }
  void layoutSubviews() override;
  void touchBegan(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;

 protected:
  // For classes that build their views in code: no template file is needed.
  void setTemplateOptional() { templateOptional_ = true; }
  virtual void load() {}
  virtual void unload() {}
  virtual void dataDidChange() {}
  virtual void layoutDidFinish() {}
  // A tap on a tappable cell at `location` (the cell's coordinates, also
  // lastTapLocation()); raises "TAPPED". A class that records where the tap
  // landed does so before calling this.
  virtual void tapped(Point location);

 private:
  void buildTemplate();

  Application& app_;
  Json data_;
  bool tappable_ = false;
  bool tracking_ = false;
  bool templateOptional_ = false;
  Point lastTap_;
};

}  // namespace qzv
