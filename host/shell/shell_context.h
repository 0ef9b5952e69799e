#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>

#include "host/shell/platform_services.h"
#include "host/shell/print_job.h"
#include "host/shell/reply.h"

namespace vemra::shell {

// What the shell offers to the program's commands and window-event handler.
// The real window implements it; tests give a fake.
class ShellContext {
 public:
  virtual ~ShellContext() = default;

  // State registered with the builder, by type.
  template <typename T>
  T& state() {
    return *static_cast<T*>(find_state(std::type_index(typeid(T))));
  }

  virtual DialogService& dialogs() = 0;
  virtual ClipboardService& clipboard() = 0;
  virtual AddressOpener& address_opener() = 0;

  // Runs a task on the worker pool.
  virtual void spawn(std::function<void()> task) = 0;
  // Runs work on the main thread and waits for it (at once when already there).
  virtual void run_on_main(std::function<void()> work) = 0;

  // Runs `show` with the dialog service on the main thread and waits for it.
  // False, without showing anything, while another native dialog is open, so
  // repeated requests cannot stack dialogs.
  bool with_dialog(const std::function<void(DialogService&)>& show);

  virtual std::expected<void, std::string> set_window_title(const std::string& title) = 0;
  // Closes the window without asking the window-event handler.
  virtual std::expected<void, std::string> close_window() = 0;
  // Sends an event with a JSON payload to the page's listeners. `heard`, when
  // given, learns on the main thread whether a listener took it; it is not
  // called while the page does not answer.
  virtual std::expected<void, std::string> emit(const std::string& event,
                                                const nlohmann::json& payload,
                                                std::function<void(bool heard)> heard) = 0;
  // The per-user configuration folder named after the application identifier.
  virtual std::expected<std::filesystem::path, std::string> config_dir() = 0;
  // The next print the page starts takes this job's paper and settings, and
  // its dialog keeps that paper and orientation. Main thread only.
  virtual void prepare_print(PrintJob job) = 0;
  // Writes what the window shows as a PNG file; `done` runs on the main thread.
  virtual void save_snapshot(const std::filesystem::path& png,
                             std::function<void(std::expected<void, std::string>)> done) = 0;

 protected:
  virtual void* find_state(std::type_index type) = 0;

 private:
  bool dialog_open_ = false;  // main thread only
};

inline constexpr const char* kDialogAlreadyOpen =
    "Another dialog is already open. Close it before opening a new one.";

// WebProcessTerminated: the page is gone; the response is not looked at.
enum class WindowEvent { CloseRequested, WebProcessTerminated };
enum class WindowEventResponse { Proceed, Prevent };

// The program's command handler: false when the name is none of its commands.
// `bytes` are the arguments that came as bytes beside the JSON text. The
// handler may move the arguments out of `args` and `bytes`.
using CommandHandler = std::function<bool(const std::string& command, nlohmann::json& args,
                                          BinaryParts& bytes, ShellContext&, const Reply&)>;
using WindowEventHandler = std::function<WindowEventResponse(WindowEvent, ShellContext&)>;

}  // namespace vemra::shell
