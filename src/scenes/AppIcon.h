#pragma once

class World;

// The game's icon as a scene: the top rows of the pyramid in their row colours with the apex
// opened, seen the way the board's camera sees the board, over its sky. The build draws it at
// every size the desktop's launcher asks for. (A ball would be a speck: the sprite sheet draws
// balls at most a few dozen pixels wide, whatever the picture's size.)
class AppIcon {
public:
    // The rounded corners of the icon's square, as a fraction of its side.
    static constexpr float cornerRadius = 0.18f;

    // Fewer rows on small icons, so that every cube stays a few pixels wide.
    static int RowsFor(int side);
    // The camera and the board's art of an icon of that many rows, framed for a square picture.
    static void Build(World& world, int rows);
};
