// Snapshots of what the window shows, for the end-to-end tests' artefacts.
#include <cairo.h>

#include <memory>

#include "host/shell/shell_window.h"

namespace vemra::shell {

namespace {

struct CairoSurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using CairoSurfacePtr = std::unique_ptr<cairo_surface_t, CairoSurfaceDeleter>;

// Kept on the heap because save_snapshot returns before the web view has the picture.
struct SnapshotRequest {
  std::filesystem::path png;
  std::function<void(std::expected<void, std::string>)> done;
};

void snapshot_taken(GObject* source, GAsyncResult* result, gpointer data) {
  // Takes back the ownership save_snapshot released, so the request is freed on every path out.
  const std::unique_ptr<SnapshotRequest> request(static_cast<SnapshotRequest*>(data));
  GErrorSlot error;
  const CairoSurfacePtr surface(
      webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(source), result, error.out()));
  if (!surface) {
    request->done(std::unexpected("The snapshot failed: " + error.message()));
    return;
  }
  if (cairo_surface_write_to_png(surface.get(), request->png.c_str()) != CAIRO_STATUS_SUCCESS) {
    request->done(std::unexpected("The snapshot could not be written."));
    return;
  }
  request->done({});
}

}  // namespace

void ShellApp::save_snapshot(const std::filesystem::path& png,
                             std::function<void(std::expected<void, std::string>)> done) {
  // With no view, done runs before this call returns; otherwise it runs later from snapshot_taken,
  // so callers must cope with both.
  if (!view_) {
    done(std::unexpected("The window is closed."));
    return;
  }
  auto request = std::make_unique<SnapshotRequest>(SnapshotRequest{png, std::move(done)});
  // Only the visible part of the page is captured, not what is scrolled away. The released request
  // now belongs to snapshot_taken, which must run for it to be freed.
  webkit_web_view_get_snapshot(view_, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE,
                               nullptr, snapshot_taken, request.release());
}

}  // namespace vemra::shell
