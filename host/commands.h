#pragma once

#include <vector>

#include "host/command_dispatcher.h"

namespace vemra {

// The program's fourteen native commands, in one table.
const std::vector<CommandSpec>& program_commands();

// The shell's command handler over that table.
bool handle_program_command(const std::string& name, nlohmann::json args,
                            shell::ShellContext& shell, const shell::Reply& reply,
                            shell::BinaryParts bytes = {});

}  // namespace vemra
