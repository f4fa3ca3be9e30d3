#pragma once

// The developer scenes ("TesmaroIdentityTest", "TesmaroAdsTest", "TestingSelection",
// "CustomNetworkPlay") and the counter's template "FPSManager". None is reached from the menus; a
// script loads them by name.
void RegisterDeveloperTemplates();
void RegisterDeveloperScenes();
