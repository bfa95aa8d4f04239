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
// The latched buttons along the top: saved games and auto saves (hidden when saving) into sources, and
// choose, delete one and delete all into modes. Their command ids follow firstModeId: choose, delete one,
// delete all, saved games, auto saves. Choose and saved games start latched.
void MakeSaveLoadButtons(tqCWindow* dialog, bool save, int firstModeId, KWTCImageButton* (&modes)[3],
                         KWTCImageButton* (&sources)[2]);
// Latches choose or delete one, and releases delete all.
void LatchSaveLoadMode(KWTCImageButton* const (&modes)[3], bool deleteMode);
// Latches saved games or auto saves.
void LatchSaveLoadSource(KWTCImageButton* const (&sources)[2], bool autoSaves);

// The picture face of a save and load dialog: the background's size plus the frame, centred on the
// opener's client area and kept in the work area; the caption.
void PlaceSaveLoadDialog(tqCDialog& dialog, const tqCBitmap& background, const char* caption);
// WM_PAINT and WM_ERASEBKGND from the background.
void PaintSaveLoadFace(HWND window, const tqCBitmap& background);
void EraseSaveLoadFace(HWND window, HDC dc, const tqCBitmap& background);
// The face messages the dialogs answer alike: WM_PAINT (hiding the opener at the first paint unless it is
// hidden already), WM_ERASEBKGND, and WM_NCHITTEST dragging by any point of the client area. True when
// the message was answered.
bool HandleSaveLoadFace(tqCDialog& dialog, const tqCBitmap& background, bool& parentHidden, tqCMessage& message);
// The first row shown after a wheel turn (WM_MOUSEWHEEL's wParam) over a list of count entries showing
// rows at once from first; -1 when the list stays where it is.
int WheeledFirstRow(WPARAM wParam, int count, int first, int rows);
// The dialog's picture from the bmp\ folder; empty when it cannot be read (no message).
void LoadSaveLoadPicture(tqCBitmap& background, const char* fileName);
