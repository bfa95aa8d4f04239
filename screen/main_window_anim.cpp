// The main window's side of the map animations: the rules' quick animations, which run on the thread that
// executes the order, go to the map window.
#include <vector>

#include "model/map/hex_geometry.h"
#include "screen/main_window.h"
#include "screen/map_window.h"

void NRXCMainWindow::FlashHex(int column, int row) {
  if (mapView_ != nullptr) mapView_->FlashHex(column, row);
}

void NRXCMainWindow::AnimateExchange(int fromColumn, int fromRow, int toColumn, int toRow) {
  if (mapView_ != nullptr) mapView_->AnimateExchange(fromColumn, fromRow, toColumn, toRow);
}

void NRXCMainWindow::AnimateExplosion(int column, int row, bool large) {
  // The callers play their own sound.
  if (mapView_ != nullptr) mapView_->AnimateExplosion(column, row, false, large);
}

void NRXCMainWindow::AnimateBlastList(const KWTCHexPos* cells, int count) {
  if (mapView_ == nullptr || cells == nullptr || count <= 0) return;
  mapView_->AnimateBlastList(std::vector<KWTCHexPos>(cells, cells + count));
}

void NRXCMainWindow::AnimateStrike(int column, int row, int country, int troop) {
  if (mapView_ != nullptr) mapView_->AnimateStrike(column, row, country, troop);
}

void NRXCMainWindow::AnimateAreaBlast(int column, int row) {
  if (mapView_ != nullptr) mapView_->AnimateAreaBlast(column, row);
}
