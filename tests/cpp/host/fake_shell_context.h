/*
 * Lets code written against the shell interfaces run in a test with no window, dialogs or
 * clipboard. The code under test receives a FakeShellContext, takes its services and managed state
 * from it, and leaves its effects in public fields that the test reads afterwards. Work handed
 * over as a task or for the main thread finishes before the call returns, so a test needs no
 * waiting. CapturedReply does the same for an answer given through a callback, and TemporaryFolder
 * supplies real disk space for one scope.
 */
#pragma once

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include "host/shell/shell_context.h"

namespace vemra::testing {

// No file dialogs; messages answered false. Fakes that answer messages derive from it.
class NoDialogs : public shell::DialogService {
 public:
  std::optional<std::string> choose_file_to_open(const std::string&,
                                                 const shell::FileFilter&) override {
    return std::nullopt;
  }
  std::optional<std::string> choose_file_to_save(const std::string&, const shell::FileFilter&,
                                                 const std::string&) override {
    return std::nullopt;
  }
  bool show_message(const std::string&, bool) override { return false; }
};

class NoClipboard final : public shell::ClipboardService {
 public:
  std::expected<shell::ClipboardContent, std::string> read(const shell::ClipboardLimits&) override {
    // Succeeds with a default-made content instead of an error, so callers go down their success
    // path.
    return shell::ClipboardContent{};
  }
  void write_text(const std::string&) override {}
};

class NoOpener final : public shell::AddressOpener {
 public:
  std::expected<void, std::string> open(const std::string&) override {
    return std::unexpected("not here");
  }
};

// A save dialog that answers one path (or a cancel) and remembers what it was shown.
class AnsweringSaveDialog final : public shell::DialogService {
 public:
  std::optional<std::string> choose_file_to_open(const std::string&,
                                                 const shell::FileFilter&) override {
    return std::nullopt;
  }
  std::optional<std::string> choose_file_to_save(const std::string& title,
                                                 const shell::FileFilter& filter,
                                                 const std::string& suggested_name) override {
    ++shown;
    // The parameters hide the fields of the same name, so this-> is needed here; without it each
    // would be assigned to itself.
    this->title = title;
    this->filter = filter;
    suggested = suggested_name;
    return answer;
  }
  bool show_message(const std::string&, bool) override { return false; }

  // Unset means cancel. The answer is not used up: each save dialog gets the same one until the
  // test changes it.
  std::optional<std::string> answer;
  int shown = 0;
  std::string title;
  shell::FileFilter filter;
  std::string suggested;
};

// An open dialog that answers one path or address (or a cancel) and remembers what it was shown.
class AnsweringOpenDialog final : public shell::DialogService {
 public:
  std::optional<std::string> choose_file_to_open(const std::string& title,
                                                 const shell::FileFilter& filter) override {
    // Only open dialogs count; a save request is cancelled without a trace.
    ++shown;
    this->title = title;
    this->filter = filter;
    return answer;
  }
  std::optional<std::string> choose_file_to_save(const std::string&, const shell::FileFilter&,
                                                 const std::string&) override {
    return std::nullopt;
  }
  bool show_message(const std::string&, bool) override { return false; }

  std::optional<std::string> answer;
  int shown = 0;
  std::string title;
  shell::FileFilter filter;
};

// A shell without a window: tasks run at once, titles and events are recorded.
class FakeShellContext final : public shell::ShellContext {
 public:
  // Files the state under its exact static type, so an object managed as a derived type is not
  // found under its base. Managing the same type again replaces the earlier entry. The shared
  // pointer to void still destroys the object as a T.
  template <typename T>
  void manage(std::shared_ptr<T> state) {
    states_[std::type_index(typeid(T))] = std::move(state);
  }

  // The override is looked up on each call, so a test may swap it midway. It is not owned and must
  // outlive its use.
  shell::DialogService& dialogs() override { return dialog_override ? *dialog_override : dialogs_; }
  shell::ClipboardService& clipboard() override { return clipboard_; }
  shell::AddressOpener& address_opener() override { return opener_; }
  // The task runs inside this call, on the caller's thread: a lock the caller holds is still held
  // while it runs, and an exception from it reaches the caller. Counting comes first, so a task
  // that spawns another finds itself already counted.
  void spawn(std::function<void()> task) override {
    ++spawned;
    task();
  }
  void run_on_main(std::function<void()> work) override { work(); }
  std::expected<void, std::string> set_window_title(const std::string& title) override {
    titles.push_back(title);
    return {};
  }
  std::expected<void, std::string> close_window() override {
    ++closes;
    return {};
  }
  // Drops the payload and reports success before any listener has answered. The callback is only
  // stored, at the same index as its event: for events[0], the test calls listeners_told[0](true)
  // or (false).
  std::expected<void, std::string> emit(const std::string& event, const nlohmann::json&,
                                        std::function<void(bool)> heard) override {
    events.push_back(event);
    listeners_told.push_back(std::move(heard));
    return {};
  }
  std::expected<std::filesystem::path, std::string> config_dir() override { return config; }
  void prepare_print(shell::PrintJob job) override { print_jobs.push_back(std::move(job)); }
  // Writes nothing and calls done with the failure before returning, so the caller must be ready
  // for its callback at once.
  void save_snapshot(const std::filesystem::path&,
                     std::function<void(std::expected<void, std::string>)> done) override {
    done(std::unexpected("There is no window to take a snapshot of."));
  }

  std::filesystem::path config;
  shell::DialogService* dialog_override = nullptr;  // NoDialogs when unset
  std::vector<std::string> titles;
  std::vector<std::string> events;
  // Per event, what learns whether the page heard it; a test answers for the page.
  std::vector<std::function<void(bool)>> listeners_told;
  std::vector<shell::PrintJob> print_jobs;
  int closes = 0;
  int spawned = 0;

 protected:
  // Gives a borrowed pointer, or null for a type that was not managed. The map keeps the object
  // alive until the entry is replaced or the context ends.
  void* find_state(std::type_index type) override {
    const auto it = states_.find(type);
    return it == states_.end() ? nullptr : it->second.get();
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> states_;
  NoDialogs dialogs_;
  NoClipboard clipboard_;
  NoOpener opener_;
};

// Collects what a Reply answered.
struct CapturedReply {
  // Tells a failed reply from none at all, since ok is false in both cases.
  bool answered = false;
  bool ok = false;
  std::string payload;
  shell::BinaryParts binary;
  // The callback writes through this, so the object must stay where it is and outlive the reply.
  shell::Reply reply() {
    return shell::Reply([this](bool succeeded, std::string text, shell::BinaryParts bytes) {
      answered = true;
      ok = succeeded;
      payload = std::move(text);
      binary = std::move(bytes);
    });
  }
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    // mkdtemp overwrites the six X characters in place with a unique ending, so the pattern has to
    // be a writable string and not a literal.
    std::string pattern = (std::filesystem::temp_directory_path() / "vemra-test-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  ~TemporaryFolder() { std::filesystem::remove_all(path_); }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace vemra::testing
