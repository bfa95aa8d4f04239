// What the single-game and campaign save and load dialogs share: their template, the questions, deleting
// listed files, the latched buttons and the picture face.
#pragma once

#include <string>
#include <vector>

#include "flow/save_entry.h"
#include "lib/bitmap.h"
#include "lib/dialog_kinds.h"

class KWTCImageButton;

// Template 150: a captioned popup without items; the dialogs give it its caption and size.
constexpr int kSaveLoadTemplate = 150;
void RegisterSaveLoadTemplate();

// Asks (caption "確認", Yes/No) whether the entry is to be written or read: true for Yes.
bool ConfirmSaveLoadChoice(HWND owner, bool saveMode, int index, const KWTCSaveEntry& entry);
// Deletes the entry's file after the question; true only when a file was deleted. A failure is told.
bool DeleteSaveEntry(HWND owner, const KWTCSaveEntry& entry);
// Asks before the listed files are deleted; true for Yes.
bool ConfirmDeleteAll(HWND owner);
// Deletes every listed file that exists, without further messages.
void DeleteListedFiles(const std::vector<KWTCSaveEntry>& entries);

// Shows a latched button on or off.
void LatchButton(KWTCImageButton* button, bool on);

// The picture face of a save and load dialog: the background's size plus the frame, centred on the
// opener's client area and kept in the work area; the caption.
void PlaceSaveLoadDialog(tqCDialog& dialog, const tqCBitmap& background, const char* caption);
// WM_PAINT and WM_ERASEBKGND from the background.
void PaintSaveLoadFace(HWND window, const tqCBitmap& background);
void EraseSaveLoadFace(HWND window, HDC dc, const tqCBitmap& background);
// The dialog's picture from the bmp\ folder; empty when it cannot be read (no message).
void LoadSaveLoadPicture(tqCBitmap& background, const char* fileName);
