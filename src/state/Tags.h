#pragma once

// Every tag the game looks objects up by, written once: the scenes set them and the game and the
// tools find objects through them.
namespace Tags {

// The board's controller: the pyramid, the launcher and the hub find one another through it.
inline constexpr const char* gameController = "GameController";
// A locked row's button and a cube's gift box: the launcher tells a tap on one from the other.
inline constexpr const char* lock = "Lock";
inline constexpr const char* giftBox = "Giftbox";
// The balls the leaderboard's little pyramid throws.
inline constexpr const char* leaderboardBall = "LeaderboardBall";
// The loading scene's controller, and the banner's backdrop canvas.
inline constexpr const char* levelController = "Level Controller";
inline constexpr const char* bannerBackground = "BannerBackgroundCanvas";

}  // namespace Tags
