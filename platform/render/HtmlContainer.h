// What litehtml asks of its host, answered with our Cairo and Pango code:
// fonts and text (through the client's TextEngine, so Chinese pages draw
// with the default typeface), backgrounds, pictures, borders, list markers
// and clips, in CSS pixels, which are points. Pictures and style sheets come
// from the page that owns the container (HtmlResources); a link tapped in
// the page goes back to it too.
//
// Owned by a WebView, one per loaded page. Main-loop thread only.
#pragma once

#include "platform/ui/image/Image.h"
#include "platform/ui/text/TextEngine.h"
#include "platform/ui/view/Geometry.h"

#include <litehtml/litehtml.h>

typedef struct _cairo cairo_t;

#include <map>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

// The page side of the container: its sub-resources and its links.
class HtmlResources {
 public:
  virtual ~HtmlResources() = default;
  // The picture at the absolute address `url`, or nullptr until it has
  // arrived; the first ask starts loading it.
  virtual ImagePtr image(const std::string& url) = 0;
  // The text of the style sheet at `url`, or nullopt until it has arrived;
  // the first ask starts loading it.
  virtual std::optional<std::string> styleSheet(const std::string& url) = 0;
  // A link was tapped: `url` is absolute.
  virtual void openLink(const std::string& url) = 0;
};

class HtmlContainer final : public litehtml::document_container {
 public:
  HtmlContainer(const TextEngine& engine, HtmlResources& resources);
  ~HtmlContainer();
  HtmlContainer(const HtmlContainer&) = delete;
  HtmlContainer& operator=(const HtmlContainer&) = delete;

  // The page's address, which relative addresses are resolved against
  // (until the page names a base of its own).
  void setPageUrl(const std::string& url);
  // `reference` made absolute against the base.
  std::string resolve(const std::string& reference) const;
  void setViewport(Size size) { viewport_ = size; }
  const std::string& title() const { return title_; }

  litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                 unsigned int decoration, litehtml::font_metrics* metrics) override;
  void delete_font(litehtml::uint_ptr font) override;
  int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr font) override;
  void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr font,
                 litehtml::web_color color, const litehtml::position& pos) override;
  int pt_to_px(int pt) const override;
  int get_default_font_size() const override { return 16; }
  const litehtml::tchar_t* get_default_font_name() const override;
  void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
  void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redrawOnReady) override;
  void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& size) override;
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& background) override;
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& box,
                    bool root) override;
  void set_caption(const litehtml::tchar_t* caption) override;
  void set_base_url(const litehtml::tchar_t* baseUrl) override;
  void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& element) override;
  void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& element) override;
  void set_cursor(const litehtml::tchar_t* cursor) override;
  void transform_text(litehtml::tstring& text, litehtml::text_transform transform) override;
  void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseUrl) override;
  void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& radius, bool validX,
                bool validY) override;
  void del_clip() override;
  void get_client_rect(litehtml::position& client) const override;
  std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tagName,
                                                    const litehtml::string_map& attributes,
                                                    const std::shared_ptr<litehtml::document>& doc) override;
  void get_media_features(litehtml::media_features& media) const override;
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;
  // Words are the pieces between the line-break opportunities of the Unicode
  // rules with the strict Chinese ones (no line starts with "、" or "。").
  void split_text(const char* text, const std::function<void(const litehtml::tchar_t*)>& onWord,
                  const std::function<void(const litehtml::tchar_t*)>& onSpace) override;

 private:
  struct HtmlFont;
  std::string resolveAgainst(const std::string& reference, const char* base) const;
  void applyClips(cairo_t* cairo) const;

  const TextEngine& engine_;
  HtmlResources& resources_;
  std::string pageUrl_;
  std::string baseUrl_;
  std::string title_;
  Size viewport_{320, 480};
  std::vector<litehtml::position> clips_;
  std::map<HtmlFont*, std::unique_ptr<HtmlFont>> fonts_;
};

}  // namespace qzv
