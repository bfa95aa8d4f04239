// The battle film tool's program: one of the golden films' fights played in the battle window, once as fast as
// its frames can be built to learn its length, then on the wall clock, held at its middle frame.
#pragma once

// Runs on the user-interface thread with the program folder set: the game's battle art comes from its rf folder.
// Prints "film of scene kind K: N frames" (K the kind the set-up chose), then "held at frame M: window X Y W H" once
// the middle frame is on the window; a line or the end of the standard input lets the film go on, and "ended at frame
// N" follows. Answers 0 when the film played to its end as long as the first time, else 1.
int RunBattleFilmProgram(int fight);
