#pragma once

// How the sounds of a turn are tuned as it goes, so that a volley of many balls, each taking the
// same path down the pyramid, is not heard as one phrase over and over: the cubes' pops and the
// balls' hops climb a pentatonic scale one step for each scoring ball of the turn (two octaves,
// then round again), a hit sounds lower the further down the pyramid it lands and higher as its
// cube wears thin, and the coins of a payout climb as they land.
class TurnPitch {
public:
    // The combo's step of the scale: 1 for a combo of 0, 2 semitones up at 1, 4 at 2, 7 at 3 ...
    // 21 at 9, and 1 again at 10.
    static float ForCombo(int combo);
    // 1 at the apex, a whole tone lower each row down; up to a fifth higher as the cube's power
    // is worn from its start (worn 0 to 1).
    static float ForHit(int rowIndex, float worn);
    // The k-th of n coins landing in the counter: an even climb through a fifth.
    static float ForCount(int landed, int of);
};
