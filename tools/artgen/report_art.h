// The pictures of the rules' pop-ups: the event message, the action reports with their bars, and the
// game-end notice.
#pragma once

#include "tools/artgen/image.h"

namespace artgen {

// The action a report picture shows.
enum class ReportKind { Occupation, Destruction, Repair, Reinforcement };

// event_s.bmp: 284 × 56, a well for the unit icon and room for two lines.
Image MakeEventFace();
// occupation, destruction, repair, reinforcement: 17 rows of 360 × 300, one per building picture, each with
// the same empty bar band at (148, 272)-(348, 288).
Image MakeReportPictures(ReportKind kind);
// jinei_btn.bmp: 23 bars of 200 × 16; row 14 neutral, rows 15-22 the camps 0-7.
Image MakeCampBars();
// end_s.bmp: three rows of 400 × 320: capital lost, troops lost, victory.
Image MakeEndNotice();

}  // namespace artgen
