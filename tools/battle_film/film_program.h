// The battle film tool's program: one of the golden films' fights played in the battle window, once to learn its
// length, then again up to its middle frame, held there for a screenshot, and on with the wall clock to its end.
#pragma once

// Runs on the user-interface thread with the program folder set: the game's battle art comes from its rf folder.
// Both plays build every frame in order as fast as they can be built, so that the held frame is the same on any
// machine. Prints "film of scene kind K: N frames" (K the kind the set-up chose), then "held at frame M: window
// X Y W H" once the middle frame is on the window; a line or the end of the standard input lets the film go on,
// and "ended at frame N" follows (a late frame may end it a little later than the first play: on the wall clock
// the draw thread skips frames when it falls behind). Answers 0 when the film played to its end, else 1.
int RunBattleFilmProgram(int fight);
