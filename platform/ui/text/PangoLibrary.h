// The Pango, Pango-Cairo and GObject functions the client calls, from the
// libraries loaded off the launch path: the first frame draws no text, so the
// program starts without them and TextEngine loads them on a thread at launch.
// One for the process (PangoLibrary::get(), or pango() for short); the table
// never changes once made.
#pragma once

#include "platform/core/SharedLibrary.h"

#include <pango/pangocairo.h>

namespace qzv {

class PangoLibrary {
 public:
  // The loaded table; throws LibraryError naming the library when one cannot
  // be loaded (and tries again at the next call). Any thread: a call while
  // another thread loads waits for that load.
  static const PangoLibrary& get();

 private:
  PangoLibrary() = default;
  SharedLibrary gobject_{"libgobject-2.0.so.0"};
  SharedLibrary pango_{"libpango-1.0.so.0"};
  SharedLibrary pangoCairo_{"libpangocairo-1.0.so.0"};

 public:
  QZV_LIBRARY_FUNCTION(gobject_, g_object_unref);
  // Font descriptions, metrics and the context.
  QZV_LIBRARY_FUNCTION(pango_, pango_font_description_new);
  QZV_LIBRARY_FUNCTION(pango_, pango_font_description_from_string);
  QZV_LIBRARY_FUNCTION(pango_, pango_font_description_free);
  QZV_LIBRARY_FUNCTION(pango_, pango_font_description_set_family);
  QZV_LIBRARY_FUNCTION(pango_, pango_font_description_set_absolute_size);
  QZV_LIBRARY_FUNCTION(pango_, pango_font_description_set_weight);
  QZV_LIBRARY_FUNCTION(pango_, pango_font_description_set_style);
  QZV_LIBRARY_FUNCTION(pango_, pango_font_map_create_context);
  QZV_LIBRARY_FUNCTION(pango_, pango_context_set_round_glyph_positions);
  QZV_LIBRARY_FUNCTION(pango_, pango_context_set_language);
  QZV_LIBRARY_FUNCTION(pango_, pango_context_get_metrics);
  QZV_LIBRARY_FUNCTION(pango_, pango_language_from_string);
  QZV_LIBRARY_FUNCTION(pango_, pango_font_metrics_get_ascent);
  QZV_LIBRARY_FUNCTION(pango_, pango_font_metrics_get_descent);
  QZV_LIBRARY_FUNCTION(pango_, pango_font_metrics_unref);
  // Layouts.
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_new);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_set_text);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_set_font_description);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_set_width);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_set_height);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_set_wrap);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_set_ellipsize);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_set_spacing);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_set_alignment);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_set_attributes);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_get_extents);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_get_baseline);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_get_unknown_glyphs_count);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_xy_to_index);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_get_iter);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_iter_free);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_iter_next_line);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_iter_get_line_readonly);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_iter_get_line_extents);
  QZV_LIBRARY_FUNCTION(pango_, pango_layout_iter_get_baseline);
  // Attributes.
  QZV_LIBRARY_FUNCTION(pango_, pango_attr_list_new);
  QZV_LIBRARY_FUNCTION(pango_, pango_attr_list_unref);
  QZV_LIBRARY_FUNCTION(pango_, pango_attr_list_insert);
  QZV_LIBRARY_FUNCTION(pango_, pango_attr_list_change);
  QZV_LIBRARY_FUNCTION(pango_, pango_attr_insert_hyphens_new);
  QZV_LIBRARY_FUNCTION(pango_, pango_attr_line_height_new_absolute);
  QZV_LIBRARY_FUNCTION(pango_, pango_attr_foreground_new);
  QZV_LIBRARY_FUNCTION(pango_, pango_attr_foreground_alpha_new);
  QZV_LIBRARY_FUNCTION(pango_, pango_attr_underline_new);
  QZV_LIBRARY_FUNCTION(pango_, pango_attr_font_desc_new);
  // Cairo: the font map, context options, layouts on a surface, drawing.
  QZV_LIBRARY_FUNCTION(pangoCairo_, pango_cairo_font_map_new);
  QZV_LIBRARY_FUNCTION(pangoCairo_, pango_cairo_context_set_font_options);
  QZV_LIBRARY_FUNCTION(pangoCairo_, pango_cairo_context_set_resolution);
  QZV_LIBRARY_FUNCTION(pangoCairo_, pango_cairo_create_layout);
  QZV_LIBRARY_FUNCTION(pangoCairo_, pango_cairo_show_layout);
};

// PangoLibrary::get().
inline const PangoLibrary& pango() { return PangoLibrary::get(); }

}  // namespace qzv
