// The generals of general.dat: seven texts per general, shown by the generals window.
#pragma once

#include <cstddef>

#pragma pack(push, 1)
struct KWTCGeneral {
  char name[64];
  char secondName[64];  // a second name line (the reading of the name)
  char rank[24];
  char post[64];
  char era[24];
  char battleRecord[256];
  char remarks[256];
};
#pragma pack(pop)
static_assert(sizeof(KWTCGeneral) == 752);
