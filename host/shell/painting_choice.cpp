/*
 * Turns WebKit's hardware acceleration off when has_render_node finds no usable device, and
 * otherwise leaves the settings untouched.
 */
#include "host/shell/painting_choice.h"

#include "host/shell/render_node.h"

namespace vemra::shell {

void choose_painting(WebKitSettings* settings) {
  if (!has_render_node()) {
    webkit_settings_set_hardware_acceleration_policy(settings,
                                                     WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  }
}

}  // namespace vemra::shell
