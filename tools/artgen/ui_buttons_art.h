// The dialogs' button strips of the bmp folder, each laid out as its picture-button classes read it.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

Image MakeCampMarks();           // cmark18_14
Image MakeListUnitHeaders();     // list_unit
Image MakeListWeaponHeaders();   // list_weapon
Image MakeListProductHeaders();  // list_product
Image MakeSmallButtons();        // btn48x16
Image MakeEnvButtons();          // env_btn
Image MakePanelFigButtons();     // panel_fig_btn: yes/no, arm-class icons, levels, marks and bars
Image MakeChangeButtons();       // change_btn: arms-set panels, row strips, buttons and class marks
Image MakeIncomeFace();          // income
Image MakeFillTroopFace();       // filltroop
Image MakeMergeFace();           // merge
Image MakeEndButtons();          // end_btn
Image MakeAutoMoveButtons();     // automove_sub
Image MakeTitleButtons();        // title_btn
Image MakeMissionButtons();      // mission_btn
Image MakeSaveLoadButtons();     // svld_btn: buttons, scroll arrows and thumb, camp marks, list rows
Image MakeSelMapButtons();       // sel_map_btn: buttons, text button faces and two scroll bars
Image MakeDevelopButtons();      // develop_btn

}  // namespace artgen
