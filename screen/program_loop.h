// The program's message loop as the run drives it: a library error that escapes the loop is shown before
// the program closes, never lost.
#pragma once

class tqCApp;

// Runs the application's message loop until WM_QUIT (true). A library error (tqCError family) that escapes
// it is shown with its own text over the main window and deleted (false); the program then closes as
// after the loop.
bool RunProgramMessageLoop(tqCApp& app);
