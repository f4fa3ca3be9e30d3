#pragma once

// Lets template data (the stages' scene objects, the fighters' projectiles) carry the visual
// effect components, each with its fields under their own names: numbers as text, vectors as
// numbers joined by spaces, flags as "true" or "false", per-material lists of numbers joined by
// spaces and of textures (names) joined by ';'. Textures and materials are found in the
// template's own bundle, then in the built-in resources.
void RegisterEffectComponents();
