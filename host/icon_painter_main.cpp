// Build tool: paints the program's icon as square PNG images, one per size,
// for the window and the desktop integration.
//
// usage: icon_painter OUTPUT_DIR SIZE...
#include <cairo.h>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

namespace {

// Draws the corners clockwise from the top right. Cairo joins each arc to the end of the one
// before with a straight line, which makes the sides. Its y axis points down, so the angle -M_PI /
// 2 is up. The radius must not exceed half the side.
void rounded_square(cairo_t* cr, double x, double y, double side, double radius) {
  // Without a fresh sub-path, a current point left by earlier drawing would be joined to the first
  // arc.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + side - radius, y + radius, radius, -M_PI / 2, 0);
  cairo_arc(cr, x + side - radius, y + side - radius, radius, 0, M_PI / 2);
  cairo_arc(cr, x + radius, y + side - radius, radius, M_PI / 2, M_PI);
  cairo_arc(cr, x + radius, y + radius, radius, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// A green sheet with a light grid and one highlighted cell.
void paint(cairo_t* cr, double size) {
  // All measures derive from the size. At 100 pixels the margin is 6 and the side 88.
  const double margin = size * 0.06;
  const double side = size - 2 * margin;
  rounded_square(cr, margin, margin, side, side * 0.18);
  cairo_set_source_rgb(cr, 0x2e / 255.0, 0x7d / 255.0, 0x4f / 255.0);
  cairo_fill(cr);

  // A fifth of the side is left free around the grid, which centres it: at 100 pixels it starts at
  // 23.6 and is 52.8 wide.
  const double inset = margin + side * 0.2;
  const double grid = side * 0.6;
  cairo_set_source_rgb(cr, 0xf4 / 255.0, 0xf8 / 255.0, 0xf5 / 255.0);
  cairo_rectangle(cr, inset, inset, grid, grid);
  cairo_fill(cr);

  // One step of a cell right and down from the corner is the middle of the three by three cells.
  const double cell = grid / 3;
  cairo_set_source_rgb(cr, 0xf2 / 255.0, 0xb7 / 255.0, 0x05 / 255.0);
  cairo_rectangle(cr, inset + cell, inset + cell, cell, cell);
  cairo_fill(cr);

  cairo_set_source_rgb(cr, 0x20 / 255.0, 0x27 / 255.0, 0x23 / 255.0);
  // Small icons keep a line of one pixel; above 48 pixels the width grows, to 2 at 96.
  cairo_set_line_width(cr, std::max(1.0, size / 48));
  // Three cells need four lines each way, outer edges included. They are gathered in one path and
  // stroked together.
  for (int i = 0; i <= 3; ++i) {
    const double at = inset + i * cell;
    cairo_move_to(cr, at, inset);
    cairo_line_to(cr, at, inset + grid);
    cairo_move_to(cr, inset, at);
    cairo_line_to(cr, inset + grid, at);
  }
  cairo_stroke(cr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: icon_painter OUTPUT_DIR SIZE...\n";
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::filesystem::create_directories(folder);
  for (int i = 2; i < argc; ++i) {
    const int size = std::stoi(argv[i]);
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
    {
      const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()),
                                                                  cairo_destroy);
      paint(cr.get(), size);
    }
    const auto file = folder / ("vemra-tallomy-" + std::to_string(size) + ".png");
    // A surface that could not be created carries its error and ignores drawing, so this check
    // reports that failure too.
    const auto status = cairo_surface_write_to_png(surface.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
      std::cerr << "icon_painter: cannot write " << file << '\n';
      return 1;
    }
  }
  return 0;
}
