#pragma once

#include <webkit2/webkit2.h>

#include <chrono>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "host/shell/bridge_call.h"
#include "host/shell/glib_handles.h"
#include "host/shell/input_order.h"
#include "host/shell/main_thread.h"
#include "host/shell/page_bytes.h"
#include "host/shell/prepared_resources.h"
#include "host/shell/shell_app.h"
#include "host/shell/task_pool.h"
#include "host/shell/timeout_source.h"

// Private to the shell's own files.
namespace vemra::shell {

inline constexpr unsigned kWorkerThreads = 4;
// Byte replies not yet fetched by the page, and byte arguments not yet taken
// by their call, each.
inline constexpr std::size_t kKeptPageBytes = 4;
// The page the view is sent to when the window closes, so the editor's page unloads.
inline constexpr const char* kUnloadedPage = "about:blank";
// How long a closing window waits for its page to unload, counted from when
// the page's process begins the blank load: a busy page begins it late, and
// its pagehide and unload listeners run only then.
inline constexpr auto kUnloadWait = std::chrono::seconds(2);
// How long a closing window waits for the page's process to begin the blank
// load at all: a hung page or a dead web process never keeps it open.
inline constexpr auto kUnloadStartWait = std::chrono::seconds(10);

// How long input waits for the page to take what came before it without
// anything taken: longer than the web view takes to report a busy page's
// process as not responding (3 s), so a page busy with the input is told
// apart from one that will never take it.
inline constexpr auto kInputWait = std::chrono::seconds(4);

// What the page reports it took: a typed key's keydown, a keyup, a
// pointerdown or pointerup, or a keydown an input method made (which
// answers nothing but shows the page getting on).
enum class TakenInput { KeyPress, KeyRelease, Pointer, Composed };

struct GdkEventDeleter {
  void operator()(GdkEvent* event) const { gdk_event_free(event); }
};
using GdkEventPtr = std::unique_ptr<GdkEvent, GdkEventDeleter>;

// The folder of the shell's web-process extension, beside the program's own file.
std::expected<std::filesystem::path, std::string> find_extension_folder();

// The running window: implements what commands may ask of the shell.
class ShellApp final : public ShellContext {
 public:
  ShellApp(ShellBuilder& builder, const ApplicationContext& context)
      : builder_(builder),
        context_(context),
        policy_(content_security_policy(context.config.content_security_policy,
                                        context.resources.script_hashes())),
        origin_(context.config.scheme + "://" + context.config.host + "/"),
        page_bytes_(context.config.max_message_bytes, kKeptPageBytes, make_channel_key),
        prepared_(context.resources),
        preparing_([this](const std::stop_token& stop) { prepared_.prepare(stop); }),
        pool_(kWorkerThreads) {}

  std::expected<int, std::string> run();

  DialogService& dialogs() override { return *builder_.dialogs_; }
  ClipboardService& clipboard() override { return *builder_.clipboard_; }
  AddressOpener& address_opener() override { return *builder_.address_opener_; }
  void spawn(std::function<void()> task) override { pool_.submit(std::move(task)); }
  void run_on_main(std::function<void()> work) override { run_on_main_and_wait(std::move(work)); }

  std::expected<void, std::string> set_window_title(const std::string& title) override {
    if (!window_) return std::unexpected("The window is closed.");
    gtk_window_set_title(GTK_WINDOW(window_), title.c_str());
    return {};
  }

  std::expected<void, std::string> close_window() override {
    if (!window_) return std::unexpected("The window is closed.");
    // After the current call has answered, so the page is not torn down under it.
    post_to_main([this] { close_after_unload(); });
    return {};
  }

  std::expected<void, std::string> emit(const std::string& event, const nlohmann::json& payload,
                                        std::function<void(bool heard)> heard) override;

  void save_snapshot(const std::filesystem::path& png,
                     std::function<void(std::expected<void, std::string>)> done) override;

  void prepare_print(PrintJob job) override { print_job_ = std::move(job); }

  std::expected<std::filesystem::path, std::string> config_dir() override {
    return application_config_dir(context_.config.application_id);
  }

 protected:
  void* find_state(std::type_index type) override {
    const auto it = builder_.states_.find(type);
    return it == builder_.states_.end() ? nullptr : it->second.get();
  }

 private:
  const Capability* capability() const {
    for (const auto& capability : context_.config.capabilities) {
      if (capability.windows.contains(context_.config.window.label)) return &capability;
    }
    return nullptr;
  }
  bool allows_shell_command(const std::string& command) const {
    const auto* granted = capability();
    return granted && granted->shell_commands.contains(command);
  }
  bool is_own_address(const char* uri) const {
    return uri && std::string_view(uri).starts_with(origin_);
  }

