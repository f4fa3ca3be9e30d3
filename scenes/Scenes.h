#pragma once

// Registers every scene of the game with its build index and every object template.
void RegisterGameScenes();

// Registers the object templates only (tests build scenes of their own).
void RegisterGameTemplates();
