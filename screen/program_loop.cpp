// The program's message loop and the library errors that escape it.
#include "screen/program_loop.h"

#include "lib/app_core.h"
#include "lib/error.h"

bool RunProgramMessageLoop(tqCApp& app) {
  try {
    app.MessageLoop();
    return true;
  } catch (tqCError* error) {
    // Each error kind knows its own text; a null text asks it for that.
    error->Show(tqCApp::GetMainWindowHandle(), nullptr);
    delete error;
    return false;
  }
}
