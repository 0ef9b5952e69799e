#pragma once

#include <webkit2/webkit2.h>

namespace vemra::shell {

// How the web view paints on this machine: WebKit's default with a GPU render
// node, on the processor without one (see has_render_node).
void choose_painting(WebKitSettings* settings);

}  // namespace vemra::shell
