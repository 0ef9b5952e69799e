#include <algorithm>
#include <array>
#include <string>

#include "host/shell/glib_handles.h"
#include "host/shell/shell_app.h"

namespace vemra::shell {
namespace {

// A mail address may fill in the message's receivers, subject and body, never
// anything else (an attachment, other headers).
constexpr std::array<std::string_view, 5> kMailFields{"to", "cc", "bcc", "subject", "body"};

bool has_only_mail_fields(const char* query) {
  // ";" separates fields for some mail programs, so it counts as a separator here too.
  GHashTablePtr fields(g_uri_parse_params(query, -1, "&;", G_URI_PARAMS_NONE, nullptr));
  if (!fields) return false;
  GHashTableIter each;
  gpointer name = nullptr;
  g_hash_table_iter_init(&each, fields.get());
  while (g_hash_table_iter_next(&each, &name, nullptr)) {
    GCharPtr lower(g_ascii_strdown(static_cast<const char*>(name), -1));
    if (std::find(kMailFields.begin(), kMailFields.end(), std::string_view(lower.get())) ==
        kMailFields.end()) {
      return false;
    }
  }
  return true;
}

bool has_encoded_question_mark(std::string_view text) {
  for (auto at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
    if (at + 2 < text.size() && text[at + 1] == '3' && (text[at + 2] == 'f' || text[at + 2] == 'F'))
      return true;
  }
  return false;
}

}  // namespace

std::string content_security_policy(const std::string& policy_template,
                                    std::span<const std::string_view> script_hashes) {
  const std::string directive = "script-src";
  auto at = policy_template.find(directive);
  if (at == std::string::npos) return policy_template;
  const auto end = std::min(policy_template.find(';', at), policy_template.size());
  std::string hashes;
  for (const auto hash : script_hashes) {
    hashes += ' ';
    hashes += hash;
  }
  std::string policy = policy_template;
  policy.insert(end, hashes);
  return policy;
}

bool is_external_address(const std::string& address) {
  // Raw spaces and control characters could end or split the address where
  // the receiving program reads it; real ones are percent-encoded.
  const bool has_raw_space = std::any_of(address.begin(), address.end(),
                                         [](unsigned char c) { return c <= ' ' || c == 0x7f; });
  if (address.empty() || has_raw_space) return false;
  GUriPtr uri(g_uri_parse(address.c_str(), G_URI_FLAGS_ENCODED, nullptr));
  if (!uri) return false;
  GCharPtr scheme(g_ascii_strdown(g_uri_get_scheme(uri.get()), -1));
  const std::string_view kind(scheme.get());
  const std::string_view path(g_uri_get_path(uri.get()));
  const char* query = g_uri_get_query(uri.get());
  if (kind == "http" || kind == "https") {
    const char* host = g_uri_get_host(uri.get());
    return host && *host;
  }
  if (kind == "tel") return !path.empty() && !query;
  if (kind != "mailto" || (path.empty() && !query)) return false;
  // A fragment or an encoded "?" in the address is read as a query by some
  // mail programs, past the field check.
  if (g_uri_get_fragment(uri.get()) || has_encoded_question_mark(path)) return false;
  return !query || has_only_mail_fields(query);
}

}  // namespace vemra::shell
