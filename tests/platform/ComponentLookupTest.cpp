#include <gtest/gtest.h>

#include "platform/World.h"

namespace {

// A class tree with a second base, so a cast moves the pointer: the lookups must give the same
// component, at the same address, however often and in whatever order they are asked.
class Shape : public Component {};
class Round : public Shape {};
struct Extra {
    virtual ~Extra() = default;
    int padding = 7;
};
class Marked : public Extra, public Round {};
class Plain : public Component {};

template <class T>
T* Expected(Component* component) {
    return dynamic_cast<T*>(component);
}

TEST(ComponentLookup, BaseClassLookupsAgreeWithACastAskedAgainAndAgain) {
    World world;
    GameObject& object = world.CreateObject("o");
    Component* parts[] = {&object.AddComponent<Plain>(), &object.AddComponent<Marked>(),
                          &object.AddComponent<Round>(), &object.AddComponent<Shape>()};
    for (int round = 0; round < 3; ++round) {
        for (Component* part : parts) {
            EXPECT_EQ(ComponentAs<Shape>(part), Expected<Shape>(part));
            EXPECT_EQ(ComponentAs<Round>(part), Expected<Round>(part));
            EXPECT_EQ(ComponentAs<Plain>(part), Expected<Plain>(part));
        }
        EXPECT_EQ(object.GetComponent<Round>(), Expected<Round>(parts[1]));
        EXPECT_EQ(object.GetComponent<Shape>(), Expected<Shape>(parts[1]));
        EXPECT_EQ(object.GetComponentsInChildren<Round>().size(), 2u);
    }
}

}  // namespace
