#pragma once

#include "host/shell/shell_app.h"

namespace vemra {

inline constexpr const char* kApplicationId = "eu.vemra.tallomy";
inline constexpr const char* kDisplayName = "Vemra Tallomy";
inline constexpr const char* kStartPage = "editor/index-kovena.html";

// The window, page, content security policy and access rules, fixed at build time.
shell::ShellConfig make_shell_config();

}  // namespace vemra
