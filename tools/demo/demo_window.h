// The demonstration window of the platform layer: a menu, a button, an edit field and Japanese text, with
// its layout on the desktop and a check of a screenshot against it.
#pragma once

#include <string>

// The program of the demonstration: its window and message loop; what happens is written to reportPath
// (UTF-8 lines "ready", "edit=TEXT", "clicks=N"). Answers the exit code.
int RunDemoProgram(const std::string& reportPath);

// Checks an X server screenshot (XWD file) of the demonstration at desktop scale 1 with the desktop at the
// screen's top-left corner; answers an empty string when it shows the window correctly, else what is wrong.
std::string CheckDemoScreenshot(const std::string& xwdPath);
