// The pictures of the results report: the camp comparison table's ground, the graph and evaluation backgrounds
// by result, the evaluation's heading, its emblems and its grade marks.
#pragma once

#include <string>

#include "tools/artgen/image.h"

namespace artgen {

inline constexpr int kReportWidth = 800, kReportHeight = 640;
inline constexpr int kComparisonWidth = 608, kComparisonHeight = 432;

// ejinei.bmp: 608 × 432, the label column and eight camp blocks of 122 in two rows of four, 216 apart.
Image MakeComparisonTable();
// end<n>_bg1.bmp: 800 × 640, the graph pages' ground for a result (0 great victory, 1 victory, 2 defeat,
// 3 draw) with the plot's dark well at (101, 46)-(701, 546) and the result's name.
Image MakeGraphBackground(int result);
// end<n>_bg2.bmp: 800 × 640, the evaluation page's ground with the five blocks' labels.
Image MakeEvaluationBackground(int result);
// evaluation.bmp: 320 × 72, the heading over the emblem.
Image MakeEvaluationHeading();
// emblem.bmp: six 320 × 240 emblems, grades 0-5, stacked.
Image MakeEmblems();
// rank.bmp: six 64 × 64 grade marks, grades 0-5, stacked.
Image MakeGradeMarks();

// The endings: kind 0 campaign 1 won, 1 campaign 1 lost, 2 campaign 2 won, 3 campaign 2 lost.
inline constexpr int kEndingBandHeight = 52;
int EndingBandCount(int kind);
// staff<xx>01.bmp: 800 × 640, the ending's picture.
Image MakeEndingPicture(int kind);
// staff<xx>02.bmp: 800 wide, the ending's lines of text in bands of 52.
Image MakeEndingBands(int kind);
// staff.bmp: 400 × 2000, the staff roll: the project's name and its roles.
Image MakeStaffRoll();
// end.bmp: 400 × 208, the closing picture in four bands of 52.
Image MakeClosingPicture();
// end_camptitle.bmp: 480 × 56, the troop roll's title.
Image MakeTroopRollTitle();
// end_campt.bmp: 150 × 258, one header of 43 rows per layer (0-5).
Image MakeTroopRollHeaders();

// Writes PNGs of the endings with their text bands and of the report's grounds by result into a folder.
void WriteEndingPictures(const std::string& folder);

}  // namespace artgen
