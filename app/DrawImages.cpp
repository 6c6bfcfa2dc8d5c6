// qzv-draw-images: draws the client's bundled pictures (placeholders,
// default avatar, navigation icons) as PNG files, plain and "@2x", into a
// folder (default: resources/images of the source tree). The pictures in the
// repository were made with it; run it again after changing a drawing.
#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using Drawing = std::function<void(cairo_t*)>;

struct Picture {
  const char* name;
  double width;   // points
  double height;  // points
  Drawing draw;   // in points
};

void rgb(cairo_t* cairo, int r, int g, int b, double alpha = 1) {
  cairo_set_source_rgba(cairo, r / 255.0, g / 255.0, b / 255.0, alpha);
}

// A grey frame with a small landscape: the picture that stands in for one still loading.
void landscape(cairo_t* cairo, double size) {
  rgb(cairo, 236, 236, 236);
  cairo_paint(cairo);
  double unit = size / 10;
  rgb(cairo, 200, 200, 200);
  cairo_arc(cairo, unit * 6.6, unit * 3.6, unit * 0.9, 0, 2 * M_PI);
  cairo_fill(cairo);
  cairo_move_to(cairo, unit * 2, unit * 7.2);
  cairo_line_to(cairo, unit * 4.1, unit * 4.4);
  cairo_line_to(cairo, unit * 5.6, unit * 6.2);
  cairo_line_to(cairo, unit * 6.5, unit * 5.2);
  cairo_line_to(cairo, unit * 8, unit * 7.2);
  cairo_close_path(cairo);
  cairo_fill(cairo);
}

// A head and shoulders on a soft grey disc-less square: the default avatar.
void person(cairo_t* cairo, double size, int r, int g, int b) {
  rgb(cairo, r, g, b);
  cairo_paint(cairo);
  rgb(cairo, 255, 255, 255, 0.9);
  cairo_arc(cairo, size / 2, size * 0.38, size * 0.18, 0, 2 * M_PI);
  cairo_fill(cairo);
  cairo_arc(cairo, size / 2, size * 1.02, size * 0.38, M_PI, 2 * M_PI);
  cairo_fill(cairo);
}

// Three heads: the default picture of a group.
void group(cairo_t* cairo, double size, int r, int g, int b) {
  rgb(cairo, r, g, b);
  cairo_paint(cairo);
  rgb(cairo, 255, 255, 255, 0.9);
  for (double x : {0.28, 0.72}) {
    cairo_arc(cairo, size * x, size * 0.42, size * 0.11, 0, 2 * M_PI);
    cairo_fill(cairo);
    cairo_arc(cairo, size * x, size * 0.86, size * 0.22, M_PI, 2 * M_PI);
    cairo_fill(cairo);
  }
  cairo_arc(cairo, size / 2, size * 0.36, size * 0.15, 0, 2 * M_PI);
  cairo_fill(cairo);
  cairo_arc(cairo, size / 2, size * 0.98, size * 0.3, M_PI, 2 * M_PI);
  cairo_fill(cairo);
}

void stroke(cairo_t* cairo, double width) {
  cairo_set_line_width(cairo, width);
  cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cairo);
}

const Picture pictures[] = {
    {"placeholder_image", 100, 100, [](cairo_t* c) { landscape(c, 100); }},
    {"defaultImg", 100, 100, [](cairo_t* c) { landscape(c, 100); }},
    {"chatListCellHead", 60, 60, [](cairo_t* c) { person(c, 60, 190, 190, 196); }},
    {"groupPublicHeader", 60, 60, [](cairo_t* c) { group(c, 60, 120, 180, 240); }},
    {"groupPrivateHeader", 60, 60, [](cairo_t* c) { group(c, 60, 200, 100, 240); }},
    {"backleft2", 15, 20,
     [](cairo_t* c) {
       rgb(c, 200, 100, 240);
       cairo_move_to(c, 11, 3);
       cairo_line_to(c, 4, 10);
       cairo_line_to(c, 11, 17);
       stroke(c, 2.2);
     }},
    {"closeView", 30, 20,
     [](cairo_t* c) {
       rgb(c, 200, 100, 240);
       cairo_move_to(c, 9, 4);
       cairo_line_to(c, 21, 16);
       cairo_move_to(c, 21, 4);
       cairo_line_to(c, 9, 16);
       stroke(c, 2.2);
     }},
};

bool write(const Picture& picture, double scale, const std::filesystem::path& file) {
  int width = static_cast<int>(std::lround(picture.width * scale));
  int height = static_cast<int>(std::lround(picture.height * scale));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cairo = cairo_create(surface);
  cairo_scale(cairo, scale, scale);
  picture.draw(cairo);
  cairo_destroy(cairo);
  bool written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(QZV_SOURCE_DIR) / "resources" / "images";
  std::filesystem::create_directories(folder);
  for (const Picture& picture : pictures) {
    std::string name = picture.name;
    if (!write(picture, 1, folder / (name + ".png")) || !write(picture, 2, folder / (name + "@2x.png"))) {
      std::fprintf(stderr, "qzv-draw-images: cannot write %s\n", name.c_str());
      return 1;
    }
  }
  std::printf("drew %zu pictures into %s\n", std::size(pictures), folder.c_str());
  return 0;
}
