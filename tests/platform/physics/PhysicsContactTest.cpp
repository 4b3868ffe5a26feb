/*
 * Checks which trigger contacts the physics world reports, when, and in what order. Each scene
 * places cubes and balls that carry a recorder; on a contact the recorder appends a line to the
 * scene's shared log, and Step runs one frame and empties that log, so a comparison sees the
 * contacts of a single frame. Most tests compare the log as a sequence, which makes delivery order
 * part of what they check. The last test compares the world's answer with a search over all pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"

using ContactLog = std::vector<std::string>;

static constexpr double physicsFrame = 1.0 / 60.0;

// Writes "receiver<-other" for every trigger contact its object hears, then runs an optional
// reaction (destroying, hiding, creating...).
class PhysicsContactRecorder : public Component {
public:
    PhysicsContactRecorder(ContactLog& log, std::string label)
        : log(log), label(std::move(label)) {}
    // May be empty, in which case the contact is just logged.
    std::function<void(Collider&)> reaction;

    void OnTriggerEnter(Collider& other) override {
        // Logged before the reaction runs, so the line is there even when the reaction destroys
        // this object.
        log.push_back(label + "<-" + other.gameObject().name);
        if (reaction) reaction(other);
    }

private:
    // Refers to the scene's log, which must outlive the recorder.
    ContactLog& log;
    std::string label;
};

// The smallest scene for contacts: trigger cubes and balls, each with a recorder.
struct PhysicsContactScene {
    // Declared before the world so that it is destroyed after it: the recorders living in the
    // world refer to this log.
    ContactLog log;
    World world;

    GameObject& Ball(const std::string& name, glm::vec3 position, float radius = 0.25f,
                     bool trigger = true, int layer = 0) {
        GameObject& ball = Place(name, position, layer);
        auto& collider = ball.AddComponent<SphereCollider>();
        collider.radius = radius;
        collider.isTrigger = trigger;
        return ball;
    }

    GameObject& Cube(const std::string& name, glm::vec3 position, float size = 1.f,
                     bool trigger = true, int layer = 0, float yawDegrees = 0.f) {
        GameObject& cube = Place(name, position, layer);
        cube.transform().SetEulerAngles({0.f, yawDegrees, 0.f});
        auto& collider = cube.AddComponent<BoxCollider>();
        collider.size = glm::vec3(size);
        collider.isTrigger = trigger;
        return cube;
    }

    // One whole frame, so destroys requested during it really happen at its end.
    ContactLog Step() {
        world.Step(physicsFrame);
        ContactLog taken;
        // Swapping leaves the same log object in place, now empty, so the recorders' references
        // stay good and the next frame starts from nothing.
        taken.swap(log);
        return taken;
    }

private:
    // Ball and Cube both start here, so their objects get the recorder before the collider. The
    // objects have no parent yet, which makes the local position a world position too.
    GameObject& Place(const std::string& name, glm::vec3 position, int layer) {
        GameObject& object = world.CreateObject(name);
        object.SetLayer(layer);
        object.transform().localPosition = position;
        object.AddComponent<PhysicsContactRecorder>(log, name);
        return object;
    }
};

// For objects made by Ball or Cube, which have a recorder from the start.
static PhysicsContactRecorder& RecorderOf(GameObject& object) {
    return *object.GetComponent<PhysicsContactRecorder>();
}

static const ContactLog noContact;

TEST(PhysicsContacts, OneEnterEachTimeAnOverlapStarts) {
    PhysicsContactScene scene;
    scene.Cube("cube", {0, 0, 0});
    GameObject& ball = scene.Ball("ball", {3, 0, 0});
    // Both sides hear a contact, and the cube comes first because it was registered first.
    const ContactLog met{"cube<-ball", "ball<-cube"};
    struct Frame {
        float ballX;
        ContactLog expected;
    };
    // The cube's face is at x = 0.5 and the ball's radius is 0.25, so they overlap while the
    // ball's x is below 0.75. At 0.3 the overlap merely goes on and gives nothing; at 0.7 the ball
    // reaches in to 0.45, which is a new start after the frame spent at 3.
    const std::vector<Frame> frames{
        {3.f, noContact}, {0.f, met},  {0.3f, noContact},  // arrives, stays
        {3.f, noContact}, {0.7f, met},                     // leaves, returns
    };
    for (std::size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        ball.transform().localPosition.x = frames[i].ballX;
        EXPECT_EQ(scene.Step(), frames[i].expected);
    }
}

TEST(PhysicsContacts, EveryActiveEnabledComponentOfBothObjectsHearsItInRegistrationOrder) {
    PhysicsContactScene scene;
    // Layers against registration order, so the order the pairs are found in is not the answer.
    GameObject& first = scene.Ball("first", {0, 0, 0}, 0.25f, true, 5);
    scene.Cube("second", {0.2f, 0, 0}, 1.f, true, 3);
    GameObject& third = scene.Ball("third", {0.4f, 0, 0}, 0.25f, true, 4);
    first.AddComponent<PhysicsContactRecorder>(scene.log, "first.extra");
    third.AddComponent<PhysicsContactRecorder>(scene.log, "third.disabled").SetEnabled(false);
    // Pairs come ordered by the earlier registered object, then by the later one: first-second,
    // first-third, second-third. Within a pair, all of the earlier object's recorders hear it
    // before the other side does. The disabled recorder leaves no line.
    EXPECT_EQ(scene.Step(),
              (ContactLog{"first<-second", "first.extra<-second", "second<-first", "first<-third",
                          "first.extra<-third", "third<-first", "second<-third", "third<-second"}));
}

// A crowd's contacts in one step, enough of them to be sorted by key rather than compared, with
// registration numbers over more than one byte and slots out of registration order (leavers' slots
// were taken by the last ones, and the cubes registered among the balls).
TEST(PhysicsContacts, CrowdHearsItsContactsInRegistrationOrder) {
    struct Case {
        const char* name;
        int ballsBefore;  // balls registered before the cubes, every seventh of them leaving
        int ballsAfter;
    };
    // After the leavers go, 11, 111 and 471 balls remain, each giving one contact. In the last
    // case 200 + 3 + 300 objects are registered, so the numbers run past 255.
    const Case cases[] = {
        {"a few contacts", 6, 6},
        {"about a hundred", 60, 60},
        {"orders past one byte", 200, 300},
    };
    constexpr int ballLayer = 1;
    const float cubeX[] = {0.f, 10.f, 20.f};
    const glm::vec3 away{1000.f, 0.f, 0.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsContactScene scene;
        // Balls are parked on one spot and later share cube centres, so without this they would
        // add contacts among themselves.
        scene.world.physics.SetLayersMeet(ballLayer, ballLayer, false);
        std::map<const GameObject*, int> registered;
        const auto made = [&](GameObject& object) -> GameObject& {
            // The right side is evaluated before the map inserts the new key, so numbering starts
            // at 0 and follows the order of creation.
            registered[&object] = static_cast<int>(registered.size());
            return object;
        };
        std::vector<GameObject*> balls, leaving, cubes;
        for (int i = 0; i < c.ballsBefore; ++i) {
            GameObject& ball =
                made(scene.Ball("early" + std::to_string(i), away, 0.01f, true, ballLayer));
            (i % 7 == 3 ? leaving : balls).push_back(&ball);
        }
        for (int k = 0; k < 3; ++k)
            cubes.push_back(&made(scene.Cube("cube" + std::to_string(k), {cubeX[k], 0.f, 0.f})));
        for (int i = 0; i < c.ballsAfter; ++i)
            balls.push_back(
                &made(scene.Ball("late" + std::to_string(i), away, 0.01f, true, ballLayer)));
        for (GameObject* ball : leaving) scene.world.Destroy(ball);
        // Carries out the destroys and lets the world settle while the remaining balls are still
        // far from the cubes. The log it returns is not needed.
        scene.Step();

        // Each ball into one cube, all in the same step.
        std::vector<std::pair<GameObject*, GameObject*>> pairs;  // registered first, second
        for (std::size_t i = 0; i < balls.size(); ++i) {
            // Dealing the balls out in turn means that neighbours in registration order go to
            // different cubes. The cubes are 10 apart and 1 wide, so a tiny ball at one centre
            // touches no other cube.
            GameObject* cube = cubes[i % 3];
            balls[i]->transform().localPosition = cube->transform().localPosition;
            // Early balls were registered before the cubes and late ones after, so both arms are
            // used; the pair must start with the earlier object, as that one hears first.
            if (registered[balls[i]] < registered[cube])
                pairs.emplace_back(balls[i], cube);
            else
                pairs.emplace_back(cube, balls[i]);
        }
        std::sort(pairs.begin(), pairs.end(), [&](const auto& x, const auto& y) {
            return std::pair(registered[x.first], registered[x.second]) <
                   std::pair(registered[y.first], registered[y.second]);
        });
        ContactLog expected;
        for (const auto& [first, second] : pairs) {
            expected.push_back(first->name + "<-" + second->name);
            expected.push_back(second->name + "<-" + first->name);
        }
        EXPECT_EQ(scene.Step(), expected);
    }
}

TEST(PhysicsContacts, CollidersOfOneObjectNeverMeetEachOther) {
    PhysicsContactScene scene;
    GameObject& cube = scene.Cube("cube", {0, 0, 0});
    cube.AddComponent<SphereCollider>().isTrigger = true;
    scene.Ball("ball", {0, 0, 0});
    // The ball meets each of the cube's two colliders; the cube's own two never meet.
    EXPECT_EQ(scene.Step(), (ContactLog{"cube<-ball", "ball<-cube", "cube<-ball", "ball<-cube"}));
}

TEST(PhysicsContacts, LayersAndTriggersDecideWhoMeets) {
    struct Case {
        const char* name;
        int ballLayer;
        int cubeLayer;
        bool ballTrigger;
        bool cubeTrigger;
        bool meet;
    };
    const Case cases[] = {
        {"both triggers", 0, 0, true, true, true},
        {"only the ball a trigger", 0, 0, true, false, true},
        {"only the cube a trigger", 0, 0, false, true, true},
        {"neither a trigger", 0, 0, false, false, false},
        {"layers kept apart", 9, 8, true, true, false},
        {"layers kept apart, the other way round", 8, 9, true, true, false},
        {"a layer kept from itself", 9, 9, true, true, false},
        {"a layer kept from some still meets others", 9, 0, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsContactScene scene;
        // Set as (8, 9) but asked below as (9, 8): the setting has to hold in both directions. The
        // table tries both ways round as well.
        scene.world.physics.SetLayersMeet(8, 9, false);
        scene.world.physics.SetLayersMeet(9, 9, false);
        EXPECT_FALSE(scene.world.physics.LayersMeet(9, 8));
        scene.Cube("cube", {0, 0, 0}, 1.f, c.cubeTrigger, c.cubeLayer);
        scene.Ball("ball", {0, 0, 0}, 0.25f, c.ballTrigger, c.ballLayer);
        // A contact gives two lines, one for each side.
        EXPECT_EQ(scene.Step().size(), c.meet ? 2u : 0u);
    }
}

TEST(PhysicsContacts, TurnedCubeIsTouchedOnlyWhereItIs) {
    // Near the corner of its bounding square, a cube turned 45° has no substance.
    struct Case {
        const char* name;
        glm::vec3 ballPosition;
        bool touches;
    };
    // The half size is 0.5, so the turned cube's corners lie on the axes at about 0.707. A ball at
    // (0.6, 0.6) is 0.849 from the centre along a face's normal, 0.349 outside that face and
    // beyond its radius of 0.1. At (0.35, 0.35) that distance is 0.495, just inside. At x = 0.75
    // the corner is 0.043 away, and above the top the gap is 0.15.
    const Case cases[] = {
        {"inside the bounding square, off the corner", {0.6f, 0, 0.6f}, false},
        {"against a face", {0.35f, 0, 0.35f}, true},
        {"at a corner of the cube itself", {0.75f, 0, 0}, true},
        {"above the top", {0, 0.65f, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsContactScene scene;
        scene.Cube("cube", {0, 0, 0}, 1.f, true, 0, 45.f);
        scene.Ball("ball", c.ballPosition, 0.1f);
        EXPECT_EQ(scene.Step().size(), c.touches ? 2u : 0u);
    }
}

struct PhysicsLeaving {
    const char* name;
    std::function<void(GameObject&)> leave;
    std::function<void(GameObject&)> comeBack;  // null: there is no coming back
};

// The object passed to these needs a parent, because one way switches the parent off; the tests
// hang it under a holder for that reason. GetComponent<Collider> must also find the collider under
// test, so give the object just one.
static std::vector<PhysicsLeaving> WaysToLeave() {
    return {
        {"destroyed", [](GameObject& o) { o.world().Destroy(o); }, nullptr},
        {"deactivated", [](GameObject& o) { o.SetActive(false); },
         [](GameObject& o) { o.SetActive(true); }},
        {"parent deactivated",
         [](GameObject& o) { o.transform().parent()->gameObject().SetActive(false); },
         [](GameObject& o) { o.transform().parent()->gameObject().SetActive(true); }},
        {"collider disabled", [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); },
         [](GameObject& o) { o.GetComponent<Collider>()->SetEnabled(true); }},
    };
}

TEST(PhysicsContacts, ColliderThatLeftGivesNone) {
    for (const PhysicsLeaving& way : WaysToLeave()) {
        SCOPED_TRACE(way.name);
        PhysicsContactScene scene;
        scene.Cube("cube", {0, 0, 0});
        GameObject& holder = scene.world.CreateObject("holder");
        GameObject& ball = scene.Ball("ball", {3, 0, 0});
        ball.transform().SetParent(&holder.transform());
        // A step with the ball still far away makes it known to the physics world before it
        // leaves.
        scene.Step();
        // Moved into the cube before it leaves, so a collider still taking part would give a
        // contact in the next step.
        ball.transform().SetPosition({0, 0, 0});
        way.leave(ball);
        EXPECT_EQ(scene.Step(), noContact);
    }
}

TEST(PhysicsContacts, ComingBackWhileOverlappingIsANewStart) {
    for (const PhysicsLeaving& way : WaysToLeave()) {
        // A destroyed object cannot return, so that way is passed over.
        if (!way.comeBack) continue;
        SCOPED_TRACE(way.name);
        PhysicsContactScene scene;
        scene.Cube("cube", {0, 0, 0});
        GameObject& holder = scene.world.CreateObject("holder");
        GameObject& ball = scene.Ball("ball", {0, 0, 0});
        ball.transform().SetParent(&holder.transform());
        EXPECT_EQ(scene.Step().size(), 2u);
        way.leave(ball);
        // One step goes by while the ball is away, which is when the old overlap has to be
        // forgotten; otherwise the return would look like an overlap that merely went on.
        scene.Step();
        way.comeBack(ball);
        EXPECT_EQ(scene.Step(), (ContactLog{"cube<-ball", "ball<-cube"}));
    }
}

// Whoever leaves, the rest keep their memory of what they touched: no enter for overlaps that
// merely go on. (The last collider takes the leaving one's place in the physics world's lists.)
TEST(PhysicsContacts, OneLeavingChangesNothingForTheRest) {
    for (const PhysicsLeaving& way : WaysToLeave()) {
        SCOPED_TRACE(way.name);
        PhysicsContactScene scene;
        scene.Cube("x", {0, 0, 0});
        scene.Cube("y", {5, 0, 0});
        GameObject& holder = scene.world.CreateObject("holder");
        GameObject& leaving = scene.Ball("leaving", {0, 0, 0});
        leaving.transform().SetParent(&holder.transform());
        scene.Ball("b", {5, 0, 0.3f});
        scene.Ball("c", {5, 0, -0.3f});
        // Three pairs with two lines each: x with leaving, y with b, and y with c. The balls b and
        // c are 0.6 apart with radii adding up to 0.5, so they do not meet.
        EXPECT_EQ(scene.Step().size(), 6u);
        way.leave(leaving);
        // Stepped twice, since a memory mixed up by the removal could show at once or a step
        // later.
        EXPECT_EQ(scene.Step(), noContact);
        EXPECT_EQ(scene.Step(), noContact);
    }
}

TEST(PhysicsContacts, HandlerCanSilenceContactsNotYetDelivered) {
    // The zone meets a first, then b. What the zone does on meeting a decides what is left.
    struct Case {
        const char* name;
        std::function<void(GameObject& zone, GameObject& b)> act;
        ContactLog expected;
    };
    // The zone's reaction runs while it hears a, before a hears the zone. That is why a gets no
    // line when the zone destroys itself, but still gets one when b is the one to go. Moving b
    // away cancels nothing, because the contacts of a step are found before the first is
    // delivered.
    const Case cases[] = {
        {"b destroyed",
         [](GameObject&, GameObject& b) { b.world().Destroy(b); },
         {"zone<-a", "a<-zone"}},
        {"b deactivated",
         [](GameObject&, GameObject& b) { b.SetActive(false); },
         {"zone<-a", "a<-zone"}},
        {"b's collider disabled",
         [](GameObject&, GameObject& b) { b.GetComponent<Collider>()->SetEnabled(false); },
         {"zone<-a", "a<-zone"}},
        {"the zone destroys itself",
         [](GameObject& zone, GameObject&) { zone.world().Destroy(zone); },
         {"zone<-a"}},
        {"b moved away: what began this step still counts",
         [](GameObject&, GameObject& b) { b.transform().localPosition.x = 9.f; },
         {"zone<-a", "a<-zone", "zone<-b", "b<-zone"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsContactScene scene;
        // The zone reaches from -1 to 1 and so holds both balls, while the balls, 1 apart with
        // radius 0.1, do not meet and add no lines of their own.
        GameObject& zone = scene.Cube("zone", {0, 0, 0}, 2.f);
        GameObject& a = scene.Ball("a", {-0.5f, 0, 0}, 0.1f);
        GameObject& b = scene.Ball("b", {0.5f, 0, 0}, 0.1f);
        // Acts on meeting a alone, so the zone's later contact with b, where it still happens,
        // does not repeat the action.
        RecorderOf(zone).reaction = [&](Collider& other) {
            if (&other.gameObject() == &a) c.act(zone, b);
        };
        EXPECT_EQ(scene.Step(), c.expected);
    }
}

TEST(PhysicsContacts, ColliderCreatedByHandlerJoinsNextStep) {
    PhysicsContactScene scene;
    GameObject& zone = scene.Cube("zone", {0, 0, 0}, 2.f);
    scene.Ball("a", {0, 0, 0});
    bool spawned = false;
    RecorderOf(zone).reaction = [&](Collider&) {
        // Set before the balls are made and checked first, so the next step's 101 or more contacts
        // do not spawn further balls.
        if (spawned) return;
        spawned = true;
        for (int i = 0; i < 100; ++i) scene.Ball("spawned", {0, 0, 0});  // regrows every list
    };
    // The new balls overlap both the zone and a, yet this step's log has no line about them: its
    // contacts were settled before the handler ran.
    EXPECT_EQ(scene.Step(), (ContactLog{"zone<-a", "a<-zone"}));
    const ContactLog next = scene.Step();
    // Counted rather than compared whole, because the spawned balls also meet each other and fill
    // the log with their own lines.
    EXPECT_EQ(std::count(next.begin(), next.end(), "zone<-spawned"), 100);
    EXPECT_EQ(std::count(next.begin(), next.end(), "a<-spawned"), 100);
}

TEST(PhysicsContacts, HandlerDestroyingItsOwnObjectSilencesItsOtherComponents) {
    PhysicsContactScene scene;
    scene.Cube("cube", {0, 0, 0});
    GameObject& ball = scene.Ball("ball", {0, 0, 0});
    RecorderOf(ball).reaction = [&](Collider&) { scene.world.Destroy(ball); };
    // Added after the ball's first recorder, so its turn comes after the destroy and it stays
    // silent. The cube's line is there because the cube hears the contact first.
    ball.AddComponent<PhysicsContactRecorder>(scene.log, "ball.after");
    EXPECT_EQ(scene.Step(), (ContactLog{"cube<-ball", "ball<-cube"}));
}

// Every "a<-b" of colliders that overlap now and may meet, found by testing every pair.
static std::set<std::string> TouchingNow(const PhysicsWorld& physics,
                                         const std::vector<GameObject*>& objects) {
    std::vector<const Collider*> colliders;
    std::vector<ColliderShape> shapes;
    for (GameObject* o : objects) {
        // One collider per object is looked at, which suits objects made by Ball and Cube as they
        // are.
        colliders.push_back(o->GetComponent<Collider>());
        shapes.push_back(colliders.back()->WorldShape());
    }
    std::set<std::string> touching;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // Runs over ordered pairs, so an overlap yields both "a<-b" and "b<-a", just as the
        // recorders write it. Names must be unique, or different pairs would merge in the set.
        for (std::size_t j = 0; j < objects.size(); ++j) {
            if (i == j || !physics.LayersMeet(objects[i]->layer(), objects[j]->layer())) continue;
            if (!colliders[i]->isTrigger && !colliders[j]->isTrigger) continue;
            if (shapes[i].Overlaps(shapes[j]))
                touching.insert(objects[i]->name + "<-" + objects[j]->name);
        }
    }
    return touching;
}

// The broad phase may only prune pairs that cannot touch: whatever it finds must be exactly what
// testing every pair finds, step after step, as things move. Some balls are too large for one
// cell of the grid, some colliders of every kind are not triggers, and every kind of group takes
// its turn as the one the grid is built over. A grid over still cubes is kept between steps, so
// one case moves a cube too.
TEST(PhysicsContacts, BroadPhaseFindsWhatTestingEveryPairFinds) {
    struct Case {
        const char* name;
        bool ballsMeetBalls;
        int ballCount;
        // Counts log lines, so two for each overlapping pair.
        std::size_t firstStarts;  // at least: the scene really is crowded
        bool aCubeMoves;
    };
    // There are 29 cubes with the floor, and 6 pegs. The case with 12 balls therefore places the
    // balls between the other two groups in number, whereas 300 balls outnumber both.
    const Case cases[] = {
        {"balls never meet balls", false, 300, 100, false},
        {"balls meet balls", true, 300, 100, false},
        {"fewer balls than cubes", false, 12, 20, false},
        {"a cube moves among the balls", false, 300, 100, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsContactScene scene;
        constexpr int ballLayer = 9;
        constexpr int cubeLayer = 8;
        constexpr int pegLayer = 10;  // a few spheres, fewer than the balls and the cubes
        scene.world.physics.SetLayersMeet(ballLayer, ballLayer, c.ballsMeetBalls);
        std::vector<GameObject*> all;
        for (int row = 0; row < 7; ++row)
            for (int i = 0; i <= row; ++i)
                all.push_back(&scene.Cube("cube" + std::to_string(all.size()),
                                          {i - row * 0.5f, -row * 1.f, 0}, 0.9f, row % 2 == 0,
                                          cubeLayer, 45.f));
        GameObject& floor = scene.Cube("floor", {0, -8, 0}, 6.f, true, cubeLayer);
        all.push_back(&floor);
        // A fixed seed makes a failing scene come back the same when the same build is run again.
        std::mt19937 random(7);
        std::uniform_real_distribution<float> pegX(-3.f, 3.f), pegY(-6.f, 0.f);
        for (int i = 0; i < 6; ++i)
            all.push_back(&scene.Ball("peg" + std::to_string(i), {pegX(random), pegY(random), 0},
                                      0.6f, i % 2 == 0, pegLayer));
        std::uniform_real_distribution<float> x(-5.f, 5.f), y(-9.f, 1.f), z(-1.f, 1.f);
        std::uniform_real_distribution<float> radius(0.02f, 0.5f);
        std::vector<GameObject*> balls;
        for (int i = 0; i < c.ballCount; ++i) {
            // Balls 0, 50, 100 and so on get a radius of 2.5, five times the largest random one.
            const float r = i % 50 == 0 ? 2.5f : radius(random);
            // Braces evaluate the three draws from left to right, so each coordinate takes the
            // same number from the sequence every time.
            const glm::vec3 position{x(random), y(random), z(random)};
            const bool trigger = i % 7 != 0;
            balls.push_back(
                &scene.Ball("ball" + std::to_string(i), position, r, trigger, ballLayer));
            all.push_back(balls.back());
        }

        std::set<std::string> touchingBefore;
        for (int frame = 0; frame < 4; ++frame) {
            // Taken before the step. The objects have no Rigidbody and no reactions here, so the
            // step sees exactly these positions.
            const std::set<std::string> touching = TouchingNow(scene.world.physics, all);
            std::set<std::string> expected;
            // An enter is due for what touches now and did not touch a frame ago. In the first
            // frame nothing came before, so all overlaps count as starts.
            std::set_difference(touching.begin(), touching.end(), touchingBefore.begin(),
                                touchingBefore.end(), std::inserter(expected, expected.end()));
            const ContactLog delivered = scene.Step();
            EXPECT_EQ(std::set<std::string>(delivered.begin(), delivered.end()), expected);
            // The set comparison above hides repeats; comparing sizes exposes them.
            EXPECT_EQ(delivered.size(), expected.size());  // none twice
            if (frame == 0) {
                EXPECT_GE(expected.size(), c.firstStarts);
            }
            // Keeps all current overlaps, not just the new ones, so a pair that parts drops out
            // and may start again later.
            touchingBefore = touching;
            for (GameObject* ball : balls)
                ball->transform().localPosition += glm::vec3(x(random), y(random), 0) * 0.05f;
            // The floor's top rises from -5 to -3.5, then -2 and -0.5, in among the rows of cubes.
            // A grid kept from the step before would miss its new contacts.
            if (c.aCubeMoves) floor.transform().localPosition.y += 1.5f;  // into the crowd
        }
    }
}
