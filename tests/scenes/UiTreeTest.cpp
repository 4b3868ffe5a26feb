/*
 * Builds a small interface tree from one nested description and checks the resulting objects from
 * the root down. The hidden root asks for no component, the first child for a picture and the
 * second for a label and a press binding, so each also shows what must be absent on the others.
 * The last step presses the button to prove that the binding reaches a live component.
 */
#include "scenes/UiTree.h"

#include <gtest/gtest.h>

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Target of the button's binding; it counts calls, so a press delivered twice would be noticed as
// well as one that is lost.
class Pressed : public Component {
public:
    int presses = 0;
    void Press() { ++presses; }
};

// Each node gets what it asks for and nothing more, its children in list order.
TEST(UiTree, BuildsEachNodeWithTheComponentsItAsksFor) {
    World world;
    GameObject& root = UiTree::Build(world, {.name = "Panel",
                                             .anchor = UiAnchors::stretch,
                                             .shown = false,
                                             .children = {{.name = "Backdrop",
                                                           .anchor = UiAnchors::topEdge,
                                                           .position = {1.f, 2.f},
                                                           .size = {0.f, 40.f},
                                                           .sprite = "",
                                                           .color = {0.f, 0.f, 0.f, 0.5f},
                                                           .catchesPointer = true,
                                                           .fill = 0.25f},
                                                          {.name = "Button",
                                                           .size = {30.f, 20.f},
                                                           .text = "GO",
                                                           .fontSize = 48.f,
                                                           .binding = OPERATION(Pressed::Press)}}});

    EXPECT_FALSE(root.activeSelf());
    EXPECT_EQ(root.GetComponent<Image>(), nullptr);
    EXPECT_EQ(root.GetComponent<Text>(), nullptr);
    EXPECT_EQ(root.GetComponent<Button>(), nullptr);
    // Fatal on a mismatch, because the lines below take children out of the tree without checking
    // that they exist.
    ASSERT_EQ(root.transform().childCount(), 2);

    GameObject& backdrop = root.transform().GetChild(0)->gameObject();
    EXPECT_EQ(backdrop.name, "Backdrop");
    const auto& rect = *backdrop.GetComponent<RectTransform>();
    // The top edge anchor spans the parent's full width at its top, so a width of 0 in the size
    // means no difference from the parent: under a parent 300 wide, 300 * (1 - 0) + 0 = 300. The
    // 40 is the plain height.
    EXPECT_EQ(rect.anchorMin, glm::vec2(0.f, 1.f));
    EXPECT_EQ(rect.anchorMax, glm::vec2(1.f, 1.f));
    EXPECT_EQ(rect.pivot, glm::vec2(0.5f, 1.f));
    EXPECT_EQ(rect.anchoredPosition, glm::vec2(1.f, 2.f));
    EXPECT_EQ(rect.sizeDelta, glm::vec2(0.f, 40.f));
    const auto* image = backdrop.GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, "");
    EXPECT_EQ(image->color, Color(0.f, 0.f, 0.f, 0.5f));
    EXPECT_TRUE(image->raycastTarget);
    EXPECT_EQ(image->fillAmount, 0.25f);
    EXPECT_EQ(backdrop.GetComponent<Text>(), nullptr);

    GameObject& button = UiTree::At(root, "Button");
    // Hiding the panel leaves the child's own flag set; this flag tells nothing about hidden
    // parents.
    EXPECT_TRUE(button.activeSelf());
    EXPECT_EQ(button.GetComponent<Image>(), nullptr);
    const auto* label = button.GetComponent<Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "GO");
    EXPECT_EQ(label->fontSize, 48.f);
    // The description does not ask for bold; the builder gives it to the label by itself.
    EXPECT_TRUE(label->bold);
    auto* pressable = button.GetComponent<Button>();
    ASSERT_NE(pressable, nullptr);
    // The bound name is the method alone, without the class that the binding was written with.
    EXPECT_EQ(pressable->boundOperation, "Press");
    // Added to the parent only after the tree was built, so the binding cannot have fixed its
    // target during the build: the press has to find this component, one level above the button
    // and on a hidden panel.
    Pressed& owner = root.AddComponent<Pressed>();
    pressable->onClick();
    EXPECT_EQ(owner.presses, 1);
}

}  // namespace
