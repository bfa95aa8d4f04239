// The weapons a country may produce: three lists of 200 (air, ground, sea), with the converters of older saves.
#pragma once

#include <bit>
#include <cstdint>
#include <span>

#include "model/game_date.h"

static_assert(std::endian::native == std::endian::little, "the producible lists are saved as they lie in memory");

class KWTCGameState;
struct KWTCProductType;

// List 0 air weapons (layers 0-2), 1 ground weapons (layer 3), 2 sea weapons (layers 4-5): the
// weapon's layer group.
constexpr int kProducibleListCount = 3;
constexpr int kProducibleListCapacity = 200;
// Answer of KWTCProducibleList::Add when the list has no free entry.
constexpr int kProducibleListFull = -1;

// Sizes of the blocks of older saves: three lists of 10 entries (versions 2-5) and of 40
// entries (versions 6-7).
constexpr int kOldProducibleList60Entries = 10;
constexpr int kOldProducibleList240Entries = 40;

#pragma pack(push, 1)
// One country's block, 1200 bytes, saved whole and copied into the campaign record. An entry holds
// weapon id + 1; 0 marks a free entry, and free entries may lie between used ones.
struct KWTCProducibleList {
  std::uint16_t entries[kProducibleListCount][kProducibleListCapacity];

  // List k is 0-2 throughout; i is 0-199.
  static int Capacity(int list);
  int Get(int list, int i) const;
  bool Contains(int list, int id) const;
  bool ContainsAny(int id) const;
  // Stores id + 1 in the first free entry of the list and answers list × 200 + its position;
  // kProducibleListFull (nothing changed) when the list has no free entry.
  int Add(int list, int id);
  bool HasFreeEntry(int list) const;
  // Clears the first entry, lists 0, 1, 2 in turn, that holds id + 1.
  void Remove(int id);
  void Clear();

  // Fills the lists with the weapons of the production type available on the reference date
  // (taken at hour 0): each pass adds the newest weapon left of every weapon type, so the newest
  // come first and the types interleave. Weapons set in the type's weapon set without a dated
  // entry are always available; with skipDevelopment, weapons whose entry carries the development
  // flag are left to be developed.
  void Build(const KWTCProductType& type, const KWTCGameDate& reference, bool skipDevelopment,
             const KWTCGameState& game);
};
#pragma pack(pop)
static_assert(sizeof(KWTCProducibleList) == 1200);

// Copies the block of a save of versions 2-5 (three lists of 10 little-endian entries, 60 bytes)
// into the first 10 entries of each list; the other entries are not touched.
void ConvertOldProducibleList60(KWTCProducibleList& block, std::span<const std::uint8_t, 60> old);
// The same for versions 6-7: three lists of 40 entries, 240 bytes, into the first 40 entries.
void ConvertOldProducibleList240(KWTCProducibleList& block, std::span<const std::uint8_t, 240> old);
