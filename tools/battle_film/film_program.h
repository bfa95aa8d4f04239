// The battle film tool's program: a fight played in the battle window, once to learn its length, then again up to
// its middle frame (or a chosen one), held there for a screenshot, and on with the wall clock to its end.
#pragma once

// A fight of the game's own weapons and battle units: each side's weapon, the arm slot it fires, its units before and
// after and the hits it scores, the strike order (0 equal, 1 the attacker first, 2 the defender first) and the
// distance.
struct KWTCFilmOfWeapons {
  struct Side {
    int weapon = 0, slot = 0, before = 10, after = 10, hits = 0;
  };
  Side sides[2];
  int order = 0, distance = 1;
};

// Runs on the user-interface thread with the program folder set: the game's battle art comes from its rf folder,
// and a fight of weapons reads the weapons and battle units of its data files too; without one the fight is one of
// the golden films' fights. Both plays build every frame in order as fast as they can be built, so that the held
// frame is the same on any machine. Prints "film of scene kind K: N frames" (K the kind the set-up chose), then
// "held at frame M: window X Y W H" once the held frame is on the window (hold: that frame, -1 the middle); a line
// or the end of the standard input lets the film go on, and "ended at frame N" follows (a late frame may end it a
// little later than the first play: on the wall clock the draw thread skips frames when it falls behind). Answers
// 0 when the film played to its end, else 1.
int RunBattleFilmProgram(int fight, const KWTCFilmOfWeapons* weapons = nullptr, int hold = -1);
