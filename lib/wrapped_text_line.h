// Cutting a Shift-JIS text into display lines of a byte width, for the screens that show long texts.
#pragma once

// Copies the next display line of text from position into destination (room for maximum + 1 bytes): at most
// maximum bytes, a double-byte character never split, carriage returns dropped, a line feed ending the line
// and empty lines skipped. Answers where the next line starts, or -1 (destination empty) when no line is left.
int GetWrappedTextLine(char* destination, const char* text, int position, int maximum);
