// The save question asked before a running game is abandoned; the main window's save commands use it.
#pragma once

#include "flow/save_confirm_dialog.h"