  GObjectPtr<WebKitWebContext> make_web_context(const std::filesystem::path& extension_folder);
  GObjectPtr<WebKitUserContentManager> make_content_manager();
  void serve(WebKitURISchemeRequest* request);
  void receive(JSCValue* message, WebKitScriptMessageReply* raw_reply);
  std::expected<BinaryParts, std::string> take_uploads(JSCValue* uploads,
                                                       const nlohmann::json& args);
  void attach_extension(WebKitWebContext* web_context, const std::filesystem::path& folder);
  gboolean receive_user_message(WebKitUserMessage* message);
  GObjectPtr<WebKitUserMessage> answer_byte_message(std::string_view name, GVariant* parameters,
                                                    GUnixFDList* files);
  bool handle_shell_command(const std::string& command, const nlohmann::json& args,
                            const Reply& reply);
  bool may_navigate(WebKitNavigationAction* action) const;
  gboolean answer_script_dialog(WebKitScriptDialog* dialog);
  // The page's print operation takes the prepared job's paper and settings.
  void apply_print_job(WebKitPrintOperation* operation);
  // Watches for the web view's print dialog of a prepared job (see print_dialog_shown).
  void watch_print_dialogs();
  void stop_watching_print_dialogs();
  // The dialog of a prepared job stays on our window and keeps its paper and orientation.
  void print_dialog_shown(GtkWidget* dialog);
  gboolean decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type);
  // Unloads the page (its pagehide and unload listeners run), then destroys
  // the window; without it after kUnloadStartWait, or kUnloadWait once the
  // blank load began (unload_started).
  void close_after_unload();
  void unload_started();
  void destroy_window();
  // Input kept in the order the window system delivered it (shell_input.cpp).
  void listen_for_taken_input(WebKitUserContentManager* manager);
  void keep_input_in_order();
  void stop_ordering_input();
  void dispatch_queued(GdkEvent* event);
  bool for_window(const GdkEvent* event) const;
  bool hold_window_input(GdkEvent* event);
  // The input method gave back or composed the key it held (see InputOrder).
  void input_method_done();
  gboolean order_view_input(GdkEvent* event);
  gboolean place_input(GdkEvent* event, InputKind kind);
  void key_not_sent(const GdkEventKey* key);
  gboolean close_requested(const GdkEvent* event);
  void close_handed_on();
  void page_settled();
  void hold_input(GdkEventPtr event, InputKind kind);
  void input_taken(TakenInput taken);
  // Gives up on the input not taken when nothing was taken for kInputWait
  // and the page's process answers.
  void keep_waiting_for_input();
  void stop_waiting_for_input();
  void deliver_due();
  void deliver(GdkEventPtr event, bool counted);
  // Asks the window-event handler whether the window may close (window_close.cpp).
  void ask_to_close();

  ShellBuilder& builder_;
  const ApplicationContext& context_;
  const std::string policy_;
  const std::string origin_;
  std::string channel_key_;  // drawn when the window is made
  // Bytes beside the bridge's calls and replies, moved by the shell's
  // web-process extension as memory files (main thread only): the web view
  // carries our scheme's responses a few kilobytes per turn of its loop, and
  // the script-message channel copies text several times over.
  PageBytes page_bytes_;
  PreparedResources prepared_;
  std::jthread preparing_;  // after prepared_: stopped and joined before it goes
  // Last, so its workers are joined before the state their tasks may reach goes.
  TaskPool pool_;
  // Bytes kept for a page are dropped with it: a new document, or its process gone.
  void forget_page_bytes() { page_bytes_.clear(); }
  GObjectPtr<JSCValue> reply_value(JSCContext* context, const std::string& text,
                                   BinaryParts binary);
  GtkWidget* window_ = nullptr;         // owned by GTK until destroyed
  WebKitWebView* view_ = nullptr;       // owned by the window
  bool closing_ = false;                // the page is being unloaded before the window goes
  std::optional<PrintJob> print_job_;   // taken by the next print of the page
  bool print_dialog_expected_ = false;  // a prepared job's dialog is about to show
  gulong print_dialog_hook_ = 0;
  TimeoutSource unload_deadline_;
  InputOrder<GdkEventPtr> input_order_;
  const GdkEvent* queued_event_ = nullptr;  // what the window system's queue is delivering
  const GdkEvent* replaying_ = nullptr;     // waiting input being handed to the view
  bool replay_counted_ = false;             // ...counted as handed on (not given up)
  const GdkEvent* counted_key_ = nullptr;   // the key event in flight counted as handed on
  bool delivering_ = false;
  TimeoutSource input_wait_;
  TimeoutSource due_soon_;
  GObjectPtr<GCancellable> settling_;  // the round trip a close waits for
};

}  // namespace vemra::shell
