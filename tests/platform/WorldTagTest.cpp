/*
 * Checks that looking objects up by tag gives the active ones in the order they were made, through
 * tag changes, hiding and destruction. The parameterised test applies one change to four objects
 * in a fresh world and compares both tag searches with a plain scan. The other two tests cover
 * objects that leave: the searches drop a destroyed object only once the world has stepped, so
 * these tests step after destroying and do not touch a removed object afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/World.h"

namespace {

constexpr double frame = 1.0 / 60.0;

// Four objects made in this order: a, b (a child of a), c, d; a and c carry "Board" to begin with.
struct TaggedObjects {
    // The members are initialised in the order they are declared, not in the order of this list,
    // so moving a declaration below changes the making order. Besides, b needs a to exist already
    // as its parent.
    explicit TaggedObjects(World& world)
        : a(world.CreateObject("a")),
          b(world.CreateObject("b", &a.transform())),
          c(world.CreateObject("c")),
          d(world.CreateObject("d")) {
        a.tag = "Board";
        c.tag = "Board";
    }
    GameObject& a;
    GameObject& b;
    GameObject& c;
    GameObject& d;
};

struct TagChange {
    const char* name;
    std::function<void(World&, TaggedObjects&)> change;
};

void PrintTo(const TagChange& change, std::ostream* out) { *out << change.name; }

// What a search over every object in making order answers: the tag searches must agree.
std::vector<GameObject*> ScanFor(const TaggedObjects& o, std::string_view tag) {
    std::vector<GameObject*> found;
    // The list is written in making order. Asking activeInHierarchy rather than the object's own
    // flag also drops b while its parent a is hidden.
    for (GameObject* object : {&o.a, &o.b, &o.c, &o.d})
        if (object->activeInHierarchy() && object->tag == tag) found.push_back(object);
    return found;
}

class WorldTagChanges : public testing::TestWithParam<TagChange> {};

TEST_P(WorldTagChanges, FindTheSameObjectsAsAScanInMakingOrder) {
    World world;
    TaggedObjects objects(world);
    GetParam().change(world, objects);
    // AsMade gives a and c for Board and nothing for Other, so the empty list and the null pointer
    // are checked as well.
    for (const char* tag : {"Board", "Other", "Untagged"}) {
        SCOPED_TRACE(tag);
        const std::vector<GameObject*> expected = ScanFor(objects, tag);
        EXPECT_EQ(world.FindGameObjectsWithTag(tag), expected);
        EXPECT_EQ(world.FindWithTag(tag), expected.empty() ? nullptr : expected.front());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldTagChanges,
    testing::Values(
        TagChange{"AsMade", [](World&, TaggedObjects&) {}},
        TagChange{"FirstHidden", [](World&, TaggedObjects& o) { o.a.SetActive(false); }},
        TagChange{"FirstHiddenThenShown",
                  [](World&, TaggedObjects& o) {
                      o.a.SetActive(false);
                      o.a.SetActive(true);
                  }},
        TagChange{"ChildTaggedUnderHiddenParent",
                  [](World&, TaggedObjects& o) {
                      o.b.tag = "Other";
                      o.a.SetActive(false);
                  }},
        TagChange{"LaterTaggedEarlierMade",
                  [](World&, TaggedObjects& o) {
                      // d gets the tag first, yet the answer must be b, then d.
                      o.d.tag = "Other";
                      o.b.tag = "Other";
                  }},
        TagChange{"RetaggedAway", [](World&, TaggedObjects& o) { o.a.tag = "Other"; }},
        TagChange{"RetaggedAwayAndBack",
                  [](World&, TaggedObjects& o) {
                      // Afterwards a must stand ahead of c again, and only once.
                      o.a.tag = "Other";
                      o.a.tag = "Board";
                  }},
        TagChange{"Untagged", [](World&, TaggedObjects& o) { o.c.tag = "Untagged"; }},
        TagChange{"AllRetagged",
                  [](World&, TaggedObjects& o) {
                      for (GameObject* object : {&o.a, &o.b, &o.c, &o.d}) object->tag = "Other";
                  }}),
    [](const testing::TestParamInfo<TagChange>& info) { return std::string(info.param.name); });

// A destroyed object answers until the end of its frame, then the next one made does.
TEST(WorldTag, ADestroyedObjectAnswersUntilItIsGone) {
    World world;
    TaggedObjects objects(world);
    world.Destroy(objects.a);
    EXPECT_EQ(world.FindWithTag("Board"), &objects.a);
    world.Step(frame);
    EXPECT_EQ(world.FindWithTag("Board"), &objects.c);
    world.Destroy(objects.c);
    world.Step(frame);
    EXPECT_EQ(world.FindWithTag("Board"), nullptr);
    EXPECT_TRUE(world.FindGameObjectsWithTag("Board").empty());
}

// A world that makes and drops many tagged objects, tidying its lists on the way, still answers
// with the first one made.
TEST(WorldTag, ManyMadeAndDestroyedKeepTheMakingOrder) {
    World world;
    std::vector<GameObject*> alive;
    for (int round = 0; round < 40; ++round) {
        for (int i = 0; i < 20; ++i) {
            GameObject& object = world.CreateObject("o");
            object.tag = i % 2 ? "Board" : "Other";
            alive.push_back(&object);
        }
        // Each round adds 20 objects and drops the 15 oldest, so 5 more survive every time, 200
        // after 40 rounds. From the second round on, the dropped ones include survivors of earlier
        // rounds.
        for (std::size_t i = 0; i < 15; ++i) world.Destroy(alive[i]);
        // The pointers are forgotten before the step that removes their objects, because the loop
        // below reads the tag of each one left.
        alive.erase(alive.begin(), alive.begin() + 15);
        world.Step(frame);
        std::vector<GameObject*> boards;
        for (GameObject* object : alive)
            if (object->tag == "Board") boards.push_back(object);
        ASSERT_EQ(world.FindGameObjectsWithTag("Board"), boards);
    }
}

}  // namespace
