#include "host/shell/shell_window.h"

// What the page may do to the view: dialogs, navigation, new windows.
namespace vemra::shell {

gboolean ShellApp::answer_script_dialog(WebKitScriptDialog* dialog) {
  const auto type = webkit_script_dialog_get_dialog_type(dialog);
  if (type == WEBKIT_SCRIPT_DIALOG_PROMPT) return FALSE;  // the web view's own prompt
  if (type == WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM) {
    webkit_script_dialog_confirm_set_confirmed(dialog, TRUE);
    return TRUE;
  }
  const auto* granted = capability();
  const bool confirm = type == WEBKIT_SCRIPT_DIALOG_CONFIRM;
  bool chosen_ok = false;
  // While another native dialog is open the message is not shown and a confirm answers Cancel.
  if (granted && granted->message_dialogs) {
    with_dialog([&](DialogService& service) {
      chosen_ok = service.show_message(webkit_script_dialog_get_message(dialog), confirm);
    });
  }
  if (confirm) webkit_script_dialog_confirm_set_confirmed(dialog, chosen_ok);
  return TRUE;
}

gboolean ShellApp::decide_policy(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  auto* action = webkit_navigation_policy_decision_get_navigation_action(
      WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  may_navigate(action) ? webkit_policy_decision_use(decision)
                       : webkit_policy_decision_ignore(decision);
  return TRUE;
}

// Our own pages, and the page's own object addresses, which its print frame
// loads; while the window closes, the blank page that unloads the editor's.
// Inline frame documents (about:srcdoc, about:blank) and every other address
// are refused.
bool ShellApp::may_navigate(WebKitNavigationAction* action) const {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (!uri) return false;
  const std::string_view address(uri);
  return is_own_address(uri) || address.starts_with("blob:" + origin_) ||
         (closing_ && address == kUnloadedPage);
}

}  // namespace vemra::shell
