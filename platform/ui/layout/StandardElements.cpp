// The standard element kinds of the layout templates and their attributes.
#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/layout/ElementKinds.h"
#include "platform/ui/layout/StyleValues.h"
#include "platform/ui/layout/TemplateError.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ProgressBar.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/Slider.h"
#include "platform/ui/view/Switch.h"
#include "platform/ui/view/TextField.h"
#include "platform/ui/view/TextView.h"

#include <utility>
#include <vector>

namespace qzv {

namespace {

using Change = std::function<void(View&)>;

// Turns a refused attribute value into a CssError, so a compiler's result is a usable change or an
// exception. The line passed is 0 because the compilers receive only the value text, not its place
// in the file. Being noreturn, it lets callers dereference their optional straight after the
// check.
[[noreturn]] void reject(std::string_view what, std::string_view value) {
  throw CssError(0, "bad " + std::string(what) + " \"" + std::string(value) + "\"");
}

// Starts a kind whose make builds a plain T and ignores the template node; attributes, and
// holdsChildren for kinds that take no children, are set by the caller afterwards.
template <class T>
ElementKind kindOf() {
  ElementKind kind;
  kind.make = [](const TemplateNode&) -> std::shared_ptr<View> { return View::make<T>(); };
  return kind;
}

// Builds a compiler in two stages: the outer lambda runs on the attribute's text, the inner one
// later on a view. The static_cast is unchecked, so T must be the class, or a base of the class,
// that the kind's make creates; registering a Label setter on a Button kind would be undefined
// behaviour.
template <class T, class Set>
AttributeCompiler textAttribute(Set set) {
  return [set](std::string_view value) -> Change {
    // The change can outlive the parsed XML, so it keeps its own string rather than the
    // string_view.
    std::string text(value);
    return [set, text](View& view) { set(static_cast<T&>(view), text); };
  };
}

// Parses the flag once, while compiling, so a bad word is refused before a view is touched and the
// change carries only a bool. An empty value is refused too: writing the attribute without a word
// does not mean true.
template <class T, class Set>
AttributeCompiler flagAttribute(Set set) {
  return [set](std::string_view value) -> Change {
    std::optional<bool> flag = StyleValues::flag(value);
    if (!flag) reject("flag", value);
    bool on = *flag;
    return [set, on](View& view) { set(static_cast<T&>(view), on); };
  };
}

// Accepts a plain finite number only; a unit such as "5px" is refused. Range checks are left to
// the setter, which receives the double as parsed.
template <class T, class Set>
AttributeCompiler numberAttribute(Set set) {
  return [set](std::string_view value) -> Change {
    std::optional<double> number = StyleValues::number(value);
    if (!number) reject("number", value);
    double n = *number;
    return [set, n](View& view) { set(static_cast<T&>(view), n); };
  };
}

// Resolves the text to an ImageRef while compiling. "none" is accepted and hands the setter a
// default ImageRef, while an empty value is refused.
template <class T, class Set>
AttributeCompiler imageAttribute(Set set) {
  return [set](std::string_view value) -> Change {
    std::optional<ImageRef> image = StyleValues::image(value);
    if (!image) reject("image", value);
    ImageRef ref = *image;
    return [set, ref](View& view) { set(static_cast<T&>(view), ref); };
  };
}

// The same two stages for colours: "#f80" is parsed once to red 255, green 136, blue 0, and the
// change then sets that Color on each view it is given.
template <class T, class Set>
AttributeCompiler colorAttribute(Set set) {
  return [set](std::string_view value) -> Change {
    std::optional<Color> color = StyleValues::color(value);
    if (!color) reject("colour", value);
    Color c = *color;
    return [set, c](View& view) { set(static_cast<T&>(view), c); };
  };
}

// Callers must name E, since it cannot be deduced from a braced list of pairs. The compiler keeps
// its own copy of the vector, but the names in it are string_views, so they must be literals or
// other text that lives as long as the kind.
template <class T, class E, class Set>
AttributeCompiler choiceAttribute(std::vector<std::pair<std::string_view, E>> choices, Set set) {
  return [choices, set](std::string_view value) -> Change {
    std::optional<E> chosen = StyleValues::choice(value, choices);
    if (!chosen) reject("choice", value);
    return [set, chosen = *chosen](View& view) { set(static_cast<T&>(view), chosen); };
  };
}

// Crosses four control states with title, title colour, image and background, giving sixteen
// attributes. The normal state has an empty suffix, so "title" sets the normal title and
// "title-highlighted" the highlighted one.
ElementKind buttonKind() {
  ElementKind kind = kindOf<Button>();
  const std::pair<std::string, ControlState> states[] = {{"", ControlState::normal},
                                                         {"-highlighted", ControlState::highlighted},
                                                         {"-selected", ControlState::selected},
                                                         {"-disabled", ControlState::disabled}};
  for (const auto& [suffix, state] : states) {
    // The setters capture this copy by value, so they stay valid after the states array goes out
    // of scope with this function.
    ControlState s = state;
    kind.attributes["title" + suffix] = textAttribute<Button>([s](Button& b, const std::string& t) { b.setTitle(t, s); });
    kind.attributes["title-color" + suffix] = colorAttribute<Button>([s](Button& b, Color c) { b.setTitleColor(c, s); });
    kind.attributes["image" + suffix] = imageAttribute<Button>([s](Button& b, const ImageRef& i) { b.setImage(i, s); });
    kind.attributes["background" + suffix] =
        imageAttribute<Button>([s](Button& b, const ImageRef& i) { b.setBackgroundImage(i, s); });
  }
  kind.attributes["selected"] = flagAttribute<Button>([](Button& b, bool on) { b.setSelected(on); });
  kind.attributes["enabled"] = flagAttribute<Button>([](Button& b, bool on) { b.setEnabled(on); });
  kind.holdsChildren = false;
  return kind;
}

// Adds the same attributes to the single-line and the multi-line input kinds. T must offer all the
// setters named here, which is checked when the template is instantiated. It also marks the kind
// as holding no children.
template <class T>
void addTextInputAttributes(ElementKind& kind) {
  kind.attributes["placeholder"] = textAttribute<T>([](T& t, const std::string& p) { t.setPlaceholder(p); });
  kind.attributes["placeholder-color"] = colorAttribute<T>([](T& t, Color c) { t.setPlaceholderColor(c); });
  kind.attributes["secure"] = flagAttribute<T>([](T& t, bool on) { t.setSecure(on); });
  kind.attributes["editable"] = flagAttribute<T>([](T& t, bool on) { t.setEditable(on); });
  kind.attributes["enabled"] = flagAttribute<T>([](T& t, bool on) { t.setEnabled(on); });
  kind.attributes["keyboard"] = choiceAttribute<T, KeyboardType>(
      {{"default", KeyboardType::standard}, {"ascii", KeyboardType::asciiCapable},
       {"number", KeyboardType::numberPad}, {"phone", KeyboardType::phonePad},
       {"decimal", KeyboardType::decimalPad}, {"email", KeyboardType::email}, {"url", KeyboardType::url}},
      [](T& t, KeyboardType k) { t.setKeyboardType(k); });
  kind.attributes["return-key"] = choiceAttribute<T, ReturnKey>(
      {{"default", ReturnKey::standard}, {"done", ReturnKey::done}, {"go", ReturnKey::go},
       {"next", ReturnKey::next}, {"search", ReturnKey::search}, {"send", ReturnKey::send},
       {"join", ReturnKey::join}},
      [](T& t, ReturnKey k) { t.setReturnKey(k); });
  kind.holdsChildren = false;
}

// Unlike the kinds from kindOf, the object made here depends on the node: its type attribute
// selects the class. The lambda keeps a reference to app, so the Application must outlive the kind
// and its copies.
ElementKind cellKind(Application& app) {
  ElementKind kind;
  kind.make = [&app](const TemplateNode& node) -> std::shared_ptr<View> {
    const std::string* type = node.attribute("type");
    // Checked here as well as in requiredAttributes and the type compiler, because make reads the
    // raw attribute from the node and would otherwise dereference a null pointer.
    if (!type || type->empty()) throw std::runtime_error("<cell> needs a type");
    // CellClasses is fetched from the application at each call, so the lookup uses the classes
    // known when the cell is made, not when the kind was registered. A null result becomes an
    // exception naming the type.
    std::shared_ptr<TemplateCell> cell = app.shared<CellClasses>().make(*type);
    if (!cell) throw std::runtime_error("no cell class \"" + *type + "\"");
    return cell;
  };
  // The class is already chosen by make when changes are applied, so this compiler only refuses a
  // blank value and returns a change that does nothing.
  kind.attributes["type"] = [](std::string_view value) -> Change {
    if (StyleValues::trimmed(value).empty()) reject("cell type", value);
    return [](View&) {};
  };
  kind.requiredAttributes = {"type"};
  kind.attributes["tappable"] =
      flagAttribute<TemplateCell>([](TemplateCell& cell, bool on) { cell.setTappable(on); });
  kind.holdsChildren = false;
  return kind;
}

}  // namespace

// Registers the kinds under their tag names. Each kind is completed before it is handed to add, so
// new attributes belong above the add call. View, image and scroll leave holdsChildren at its
// default; the others set it to false.
void addStandardElements(ElementKinds& kinds) {
  kinds.add("view", kindOf<View>());

  ElementKind label = kindOf<Label>();
  label.holdsChildren = false;
  kinds.add("label", label);

  ElementKind image = kindOf<ImageView>();
  // Both picture attributes take the same forms, a url(...), a bare name or "none", but go to
  // separate setters, so a placeholder does not replace src.
  image.attributes["src"] = imageAttribute<ImageView>([](ImageView& v, const ImageRef& i) { v.setImage(i); });
  image.attributes["placeholder"] =
      imageAttribute<ImageView>([](ImageView& v, const ImageRef& i) { v.setPlaceholder(i); });
  kinds.add("image", image);

  kinds.add("button", buttonKind());

  ElementKind input = kindOf<TextField>();
  addTextInputAttributes<TextField>(input);
  kinds.add("input", input);

  ElementKind textarea = kindOf<TextView>();
  addTextInputAttributes<TextView>(textarea);
  kinds.add("textarea", textarea);

  ElementKind toggle = kindOf<Switch>();
  toggle.attributes["on"] = flagAttribute<Switch>([](Switch& s, bool on) { s.setOn(on); });
  toggle.attributes["on-tint"] = colorAttribute<Switch>([](Switch& s, Color c) { s.setOnTintColor(c); });
  toggle.holdsChildren = false;
  kinds.add("switch", toggle);

  ElementKind slider = kindOf<Slider>();
  // Each bound is set with the other one read from the slider, moved if needed so that the minimum
  // never exceeds the maximum. With a range of 0 to 1, min="5" asks for 5 to 5, and max="10" then
  // asks for 5 to 10.
  slider.attributes["min"] = numberAttribute<Slider>([](Slider& s, double v) { s.setRange(v, std::max(v, s.maximum())); });
  // The mirror case pulls the minimum down: with a range of 5 to 8, max="3" asks for 3 to 3.
  // Setting max="10" before min="5" on a range of 0 to 1 also ends at 5 to 10.
  slider.attributes["max"] = numberAttribute<Slider>([](Slider& s, double v) { s.setRange(std::min(v, s.minimum()), v); });
  slider.attributes["value"] = numberAttribute<Slider>([](Slider& s, double v) { s.setValue(v); });
  slider.holdsChildren = false;
  kinds.add("slider", slider);

  ElementKind spinner = kindOf<ActivitySpinner>();
  spinner.attributes["spinner"] = choiceAttribute<ActivitySpinner, SpinnerStyle>(
      {{"gray", SpinnerStyle::gray}, {"white", SpinnerStyle::white}, {"large", SpinnerStyle::whiteLarge}},
      [](ActivitySpinner& s, SpinnerStyle style) { s.setSpinnerStyle(style); });
  // Both words act: "yes" starts the animation and "no" stops it, so the attribute can override
  // whatever state the spinner was in.
  spinner.attributes["animating"] = flagAttribute<ActivitySpinner>([](ActivitySpinner& s, bool on) {
    if (on) s.startAnimating();
    else s.stopAnimating();
  });
  spinner.holdsChildren = false;
  kinds.add("spinner", spinner);

  ElementKind pager = kindOf<PageIndicator>();
  // Attribute numbers are doubles, so the cast drops any fraction: "3.7" gives 3 pages. The
  // current page is converted in the same way.
  pager.attributes["pages"] = numberAttribute<PageIndicator>(
      [](PageIndicator& p, double n) { p.setNumberOfPages(static_cast<int>(n)); });
  pager.attributes["current"] = numberAttribute<PageIndicator>(
      [](PageIndicator& p, double n) { p.setCurrentPage(static_cast<int>(n)); });
  pager.attributes["hides-single"] =
      flagAttribute<PageIndicator>([](PageIndicator& p, bool on) { p.setHidesForSinglePage(on); });
  pager.attributes["dot-color"] = colorAttribute<PageIndicator>([](PageIndicator& p, Color c) { p.setDotColor(c); });
  pager.attributes["current-color"] =
      colorAttribute<PageIndicator>([](PageIndicator& p, Color c) { p.setCurrentDotColor(c); });
  pager.holdsChildren = false;
  kinds.add("pager", pager);

  ElementKind scroll = kindOf<ScrollView>();
  scroll.attributes["paging"] = flagAttribute<ScrollView>([](ScrollView& s, bool on) { s.setPagingEnabled(on); });
  scroll.attributes["bounces"] = flagAttribute<ScrollView>([](ScrollView& s, bool on) { s.setBounces(on); });
  scroll.attributes["scrolls"] = flagAttribute<ScrollView>([](ScrollView& s, bool on) { s.setScrollEnabled(on); });
  kinds.add("scroll", scroll);

  ElementKind progress = kindOf<ProgressBar>();
  progress.attributes["progress"] = numberAttribute<ProgressBar>([](ProgressBar& p, double v) { p.setProgress(v); });
  progress.attributes["tint"] = colorAttribute<ProgressBar>([](ProgressBar& p, Color c) { p.setProgressColor(c); });
  progress.attributes["track"] = colorAttribute<ProgressBar>([](ProgressBar& p, Color c) { p.setTrackColor(c); });
  progress.holdsChildren = false;
  kinds.add("progress", progress);

  // The only kind here that needs the application, which it takes from the registry being filled.
  kinds.add("cell", cellKind(kinds.app()));
}

}  // namespace qzv
