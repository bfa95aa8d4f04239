// Surface results as the graphics classes name them, and the retry rule every surface call follows.
#pragma once

#include "lib/error.h"
#include "platform/hresult.h"
#include "platform/surface.h"

constexpr HRESULT DD_OK = 0;
constexpr HRESULT DDERR_SURFACEBUSY = static_cast<HRESULT>(0x887601AEu);
constexpr HRESULT DDERR_SURFACELOST = static_cast<HRESULT>(0x887601C2u);
constexpr HRESULT DDERR_WASSTILLDRAWING = static_cast<HRESULT>(0x8876021Cu);
constexpr HRESULT DDERR_CANTCREATEDC = static_cast<HRESULT>(0x88760249u);
constexpr HRESULT DDERR_INVALIDPARAMS = static_cast<HRESULT>(0x80070057u);

// Blit flags: a transparent copy leaves out the source's key colour; 0x8000 asks for it in GDI mode too.
constexpr DWORD DDBLTFAST_SRCCOLORKEY = 0x1;
constexpr DWORD DDBLTFAST_WAIT = 0x10;
constexpr DWORD kBltTransparentGdi = 0x8000;

HRESULT SurfaceHResult(platform::SurfaceResult result);

// The surface never keeps answering "still drawing" or "lost" for ever; past this many tries the call
// counts as failed rather than hanging the drawing thread.
constexpr int kSurfaceRetries = 1000;

// Repeats the call while it answers "still drawing"; on "lost" runs restore and repeats; DD_OK and
// DDERR_SURFACEBUSY end it (their result returned); any other result, or too many tries, throws
// tqCDirectDrawError with the failure code. Extra results that also end the call can be named.
template <class Call, class Restore>
HRESULT RetrySurfaceCall(Call&& call, Restore&& restore, int failureCode, HRESULT alsoEnds = DD_OK) {
  for (int attempt = 0; attempt < kSurfaceRetries; ++attempt) {
    HRESULT result = SurfaceHResult(call());
    if (result == DDERR_WASSTILLDRAWING) continue;
    if (result == DDERR_SURFACELOST) {
      restore();
      continue;
    }
    if (result == DD_OK || result == DDERR_SURFACEBUSY || result == alsoEnds) return result;
    break;
  }
  throw new tqCDirectDrawError(failureCode, nullptr);
}

// Locks a rectangle of the surface (null: the whole), repeated while it answers "still drawing"; the
// description then starts at the rectangle's first pixel and has its size. A rectangle outside the
// surface answers DDERR_INVALIDPARAMS.
HRESULT LockSurfaceRect(platform::Surface& surface, const RECT* rect, platform::LockedSurface* locked);
