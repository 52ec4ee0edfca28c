/*
 * Checks loading of text and object templates by resource name, where a missing text gives an
 * empty result and a missing template gives null and a log entry.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/ObjectCloner.h"
#include "platform/core/Resources.h"
#include "platform/system/LogCapture.h"
#include "tests/platform/core/CoreTestTypes.h"

namespace lancers::test {
namespace {

TEST(CoreResources, TextComesBackExactlyAsStored) {
  TestEngine t;
  auto text = Resources::LoadText("names");
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Ana\nBo\r\nCy\n");  // line ends untouched, the final one too
  EXPECT_FALSE(Resources::LoadText("no/such/text"));
}

TEST(CoreResources, NumberedTemplatesLoadByPathAndAMissingOneIsALoggedNull) {
  TestEngine t;
  const int n = 3;
  auto cart = Resources::LoadTemplate("Prefabs/Enemies/EnemyCart_" + std::to_string(n));
  ASSERT_TRUE(cart);
  EXPECT_EQ(cart, Resources::LoadTemplate("Prefabs/Enemies/EnemyCart_3"));  // loaded once
  GameObject* enemy = Instantiate(*cart, {17, 0, 0.1f}, Quaternion(1, 0, 0, 0));
  ASSERT_TRUE(enemy);
  EXPECT_EQ(enemy->transform().position(), Vector3(17, 0, 0.1f));
  // Instantiate places the root and the child follows: Seat ends up one unit above it in y.
  EXPECT_EQ(enemy->transform().Find("Seat")->position(), Vector3(17, 1, 0.1f));

  // Starting the capture here leaves the earlier, successful loads out of what is searched.
  LogCapture log;
  EXPECT_EQ(Resources::LoadTemplate("Prefabs/Enemies/EnemyCart_999"), nullptr);
  EXPECT_TRUE(log.Contains("Resources/Prefabs/Enemies/EnemyCart_999.json"));
}

}  // namespace
}  // namespace lancers::test
