#pragma once

// Lets fighter model and projectile templates made from data carry the fighter scripts
// (FixWeapons, SelectionParameters, ValdrinShield, QuillonProjectile).
void RegisterFighterScriptComponents();
