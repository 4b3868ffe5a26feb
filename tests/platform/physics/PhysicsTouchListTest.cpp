#include <gtest/gtest.h>

#include <vector>

#include "platform/physics/TouchList.h"

// The list keeps two entries inline and moves to a vector beyond that; what it holds must not
// depend on which storage it is in, nor on what it held before it was cleared.
TEST(PhysicsTouchList, HoldsTheSameInlineAndSpilled) {
    // Only the addresses matter: the list never looks at what they point to.
    Collider* c[4];
    for (int i = 0; i < 4; ++i) c[i] = reinterpret_cast<Collider*>(0x1000 + 0x10 * i);
    auto items = [](const TouchList& list) {
        return std::vector<Collider*>(list.Items().begin(), list.Items().end());
    };

    TouchList list;
    list.Add(c[0]);
    list.Add(c[1]);
    EXPECT_EQ(items(list), (std::vector<Collider*>{c[0], c[1]}));
    list.Add(c[2]);
    list.Add(c[3]);
    EXPECT_EQ(items(list), (std::vector<Collider*>{c[0], c[1], c[2], c[3]}));
    EXPECT_EQ(list.size(), 4u);
    EXPECT_TRUE(list.Contains(c[0]));

    list.Clear();
    EXPECT_EQ(list.size(), 0u);
    EXPECT_FALSE(list.Contains(c[0]));
    list.Add(c[3]);
    EXPECT_EQ(items(list), (std::vector<Collider*>{c[3]}));
    EXPECT_FALSE(list.Contains(c[2]));
}
