#pragma once

// Registers the "AudioManager" and "SwitchToAuthManager" object templates.
void RegisterStartupTemplates();
