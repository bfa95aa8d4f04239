// The three terrain tables: movement cost "地形移動表", avoidance "地形回避表" and transportable terrain
// "輸送可能地形（搭載及び発進が可能となる地形）", one column per terrain right of a fixed label column.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "lib/bitmap.h"
#include "lib/control.h"
#include "windows/list_window_frame.h"

struct KWTCTerrain;
class KWTCLandTableWindow;

constexpr const char* KWTC_LANDMOVELISTWINDOW_CNAME = "KWTC_LANDMOVELISTWINDOW_CNAME";
constexpr const char* KWTC_LANDAVOIDLISTWINDOW_CNAME = "KWTC_LANDAVOIDLISTWINDOW_CNAME";
constexpr const char* KWTC_LANDTRANSPORTLISTWINDOW_CNAME = "KWTC_LANDTRANSPORTLISTWINDOW_CNAME";

constexpr int kLandTableBox = 1000;
constexpr int kLandTableCorner = 1002;
constexpr int kLandTableLabelWidth = 128;
constexpr int kLandTableHeadHeight = 128;
constexpr int kLandTableStep = 24;  // column width and row height

enum class KWTCLandTableKind { kMove, kAvoid, kTransport };

// 22 movement types, or 18 carriers.
int LandTableRowCount(KWTCLandTableKind kind);
// The height H of the labels and columns: the head and the rows.
int LandTableHeight(KWTCLandTableKind kind);
const char* LandTableRowLabel(KWTCLandTableKind kind, int row);
// The value of the terrain at list position in table row k.
std::string LandTableCellText(KWTCLandTableKind kind, const KWTCTerrain& terrain, int position, int row);
// The lines of a name written downwards, one character each; "ー" becomes "l" (flagged to be drawn further
// right) so that it reads as a vertical stroke.
struct KWTCDownwardCharacter {
  std::string text;
  bool stroke;
};
std::vector<KWTCDownwardCharacter> DownwardCharacters(const char* name, std::size_t size);

class KWTCLandTableListBox : public tqCListBox {
 public:
  explicit KWTCLandTableListBox(KWTCLandTableWindow* owner);
  void DrawItem(const DRAWITEMSTRUCT* item) override;

 private:
  KWTCLandTableWindow* owner_;
};

class KWTCLandMoveListBox : public KWTCLandTableListBox {
 public:
  using KWTCLandTableListBox::KWTCLandTableListBox;
};
class KWTCLandAvoidListBox : public KWTCLandTableListBox {
 public:
  using KWTCLandTableListBox::KWTCLandTableListBox;
};
class KWTCLandTransportListBox : public KWTCLandTableListBox {
 public:
  using KWTCLandTableListBox::KWTCLandTableListBox;
};

class KWTCLandTableWindow : public KWTCListWindowFrame {
 public:
  int OnMessage(tqCMessage& message) override;
  void DrawColumn(const DRAWITEMSTRUCT& item) const;
  HWND GetList() const { return list_ != nullptr ? list_->window : nullptr; }
  KWTCLandTableKind GetKind() const { return kind_; }
  const tqCBitmap* GetLabelPicture() const { return labels_.get(); }

 protected:
  KWTCLandTableWindow(const char* className, tqCWindow* mainWindow, UINT closeMessage, KWTCLandTableKind kind,
                      const char* pictureName);
  // Made by each table's constructor, once its list box kind is known.
  void Build(const char* caption, KWTCLandTableListBox* list);

 private:
  void BuildLabels();

  KWTCLandTableKind kind_;
  int height_;
  std::unique_ptr<tqCBitmap> picture_;
  std::unique_ptr<tqCBitmap> labels_;
  KWTCLandTableListBox* list_ = nullptr;
};

class KWTCLandMoveListWindow : public KWTCLandTableWindow {
 public:
  explicit KWTCLandMoveListWindow(tqCWindow* mainWindow);
};

class KWTCLandAvoidListWindow : public KWTCLandTableWindow {
 public:
  explicit KWTCLandAvoidListWindow(tqCWindow* mainWindow);
};

class KWTCLandTransportListWindow : public KWTCLandTableWindow {
 public:
  explicit KWTCLandTransportListWindow(tqCWindow* mainWindow);
};
