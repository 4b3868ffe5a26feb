/*
 * Builds the game's icons as lists of coloured polygons. Each drawing function takes the box to
 * fill and returns its shapes from back to front, so the order of the entries decides what covers
 * what. Icons first reduce the box to a square and place their points by fractions of it, with y
 * pointing up, while the two pills use the whole box and measure their details from its height.
 * GameSprites::AddTo registers the functions by name, and the wheel's lit zones share their
 * geometry with the wheel itself, so the two must change together.
 */
#include "scenes/GameSprites.h"

#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/render/SpriteRegistry.h"
#include "progress/WheelZones.h"
#include "scenes/GamePalette.h"

namespace {

constexpr float pi = std::numbers::pi_v<float>;
using Box = UiShapes::Box;
using Options = UiShapes::Options;
using Shapes = std::vector<UiShape>;

const Color coinGold = GamePalette::coinGold;
// The icons' own rim colour, not GamePalette::coinRim: changing one leaves the other as it is.
const Color coinRim = ColorFromHex(0xC98A12);
const Color ink{1.f, 1.f, 1.f, 1.f};

// Four discs, each painted over the last. The gold face is raised by 0.05 of the radius, so the
// rim shows 0.19 wide below it and only 0.09 above, which gives the coin thickness. The inner pair
// is shifted the same way, to look like a raised centre.
Shapes Coin(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    const glm::vec2 c = s.centre();
    const float r = s.size().x * 0.5f;
    return {{UiShapes::Circle(c, r), coinRim},
            {UiShapes::Circle(c + glm::vec2(0, r * 0.05f), r * 0.86f), coinGold},
            {UiShapes::Circle(c + glm::vec2(0, r * 0.03f), r * 0.58f), Darker(coinGold, 0.86f)},
            {UiShapes::Circle(c + glm::vec2(0, r * 0.06f), r * 0.5f), Lighter(coinGold, 0.25f)}};
}

Shapes Gift(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    const Color wrap = ColorFromHex(0xFF4D6D);
    const Color ribbon = coinGold;
    Shapes out{
        {UiShapes::Rect(UiShapes::At(s, 0.12f, 0.0f), UiShapes::At(s, 0.88f, 0.58f)), wrap},
        {UiShapes::Rect(UiShapes::At(s, 0.05f, 0.55f), UiShapes::At(s, 0.95f, 0.75f)),
         Lighter(wrap, 0.15f)},
        {UiShapes::Rect(UiShapes::At(s, 0.43f, 0.0f), UiShapes::At(s, 0.57f, 0.75f)), ribbon}};
    // Both halves of the bow start from one point at 0.76, just above the lid's top at 0.75.
    out.push_back({UiShapes::Triangle(UiShapes::At(s, 0.5f, 0.76f), UiShapes::At(s, 0.18f, 0.98f),
                                      UiShapes::At(s, 0.22f, 0.76f)),
                   ribbon});
    out.push_back({UiShapes::Triangle(UiShapes::At(s, 0.5f, 0.76f), UiShapes::At(s, 0.78f, 0.76f),
                                      UiShapes::At(s, 0.82f, 0.98f)),
                   ribbon});
    return out;
}

Shapes Lock(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    const Color body = coinGold;
    const Color metal{0.82f, 0.84f, 0.88f, 1.f};
    Shapes out;
    // The arch has radius 0.22 and stroke 0.1, so its ends are centred at 0.28 and 0.72. The two
    // straight legs, 0.23 to 0.33 and 0.67 to 0.77, continue them at the same width. The body
    // follows, to cover the legs' feet between 0.45 and 0.52.
    UiShapes::Arc(out, UiShapes::At(s, 0.5f, 0.58f), s.size().x * 0.22f, s.size().x * 0.1f, 0.f, pi,
                  metal);
    out.push_back(
        {UiShapes::Rect(UiShapes::At(s, 0.23f, 0.45f), UiShapes::At(s, 0.33f, 0.6f)), metal});
    out.push_back(
        {UiShapes::Rect(UiShapes::At(s, 0.67f, 0.45f), UiShapes::At(s, 0.77f, 0.6f)), metal});
    out.push_back(
        {UiShapes::RoundedRect({UiShapes::At(s, 0.12f, 0.02f), UiShapes::At(s, 0.88f, 0.52f)},
                               s.size().x * 0.08f),
         body});
    out.push_back({UiShapes::Circle(UiShapes::At(s, 0.5f, 0.3f), s.size().x * 0.07f, 16),
                   Darker(body, 0.45f)});
    out.push_back({UiShapes::Triangle(UiShapes::At(s, 0.5f, 0.3f), UiShapes::At(s, 0.44f, 0.12f),
                                      UiShapes::At(s, 0.56f, 0.12f)),
                   Darker(body, 0.45f)});
    return out;
}

Shapes AdIcon(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    return {{UiShapes::RoundedRect({UiShapes::At(s, 0.f, 0.15f), UiShapes::At(s, 1.f, 0.85f)},
                                   s.size().x * 0.16f),
             ink},
            {UiShapes::Triangle(UiShapes::At(s, 0.38f, 0.3f), UiShapes::At(s, 0.7f, 0.5f),
                                UiShapes::At(s, 0.38f, 0.7f)),
             {0.25f, 0.18f, 0.45f, 1.f}}};
}

// The note that no advert is at hand: a dark pill in the advert purple with the advert icon struck
// through at its left, its words laid over it. It wears its own colours, since it is shown white.
Shapes NoAds(const Box& box, const Options& o) {
    // Each measure comes from the height, so a wider box only leaves more room for the words. At a
    // height of 100 the rim is 6 and the icon takes 30 to 90 across and 20 to 80 up. The inner
    // pill's radius is 44, the outer 50 less the rim, which keeps the rim even round the ends.
    const float h = box.size().y;
    const float rim = h * 0.06f;
    const Box inner{box.min + glm::vec2(rim), box.max - glm::vec2(rim)};
    Shapes out{{UiShapes::RoundedRect(box, h * 0.5f), ColorFromHex(0x9B5CFF)},
               {UiShapes::RoundedRect(inner, inner.size().y * 0.5f), ColorFromHex(0x262B52)}};
    const Box icon{box.min + glm::vec2(h * 0.3f, h * 0.2f),
                   box.min + glm::vec2(h * 0.9f, h * 0.8f)};
    for (UiShape& piece : AdIcon(icon, o)) out.push_back(std::move(piece));
    out.push_back(
        {UiShapes::Bar(UiShapes::At(icon, 0.f, 0.05f), UiShapes::At(icon, 1.f, 0.95f), h * 0.09f),
         ColorFromHex(0xE04848)});
    return out;
}

Shapes Balls(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    // The lower centres are 0.4 apart, twice this radius, so those two balls just touch. The upper
    // one is about 0.43 from each and stands clear by a narrow gap.
    const float r = s.size().x * 0.2f;
    return {{UiShapes::Circle(UiShapes::At(s, 0.3f, 0.3f), r), ink},
            {UiShapes::Circle(UiShapes::At(s, 0.7f, 0.3f), r), ink},
            {UiShapes::Circle(UiShapes::At(s, 0.5f, 0.68f), r), ink}};
}

Shapes Bolt(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    // The zigzag is cut into convex pieces: an upper and a lower triangle, and a slanted band
    // between 0.42 and 0.58 that joins them.
    return {
        {{UiShapes::At(s, 0.58f, 1.f), UiShapes::At(s, 0.2f, 0.42f), UiShapes::At(s, 0.5f, 0.42f)},
         ink},
        {{UiShapes::At(s, 0.5f, 0.58f), UiShapes::At(s, 0.8f, 0.58f), UiShapes::At(s, 0.42f, 0.f)},
         ink},
        {{UiShapes::At(s, 0.38f, 0.42f), UiShapes::At(s, 0.56f, 0.42f),
          UiShapes::At(s, 0.62f, 0.58f), UiShapes::At(s, 0.44f, 0.58f)},
         ink}};
}

Shapes CoinStack(const Box& box, const Options& o) {
    const Box s = UiShapes::Square(box);
    Shapes out;
    // The coins go from the bottom up: each is 0.3 high and starts 0.2 above the last, so it
    // covers the top 0.1 of the one below. The gold leaves the lowest fifth of its coin uncovered,
    // which shows as the rim.
    for (int i = 0; i < 3; ++i) {
        const Box coin{UiShapes::At(s, 0.15f, 0.05f + i * 0.2f),
                       UiShapes::At(s, 0.85f, 0.35f + i * 0.2f)};
        out.push_back({UiShapes::RoundedRect(coin, coin.size().y * 0.5f), coinRim});
        const Box top{coin.min + glm::vec2(0, coin.size().y * 0.2f), coin.max};
        out.push_back({UiShapes::RoundedRect(top, top.size().y * 0.5f), coinGold});
    }
    (void)o;
    return out;
}

Shapes Star(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    const glm::vec2 c = s.centre();
    const float r = s.size().x * 0.5f;
    Shapes out;
    // The star is five convex kites round the centre, one for each tip. The first tip points
    // straight up at 90 degrees and the next is at 162. The side corners lie 36 degrees either way
    // at 0.42 of the radius, where neighbouring kites share a corner and so leave no gap.
    for (int i = 0; i < 5; ++i) {
        const float a = pi * 0.5f + 2.f * pi * i / 5.f;
        const float b = a + pi / 5.f, d = a - pi / 5.f;
        out.push_back({{c, c + glm::vec2(std::cos(d), std::sin(d)) * r * 0.42f,
                        c + glm::vec2(std::cos(a), std::sin(a)) * r,
                        c + glm::vec2(std::cos(b), std::sin(b)) * r * 0.42f},
                       ink});
    }
    return out;
}

Shapes Trophy(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    Shapes out{{{UiShapes::At(s, 0.2f, 0.95f), UiShapes::At(s, 0.8f, 0.95f),
                 UiShapes::At(s, 0.62f, 0.45f), UiShapes::At(s, 0.38f, 0.45f)},
                ink},
               {UiShapes::Rect(UiShapes::At(s, 0.45f, 0.2f), UiShapes::At(s, 0.55f, 0.48f)), ink},
               {UiShapes::Rect(UiShapes::At(s, 0.28f, 0.05f), UiShapes::At(s, 0.72f, 0.2f)), ink}};
    // The handles are half rings open towards the cup: the left one runs from 90 to 270 degrees,
    // the right one from -90 to 90.
    UiShapes::Arc(out, UiShapes::At(s, 0.2f, 0.78f), s.size().x * 0.13f, s.size().x * 0.06f,
                  pi * 0.5f, pi * 1.5f, ink);
    UiShapes::Arc(out, UiShapes::At(s, 0.8f, 0.78f), s.size().x * 0.13f, s.size().x * 0.06f,
                  -pi * 0.5f, pi * 0.5f, ink);
    return out;
}

// The bonus wheel. Zone i is centred i sixths of a turn clockwise from the top, so it is the
// zone under the pointer once the wheel has turned i sixths counter-clockwise (WheelZones).
float ZoneCentre(int zone) { return pi * 0.5f - static_cast<float>(zone) * pi / 3.f; }

std::vector<glm::vec2> Wedge(glm::vec2 centre, float radius, float from, float to) {
    constexpr int segments = 10;
    std::vector<glm::vec2> corners{centre};
    // Both ends are included, so ten segments give eleven rim points after the centre. A zone of
    // 60 degrees gets a point every 6.
    for (int k = 0; k <= segments; ++k) {
        const float a = from + (to - from) * static_cast<float>(k) / segments;
        corners.push_back(centre + radius * glm::vec2(std::cos(a), std::sin(a)));
    }
    return corners;
}

// What the zone pays, as the wheel shows it: the jackpot in the gift box's pink.
Color ZoneColor(int zone) {
    const std::string_view result = WheelZones::ResultOfZone(zone);
    if (result == "X3") return ColorFromHex(0xFF4F8B);
    if (result == "X2") return ColorFromHex(0x3BD16F);
    // Every other result falls through to blue, so a new kind of prize needs a line of its own
    // above to stand out.
    return ColorFromHex(0x3D8BFF);
}

Shapes Wheel(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    const glm::vec2 c = s.centre();
    const float r = s.size().x * 0.5f;
    // Half a zone, 30 degrees, so zone 0 covers 60 to 120. This and the step in ZoneCentre hold
    // for six zones only: another zoneCount would leave gaps or overlaps unless both change.
    const float half = pi / 6.f;
    Shapes out{{UiShapes::Circle(c, r, 48), ColorFromHex(0x141832)},
               {UiShapes::Circle(c, r * 0.955f, 48), coinGold}};
    for (int zone = 0; zone < WheelZones::zoneCount; ++zone) {
        const float centre = ZoneCentre(zone);
        out.push_back({Wedge(c, r * 0.92f, centre - half, centre + half), ZoneColor(zone)});
    }
    // The dividers wait for a second loop, since a wedge painted later would cover half of a line
    // on its edge. Each zone draws only its counter-clockwise edge, which is the next zone's other
    // edge, so no line is painted twice. The hub then hides where they meet.
    for (int zone = 0; zone < WheelZones::zoneCount; ++zone) {
        const float edge = ZoneCentre(zone) + half;
        const glm::vec2 d{std::cos(edge), std::sin(edge)};
        out.push_back({UiShapes::Bar(c, c + d * r * 0.92f, r * 0.025f), {1.f, 1.f, 1.f, 0.85f}});
    }
    out.push_back({UiShapes::Circle(c, r * 0.17f, 24), ColorFromHex(0x262B52)});
    out.push_back({UiShapes::Circle(c, r * 0.08f, 16), coinGold});
    return out;
}

// The lit zone: a light veil over its wedge and a bright edge along its rim.
Shapes WheelZone(int zone, const Box& box) {
    const Box s = UiShapes::Square(box);
    const glm::vec2 c = s.centre();
    const float r = s.size().x * 0.5f;
    const float half = pi / 6.f;
    const float centre = ZoneCentre(zone);
    // The same radius and angles as the wedge in Wheel, so the veil fits only when both sprites
    // are shown in the same box and at the same turn. The rim's arc, 0.07 wide about 0.9,
    // straddles the wedge's edge at 0.92.
    Shapes out{{Wedge(c, r * 0.92f, centre - half, centre + half), {1.f, 1.f, 1.f, 0.3f}}};
    UiShapes::Arc(out, c, r * 0.9f, r * 0.07f, centre - half, centre + half,
                  Lighter(coinGold, 0.4f));
    return out;
}

// A bright ring round what the tutorial points at, with a faint glow inside it: a clear mark,
// where a filled halo over the dimmed screen read as a brown blot.
Shapes Ring(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    const glm::vec2 c = s.centre();
    const float r = s.size().x * 0.5f;
    // The glow reaches 0.9 and the ring's inner edge is at 0.89, so no gap shows between them. The
    // ring's outer edge, at 0.99, stays inside the box.
    Shapes out{{UiShapes::Circle(c, r * 0.9f, 48), Color(1.f, 0.9f, 0.6f, 0.16f)}};
    UiShapes::Arc(out, c, r * 0.94f, r * 0.1f, 0.f, 2.f * pi, coinGold, 48);
    return out;
}

// A refusal ("NOT ENOUGH COINS"): a deep red pill with a lighter rim, whatever tint fades it, so
// the white words on it read over a light board.
Shapes WarningPill(const Box& box, const Options&) {
    // Half the shorter side gives fully round ends. Taking the rim off the inner radius keeps the
    // border equally wide along the curves.
    const float round = std::min(box.size().x, box.size().y) * 0.5f;
    const float rim = box.size().y * 0.06f;
    const Box inner{box.min + rim, box.max - rim};
    return {{UiShapes::RoundedRect(box, round), ColorFromHex(0xFF8A8A)},
            {UiShapes::RoundedRect(inner, round - rim), ColorFromHex(0xB3261E)}};
}

// A camera's outline, the studio page button's icon.
Shapes Camera(const Box& box, const Options&) {
    const Box s = UiShapes::Square(box);
    const float w = s.size().x;
    // The 0.045 below is half of this 0.09, so the two must change together or the frame's corners
    // no longer close flush.
    const float stroke = w * 0.09f;
    const float low = 0.1f - 0.045f;  // the sides reach past the corners by half a stroke
    const float high = 0.9f + 0.045f;
    Shapes out{
        {UiShapes::Bar(UiShapes::At(s, low, 0.1f), UiShapes::At(s, high, 0.1f), stroke), ink},
        {UiShapes::Bar(UiShapes::At(s, low, 0.9f), UiShapes::At(s, high, 0.9f), stroke), ink},
        {UiShapes::Bar(UiShapes::At(s, 0.1f, low), UiShapes::At(s, 0.1f, high), stroke), ink},
        {UiShapes::Bar(UiShapes::At(s, 0.9f, low), UiShapes::At(s, 0.9f, high), stroke), ink},
        {UiShapes::Circle(UiShapes::At(s, 0.73f, 0.73f), w * 0.06f), ink}};
    UiShapes::Arc(out, UiShapes::At(s, 0.5f, 0.5f), w * 0.2f, stroke, 0.f, 2.f * pi, ink, 32);
    return out;
}

}  // namespace

// Zone 2 gives "WheelZone2". AddTo registers under the same function, so the names match for zones
// 0 to zoneCount - 1, and no others are registered here.
std::string GameSprites::WheelZoneSprite(int zone) { return "WheelZone" + std::to_string(zone); }

void GameSprites::AddTo(SpriteRegistry& sprites) {
    sprites.Add(wheel, Wheel);
    // The zone is captured by value, because the registered function is called with a box later,
    // when the loop's variable is gone.
    for (int zone = 0; zone < WheelZones::zoneCount; ++zone)
        sprites.Add(WheelZoneSprite(zone),
                    [zone](const Box& box, const Options&) { return WheelZone(zone, box); });
    sprites.Add(coin, Coin);
    sprites.Add(gift, Gift);
    sprites.Add(lock, Lock);
    sprites.Add(ad, AdIcon);
    sprites.Add(noAds, NoAds);
    sprites.Add(balls, Balls);
    sprites.Add(damage, Bolt);
    sprites.Add(income, CoinStack);
    sprites.Add(star, Star);
    sprites.Add(trophy, Trophy);
    sprites.Add(camera, Camera);
    sprites.Add(warningPill, WarningPill);
    sprites.Add(ring, Ring);
}
