/*
 * Steps a World by hand, one fixed frame at a time, and checks what shows from outside: the order
 * of lifecycle hooks, when destroys and scene loads take effect, which objects lookups find, and
 * how transforms combine down a hierarchy. Lifecycle tests attach a Recorder that writes to a log
 * owned by the test, then compare the whole log, so an extra, missing or misplaced hook fails.
 * Objects are made through the world and held by reference, or by Handle where the test asks
 * whether one is gone. Much of the behaviour is deferred to the next Step, so the place of each
 * Step call is part of what is tested.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/World.h"

namespace {

constexpr double frame = 1.0 / 60.0;

// Writes every lifecycle hook it receives into a shared log.
class Recorder : public Component {
public:
    explicit Recorder(std::vector<std::string>& log, std::string name = "r")
        : log(log), name(std::move(name)) {}
    void Awake() override { log.push_back(name + ".Awake"); }
    void OnEnable() override { log.push_back(name + ".OnEnable"); }
    void Start() override { log.push_back(name + ".Start"); }
    void Update() override { log.push_back(name + ".Update"); }
    void OnDisable() override { log.push_back(name + ".OnDisable"); }
    void OnDestroy() override { log.push_back(name + ".OnDestroy"); }

private:
    // Held by reference so that several recorders interleave in one log, which is how order across
    // objects is checked. Locals are destroyed in reverse order, so a test has to declare its log
    // before its world.
    std::vector<std::string>& log;
    std::string name;
};

// Notes whether the sibling it looks up in Awake had been wired before Awake ran.
class WiredLookup : public Component {
public:
    int* wiredValue = nullptr;
    // Stays -1 both when Awake has not run and when it ran with no pointer set, so only a wired
    // Awake can leave another value here.
    int seenInAwake = -1;
    void Awake() override { seenInAwake = wiredValue ? *wiredValue : -1; }
};

// Runs a hook in its Start: shows, makes or destroys other objects there.
class StartHook : public Component {
public:
    explicit StartHook(std::function<void()> hook) : hook(std::move(hook)) {}
    // Runs inside the world's start pass, so whatever the hook shows, makes or destroys changes
    // the set of components while that pass is under way.
    void Start() override { hook(); }

private:
    std::function<void()> hook;
};

using Log = std::vector<std::string>;

}  // namespace

TEST(WorldLifecycle, HooksRunInOrderAcrossFrames) {
    Log log;  // outlives the world, whose teardown still logs
    World world;
    world.CreateObject("a").AddComponent<Recorder>(log);
    // Both hooks run inside AddComponent because the object is active; Start waits for the first
    // Step.
    EXPECT_EQ(log, (Log{"r.Awake", "r.OnEnable"}));
    world.Step(frame);
    world.Step(frame);
    EXPECT_EQ(log, (Log{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
}

TEST(WorldLifecycle, HidingAndShowingCallsDisableAndEnableOnly) {
    Log log;  // outlives the world, whose teardown still logs
    World world;
    GameObject& parent = world.CreateObject("parent");
    world.CreateObject("child", &parent.transform()).AddComponent<Recorder>(log);
    // Drops the Awake and OnEnable logged at creation, leaving only what hiding and showing cause.
    log.clear();
    parent.SetActive(false);
    // The child was hidden before its first frame, so this Step must log neither Start nor Update.
    // The Start still owed would come with a later Step, which this test does not take.
    world.Step(frame);
    parent.SetActive(true);
    EXPECT_EQ(log, (Log{"r.OnDisable", "r.OnEnable"}));
}

TEST(WorldLifecycle, ObjectCreatedInactiveWakesWhenFirstShown) {
    Log log;  // outlives the world, whose teardown still logs
    World world;
    GameObject& hidden = world.CreateObject("hidden");
    // Has to come before AddComponent, which would otherwise call Awake and OnEnable at once.
    hidden.SetActive(false);
    hidden.AddComponent<Recorder>(log);
    world.Step(frame);
    EXPECT_TRUE(log.empty());
    hidden.SetActive(true);
    world.Step(frame);
    EXPECT_EQ(log, (Log{"r.Awake", "r.OnEnable", "r.Start", "r.Update"}));
}

// Start order is the making order, whenever each was shown: a component shown by a Start hook
// starts in the same pass if it was made after the one starting, in the next frame if it was made
// before it (that pass went by it already), and one made by the hook starts in the next frame.
TEST(WorldLifecycle, StartsFollowTheMakingOrderWhenTheyAreShownByAStart) {
    Log log;  // outlives the world, whose teardown still logs
    World world;
    GameObject& early = world.CreateObject("early");
    early.SetActive(false);
    early.AddComponent<Recorder>(log, "early");
    // The hook is written before this object exists, so it captures the pointer by reference; the
    // pointer is set further down, before the Step that runs the hook.
    GameObject* late = nullptr;
    world.CreateObject("starter").AddComponent<StartHook>([&] {
        log.push_back("starter.Start");
        late->SetActive(true);
        early.SetActive(true);
        world.CreateObject("made").AddComponent<Recorder>(log, "made");
    });
    late = &world.CreateObject("late");
    late->SetActive(false);
    late->AddComponent<Recorder>(log, "late");
    world.Step(frame);
    // The making order is early, starter, late, made. The hook runs at starter's place, so of the
    // three it wakes only late is still ahead in the pass. Awake and OnEnable come at once for all
    // three, but early and made get no Update this frame, because a component is not updated
    // before it has started.
    EXPECT_EQ(log, (Log{"starter.Start", "late.Awake", "late.OnEnable", "early.Awake",
                        "early.OnEnable", "made.Awake", "made.OnEnable", "late.Start",
                        "late.Update"}));
    log.clear();
    world.Step(frame);
    // Both outstanding starts come before any Update, and the updates then follow the making order
    // too, with late in the middle although it started a frame sooner.
    EXPECT_EQ(log, (Log{"early.Start", "made.Start", "early.Update", "late.Update", "made.Update"}));
}

// A component hidden or destroyed between being shown and its first frame never starts then;
// shown again, it starts in its place in the making order.
TEST(WorldLifecycle, OnlyComponentsStillShownAtTheStartPassStart) {
    Log log;  // outlives the world, whose teardown still logs
    World world;
    GameObject& hiddenAgain = world.CreateObject("hiddenAgain");
    hiddenAgain.AddComponent<Recorder>(log, "hiddenAgain");
    world.CreateObject("destroyed").AddComponent<Recorder>(log, "destroyed");
    // The object stays in the world until the end of the next Step, which is why its OnDisable and
    // OnDestroy are logged after fresh.Update below, with no Start before them.
    world.Destroy(world.Find("destroyed"));
    hiddenAgain.SetActive(false);
    world.CreateObject("fresh").AddComponent<Recorder>(log, "fresh");
    log.clear();
    world.Step(frame);
    EXPECT_EQ(log, (Log{"fresh.Start", "fresh.Update", "destroyed.OnDisable", "destroyed.OnDestroy"}));
    log.clear();
    world.CreateObject("newer").AddComponent<Recorder>(log, "newer");
    // Shown after newer was made, yet it must start first, since its place was fixed when it was
    // made. It woke at creation, so showing it again logs OnEnable without a second Awake.
    hiddenAgain.SetActive(true);
    world.Step(frame);
    EXPECT_EQ(log, (Log{"newer.Awake", "newer.OnEnable", "hiddenAgain.OnEnable",
                        "hiddenAgain.Start", "newer.Start", "hiddenAgain.Update", "fresh.Update",
                        "newer.Update"}));
}

TEST(WorldLifecycle, PrefabWiresFieldsBeforeAwake) {
    World world;
    int wired = 42;
    Prefab prefab([&](World& w) -> GameObject& {
        GameObject& root = w.CreateObject("root");
        // The pointer is assigned only after AddComponent has returned. On an active object
        // outside a prefab Awake would already have run by then and seen null, so Instantiate has
        // to hold Awake back while the build function is wiring.
        w.CreateObject("child", &root.transform()).AddComponent<WiredLookup>().wiredValue = &wired;
        return root;
    });
    // glm's quaternion constructor takes w first, so (1, 0, 0, 0) means no rotation.
    GameObject& copy = world.Instantiate(prefab, glm::vec3(1, 2, 3), glm::quat(1, 0, 0, 0));
    auto* lookup = copy.GetComponentInChildren<WiredLookup>();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->seenInAwake, 42);
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 3));
}

TEST(WorldDestroy, ObjectStaysChildUntilFrameEndThenHandlesReadEmpty) {
    Log log;  // outlives the world, whose teardown still logs
    World world;
    GameObject& parent = world.CreateObject("parent");
    GameObject& child = world.CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(log);
    // The reference to the child must not be used once the object is gone; the handle can still be
    // asked, and reads false.
    Handle<GameObject> handle = child.handle();
    // Lets Start and a first Update happen before the log is cleared. The component is then
    // running normally when destroyed, so the missing Update in the final log is due to the
    // destroy and not to a component that never started.
    world.Step(frame);
    log.clear();

    world.Destroy(child);
    EXPECT_EQ(parent.transform().childCount(), 1);
    EXPECT_TRUE(handle);
    world.Step(frame);  // the destroy is processed at the end of this frame, with no more Update
    EXPECT_FALSE(handle);
    EXPECT_EQ(parent.transform().childCount(), 0);
    EXPECT_EQ(log, (Log{"r.OnDisable", "r.OnDestroy"}));
}

TEST(WorldDestroy, DestroyingParentRemovesChildren) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    Handle<GameObject> child = world.CreateObject("child", &parent.transform()).handle();
    // Only the parent is named; the child must go with it, as the empty handle and the object
    // count of 0 confirm.
    world.Destroy(parent);
    world.Step(frame);
    EXPECT_FALSE(child);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST(WorldFind, TagsAndPathsSeeActiveObjectsOnly) {
    World world;
    GameObject& canvas = world.CreateObject("Canvas");
    GameObject& panel = world.CreateObject("Panel", &canvas.transform());
    panel.tag = "GameController";
    EXPECT_EQ(world.FindWithTag("GameController"), &panel);
    EXPECT_EQ(world.Find("Canvas/Panel"), &panel);
    // Hides the panel alone, leaving its canvas active, so a lookup has to check the object it
    // found and not just the first name of the path.
    panel.SetActive(false);
    EXPECT_EQ(world.FindWithTag("GameController"), nullptr);
    EXPECT_EQ(world.Find("Canvas/Panel"), nullptr);
    EXPECT_EQ(canvas.transform().Find("Panel"), &panel.transform());  // the tree still holds it
}

// The world values are kept from read to read; whatever moves the object or anything above it,
// by whatever means, the next read gives what the hierarchy gives afresh, step by step.
struct WorldMove {
    // Becomes part of the generated test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // The leaf is not passed in, so a move can reach it only through something above it.
    std::function<void(Transform& top, Transform& middle, Transform& other)> move;
};

// gtest finds this through argument-dependent lookup when it prints a parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const WorldMove& move, std::ostream* out) { *out << move.name; }

class WorldTransformMoves : public testing::TestWithParam<WorldMove> {};

TEST_P(WorldTransformMoves, ReachTheWorldValuesOfEveryObjectBelow) {
    World world;
    Transform& top = world.CreateObject("top").transform();
    Transform& other = world.CreateObject("other").transform();
    Transform& middle = world.CreateObject("middle", &top).transform();
    Transform& leaf = world.CreateObject("leaf", &middle).transform();
    top.localPosition = {1, 2, 3};
    top.SetLocalEulerAngles({0, 30, 0});
    top.localScale = {2, 1, 1};
    middle.localPosition = {0, 1, 0};
    middle.SetLocalEulerAngles({10, 0, 0});
    other.localPosition = {-5, 0, 0};
    // The x offset is needed. At x = 0 the leaf would sit at (0, 1, 0) under top, on the y axis,
    // where turning top about y or scaling its x moves nothing, and the check that the leaf moved
    // would fail.
    leaf.localPosition = {0.5f, 0, 0};
    // This read comes before the move so that world values are already kept. Without it the later
    // reads would compute them for the first time and could not reveal a stale one.
    const glm::vec3 before = leaf.position();
    EXPECT_EQ(leaf.rotation(), top.localRotation * middle.localRotation);  // read, and kept

    GetParam().move(top, middle, other);
    const Transform& parent = *leaf.parent();
    EXPECT_NE(leaf.position(), before);
    // Compared exactly, with no tolerance: the kept values must come from the same arithmetic as
    // one step down from the parent, not merely land close to it.
    EXPECT_EQ(leaf.position(), parent.TransformPoint(leaf.localPosition));
    EXPECT_EQ(leaf.rotation(), parent.rotation() * leaf.localRotation);
    EXPECT_EQ(leaf.lossyScale(), parent.lossyScale() * leaf.localScale);
    // In MiddleMadeARoot there is no parent left, and a root's world position is its local one.
    EXPECT_EQ(middle.position(), middle.parent() ? middle.parent()->TransformPoint(
                                                       middle.localPosition)
                                                 : middle.localPosition);
}

// The cases differ in how the change is made: a whole field assigned, one component of a field
// written, a setter called, or the parent changed. A field can be written without calling any
// Transform method, so kept values that were refreshed only by setters would fail here.
INSTANTIATE_TEST_SUITE_P(
    ByAnyWriter, WorldTransformMoves,
    testing::Values(
        WorldMove{"TopPositionField", [](Transform& top, Transform&,
                                         Transform&) { top.localPosition = {4, 4, 4}; }},
        WorldMove{"TopOneAxis", [](Transform& top, Transform&,
                                   Transform&) { top.localPosition.y += 1.f; }},
        WorldMove{"TopTurned", [](Transform& top, Transform&,
                                  Transform&) { top.SetLocalEulerAngles({0, 75, 0}); }},
        WorldMove{"TopScaled", [](Transform& top, Transform&,
                                  Transform&) { top.localScale.x = 3.f; }},
        WorldMove{"MiddleSetPosition", [](Transform&, Transform& middle,
                                          Transform&) { middle.SetPosition({9, 9, 9}); }},
        WorldMove{"MiddleReparented", [](Transform&, Transform& middle,
                                         Transform& other) { middle.SetParent(&other, false); }},
        WorldMove{"MiddleMadeARoot", [](Transform&, Transform& middle,
                                        Transform&) { middle.SetParent(nullptr, false); }},
        WorldMove{"TopUnderAnotherThatMoves",
                  [](Transform& top, Transform&, Transform& other) {
                      top.SetParent(&other, false);
                      // Moves the new root, three levels above the leaf, after the reparenting, so
                      // both changes have to arrive.
                      other.localPosition.x = 7.f;
                  }}),
    [](const testing::TestParamInfo<WorldMove>& info) { return std::string(info.param.name); });

TEST(WorldTransform, KeepWorldPositionOrLocalValuesWhenReparenting) {
    World world;
    GameObject& parent = world.CreateObject("parent");
    parent.transform().localPosition = {10, 0, 0};
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& kept = world.CreateObject("kept");
    kept.transform().localPosition = {1, 0, 0};
    // Passing true keeps the world position, so the local one is recomputed: seen from the parent
    // at (10, 0, 0), turned 90° about y, the world point (1, 0, 0) is local (0, 0, −9).
    kept.transform().SetParent(&parent.transform(), true);
    EXPECT_NEAR(glm::distance(kept.transform().position(), glm::vec3(1, 0, 0)), 0.f, 1e-5f);

    GameObject& moved = world.CreateObject("moved");
    moved.transform().localPosition = {1, 0, 0};
    // Passing false keeps the local (1, 0, 0), so the object jumps in the world.
    moved.transform().SetParent(&parent.transform(), false);
    // Turned 90° about y, local +x points along world −z.
    EXPECT_NEAR(glm::distance(moved.transform().position(), glm::vec3(10, 0, -1)), 0.f, 1e-5f);
}

TEST(WorldTransform, EulerAnglesRoundTrip) {
    World world;
    Transform& t = world.CreateObject("t").transform();
    // The angles must come back between 0 and 360: 200 may not return as −160, nor 350 as −10,
    // though each pair is the same turn.
    for (glm::vec3 angles : {glm::vec3(0, 45, 0), glm::vec3(30, 0, 0), glm::vec3(10, 200, 350)}) {
        t.SetLocalEulerAngles(angles);
        const glm::vec3 back = t.localEulerAngles();
        EXPECT_NEAR(back.x, angles.x, 1e-3f);
        EXPECT_NEAR(back.y, angles.y, 1e-3f);
        EXPECT_NEAR(back.z, angles.z, 1e-3f);
    }
}

TEST(WorldTransform, ChildOrderIsAContract) {
    World world;
    GameObject& row = world.CreateObject("row");
    for (const char* name : {"c0", "c1", "c2"}) world.CreateObject(name, &row.transform());
    // Takes c2 out of last place and puts it first, giving c2, c0, c1; the sibling index read from
    // c0 must follow the shift.
    row.transform().GetChild(2)->SetSiblingIndex(0);
    EXPECT_EQ(row.transform().GetChild(0)->gameObject().name, "c2");
    EXPECT_EQ(row.transform().GetChild(1)->GetSiblingIndex(), 1);
    EXPECT_EQ(row.transform().GetChild(3), nullptr);
}

TEST(WorldScenes, LoadReplacesSceneAtFrameEndAndKeepsSurvivors) {
    Log log;  // outlives the world, whose teardown still logs
    World world;
    world.scenes.AddToBuild(
        "One", [&](World& w) { w.CreateObject("one").AddComponent<Recorder>(log, "one"); });
    world.scenes.AddToBuild("Two", [&](World& w) { w.CreateObject("two"); });
    // Builds the scene at once instead of at a frame's end, so "one" exists before the first Step.
    ASSERT_TRUE(world.LoadSceneNow("One"));
    GameObject& survivor = world.CreateObject("survivor");
    world.DontDestroyOnLoad(survivor);
    world.Step(frame);

    // True means only that the name is known and the load is accepted; the swap itself waits for
    // the end of the next Step.
    EXPECT_TRUE(world.scenes.LoadScene("Two"));
    EXPECT_EQ(world.scenes.activeScene().name, "One");  // not before the frame ends
    world.Step(frame);
    EXPECT_EQ(world.scenes.activeScene().name, "Two");
    EXPECT_EQ(world.Find("one"), nullptr);
    EXPECT_NE(world.Find("two"), nullptr);
    EXPECT_NE(world.Find("survivor"), nullptr);
    // The old scene's object gets its teardown hooks during the swap. Its recorder is the only one
    // here, so its OnDestroy closes the log.
    EXPECT_EQ(log.back(), "one.OnDestroy");
    EXPECT_FALSE(world.scenes.LoadScene("Three"));
}

TEST(Random, RangesKeepTheirEnds) {
    // A fixed seed makes each run draw the same numbers, so the loop cannot fail now and then by
    // chance.
    Random random(7);
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 2000; ++i) {
        // The int range leaves out its upper end, so 3 to 6 gives 3, 4 or 5, while the float range
        // below may return both ends.
        const int v = random.Range(3, 6);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 6);
        sawMin |= v == 3;
        sawMaxMinusOne |= v == 5;
        const float f = random.Range(-1.f, 1.f);
        ASSERT_GE(f, -1.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty int range returns its lower end.
    EXPECT_EQ(random.Range(4, 4), 4);
    Random a(99), b(99);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}
