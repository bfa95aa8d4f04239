// Window faces and button strips of the main screen: information panel, tool and troop command windows.
#pragma once

#include <string>

#include "tools/artgen/image.h"

namespace artgen {

// large = the 20-pixel variant of the panel (CharSizeBig).
Image MakePanelTop(bool large);
Image MakePanelUnder(bool large);
Image MakePanelWeapons(bool large);
Image MakePanelButtons(bool large);
Image MakeToolFace();
Image MakeToolButtons();
Image MakeCommandFace();
Image MakeCommandButtons();
Image MakeQuickTroop();
Image MakeBackground();
// The detail dialogs' shared strip: plain button faces and bars until those dialogs draw their own.
Image MakeInfoButtons();
// think.bmp: the think-progress window's faces, bars, radar frames and stop buttons.
Image MakeThinkFace();

// A country's colour as the game shows it: the art's blue turned by the country's hue; 8 is neutral grey.
Rgb CountryColour(int country);

}  // namespace artgen
