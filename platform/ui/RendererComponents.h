#pragma once

// Lets template data carry the drawing components (see TemplateAsset):
//   MeshRenderer, SkinnedMeshRenderer: materials (Material names joined by ';'), lightmapIndex,
//                                      lightmapScaleOffset (scale x, scale y, offset x, offset y)
//   SpriteRenderer: sprite (a Sprite by name), materials, color (r g b a)
//   Camera: clearFlags (1 sky, 2 solid colour, 3 depth, 4 nothing), cullingMask,
//           backgroundColor (r g b a), depth, fieldOfView, orthographic, orthographicSize
//   Animator: no fields
// Materials and sprites are found in the template's own bundle, then in the built-in resources;
// objects built from one template share them, as they share any asset.
namespace Engine {

void RegisterRendererComponents();

}  // namespace Engine
