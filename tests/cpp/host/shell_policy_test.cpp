#include <gtest/gtest.h>

#include "host/app_config.h"
#include "host/shell/shell_app.h"

namespace vemra::shell {
namespace {

TEST(ShellPolicy, ScriptHashesJoinScriptSrcAndDirectivesKeepTheirOrder) {
  const std::string_view hashes[] = {"'sha256-AAA='", "'sha256-BBB='"};
  const auto policy = content_security_policy(make_shell_config().content_security_policy, hashes);
  EXPECT_EQ(policy,
            "default-src 'self'; connect-src ipc: http://ipc.localhost; img-src 'self' data: "
            "blob:; font-src 'self' data:; media-src 'self' blob: data:; style-src 'self' "
            "'unsafe-inline'; script-src 'self' 'sha256-AAA=' 'sha256-BBB='; object-src 'none'; "
            "frame-src 'self' blob:; base-uri 'none'; form-action 'none'");
}

TEST(ShellPolicy, OnlyTheFourSchemesOpenOutside) {
  struct Case {
    const char* address;
    bool opens;
  };
  for (const auto& c : {Case{"https://example.org/a", true}, Case{"HTTP://example.org", true},
                        Case{"mailto:teacher@example.org", true}, Case{"tel:+38512345", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"vemra://app/editor/index-kovena.html", false}, Case{"https:", false},
                        Case{"https:relative", false}, Case{"mailto:", false}, Case{"", false}}) {
    EXPECT_EQ(is_external_address(c.address), c.opens) << c.address;
  }
}

}  // namespace
}  // namespace vemra::shell
