/*
 * Loads small JSON scenes through the test engine to show that a component's list of sprite names
 * becomes sprite assets, and that one of them can be given to a renderer at run time. A clone must
 * share those assets yet refer to its own renderer. The second test checks that one bad list entry
 * makes the load report an error with its position. The engine registers the component type in its
 * constructor, ahead of the loads that name it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/core/ObjectCloner.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/platform/render/RenderTestEngine.h"

namespace lancers::test {
namespace {

// A game-side holder of alternative looks, as a bubble that shows one of several faces.
class SpriteChoice : public Behaviour {
 public:
  std::vector<std::shared_ptr<Sprite>> sprites;
  Ref<SpriteRenderer> target;
  template <class T>
  static void Describe(TypeBuilder<T>& t) {
    t.Field("sprites", &SpriteChoice::sprites).Field("target", &SpriteChoice::target);
  }
};

struct SpriteSwapEngine : RenderTestEngine {
  SpriteSwapEngine() { engine.registry().Register<SpriteChoice>("SpriteChoice"); }
};

TEST(RenderSprite, AListOfSpritesLoadsAndSwapsAtRunTime) {
  SpriteSwapEngine t;
  ASSERT_EQ(t.Load(R"([{"name": "Bubble", "components": [
      {"type": "SpriteRenderer", "sprite": "builtin:Square", "color": [1, 1, 1, 0.5]},
      {"type": "SpriteChoice", "sprites": ["builtin:Circle", "builtin:Triangle"],
       "target": "Bubble"}]}])"),
            "");
  SpriteChoice& choice = t.Get<SpriteChoice>("Bubble");
  // Stops the test here if the list is short, since index 1 is read below.
  ASSERT_EQ(choice.sprites.size(), 2u);
  ASSERT_TRUE(choice.target);
  choice.target->sprite = choice.sprites[1];
  EXPECT_EQ(t.Get<SpriteRenderer>("Bubble").sprite, choice.sprites[1]);
  EXPECT_EQ(t.Get<SpriteRenderer>("Bubble").color.a, 0.5f);  // the tint stays

  // A copy shares the sprite assets and points at its own renderer.
  GameObject* copy = Instantiate(t.Object("Bubble"));
  SpriteChoice* copied = copy->GetComponent<SpriteChoice>();
  // Comparing shared pointers compares addresses, so this holds only if both lists refer to the
  // same assets.
  EXPECT_EQ(copied->sprites, choice.sprites);
  EXPECT_EQ(copied->target.get(), copy->GetComponent<SpriteRenderer>());
}

TEST(RenderSprite, ABrokenEntryInASpriteListNamesItsIndex) {
  SpriteSwapEngine t;
  const std::string error = t.Load(R"([{"name": "Bubble", "components": [
      {"type": "SpriteChoice", "sprites": ["builtin:Circle", "sprites/gone.png"]}]}])");
  EXPECT_NE(error.find("test.json"), std::string::npos) << error;
  // Indices count from zero: the first object, its first component, and the second sprite in the
  // list.
  EXPECT_NE(error.find("/objects/0/components/0/sprites/1"), std::string::npos) << error;
}

}  // namespace
}  // namespace lancers::test
