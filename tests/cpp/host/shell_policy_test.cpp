/*
 * Checks two rules of the shell that work on text alone: the content security policy put together
 * from the configuration and the script hashes, and the choice of addresses that may be opened
 * outside the program.
 */
#include <gtest/gtest.h>

#include "host/app_config.h"
#include "host/shell/shell_app.h"

namespace vemra::shell {
namespace {

TEST(ShellPolicy, ScriptHashesJoinScriptSrcAndDirectivesKeepTheirOrder) {
  const std::string_view hashes[] = {"'sha256-AAA='", "'sha256-BBB='"};
  const auto policy = content_security_policy(make_shell_config().content_security_policy, hashes);
  // The whole text is compared, so a moved or changed directive fails too. The hashes follow
  // 'self' in script-src in the order given; the other directives do not get them.
  EXPECT_EQ(policy,
            "default-src 'self'; connect-src 'self'; img-src 'self' data: "
            "blob:; font-src 'self' data:; media-src 'self' blob: data:; style-src 'self' "
            "'unsafe-inline'; script-src 'self' 'sha256-AAA=' 'sha256-BBB='; object-src 'none'; "
            "frame-src blob:; base-uri 'none'; form-action 'none'");
}

// The four schemes are http, https, mailto and tel, matched in any case. Names of mail fields
// ignore case as well, so BCC passes.
TEST(ShellPolicy, OnlyWellFormedAddressesOfTheFourSchemesOpenOutside) {
  struct Case {
    const char* address;
    bool opens;
  };
  // Encoding decides several cases. A line break written as %0D%0A is accepted in a mail body,
  // while a raw one is refused. %61ttach is refused because it decodes to attach, and %3F because
  // it is an encoded question mark that would hide the start of the fields. %zz is no valid
  // escape, and \x7f is a control character.
  for (const auto& c : {
           Case{"https://example.org/a", true},
           Case{"HTTP://example.org", true},
           Case{"https://example.org/search?q=a%20b#top", true},
           Case{"mailto:teacher@example.org", true},
           Case{"mailto:a@example.org?subject=Marks&body=Line%0D%0ALine&cc=b@example.org", true},
           Case{"mailto:?to=a@example.org&BCC=b@example.org", true},
           Case{"tel:+38512345", true},
           // Other schemes.
           Case{"file:///etc/passwd", false},
           Case{"javascript:alert(1)", false},
           Case{"vemra://app/editor/index-kovena.html", false},
           Case{"", false},
           // Web addresses need a host.
           Case{"https:", false},
           Case{"https:relative", false},
           Case{"https:///path", false},
           // Mail addresses may only fill in receivers, subject and body.
           Case{"mailto:", false},
           Case{"mailto:a@example.org?attach=/home/user/.ssh/id_ed25519", false},
           Case{"mailto:a@example.org?Attachment=/etc/passwd", false},
           Case{"mailto:a@example.org?%61ttach=/etc/passwd", false},
           Case{"mailto:a@example.org?subject=x;attach=/etc/passwd", false},
           Case{"mailto:a@example.org?subject=x&in-reply-to=y", false},
           Case{"mailto:a@example.org?attach", false},
           Case{"mailto:a@example.org#?attach=/etc/passwd", false},
           Case{"mailto:a@example.org#x", false},
           Case{"mailto:a@example.org%3Fattach=/etc/passwd", false},
           Case{"mailto:a@example.org%3fattach=/etc/passwd", false},
           Case{"mailto:a@example.org?subject=%zz", false},
           // No raw spaces or control characters anywhere.
           Case{"https://example.org/a b", false},
           Case{"mailto:a@example.org?subject=x\nattach=y", false},
           Case{"https://example.org/\x7f", false},
           Case{"tel:+385 12345", false},
           Case{"tel:", false},
       }) {
    EXPECT_EQ(is_external_address(c.address), c.opens) << c.address;
  }
}

}  // namespace
}  // namespace vemra::shell
