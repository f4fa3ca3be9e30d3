#pragma once

#include <cstdint>

// Operations on single-precision floats, the value first.
namespace Extensions::System {

// Clamps into the range of the two bounds, given in either order.
float ClampTo(float f, float min, float max);
float ClampToUnit(float f);
float ClampToPositive(float f);
bool IsDefinite(float f);
bool InRange(float f, float min, float max);
float RemapTo(float f, float sourceMin, float sourceMax, float targetMin, float targetMax);
float RemapToUnit(float f, float sourceMin, float sourceMax);
// A multiple of 1 or more rounds f / multiple half away from zero. A smaller positive multiple
// steps up from the floor of f and takes the nearer step (the upper on a tie); a multiple too
// small to move a float at f gives f unchanged. A multiple of 0 or less (or not a number)
// throws ArgumentOutOfRangeException.
float RoundToNearest(float f, float multiple);
float Sign(float x);
bool ToBool(float f);
float ToPrecision(float f, std::int32_t digits);
float WrapTo(float f, float min, float max);
float WrapToUnit(float f);

}  // namespace Extensions::System
