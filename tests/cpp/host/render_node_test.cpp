/*
 * Builds a device folder step by step in a temporary folder and asks has_render_node after each
 * step, so each answer rests on the entries made so far; an empty plain file named renderD128 is
 * enough to count.
 */
#include "host/shell/render_node.h"

#include <gtest/gtest.h>

#include <fstream>

#include "fake_shell_context.h"

namespace vemra::shell {
namespace {

namespace fs = std::filesystem;

TEST(RenderNode, OnlyARenderNodeCounts) {
  testing::TemporaryFolder folder;
  const auto dri = folder.path() / "dri";
  EXPECT_FALSE(has_render_node(dri)) << "no device folder at all";
  fs::create_directory(dri);
  EXPECT_FALSE(has_render_node(dri)) << "an empty device folder";
  std::ofstream(dri / "card0") << "";
  fs::create_directory(dri / "by-path");
  EXPECT_FALSE(has_render_node(dri)) << "a display card alone is not a render node";
  std::ofstream(dri / "renderD128") << "";
  EXPECT_TRUE(has_render_node(dri));
  EXPECT_FALSE(has_render_node(dri / "card0")) << "a file is not a device folder";
}

}  // namespace
}  // namespace vemra::shell
