#pragma once

#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "support/SingletonTestAccess.h"

// A fresh engine with the game's object templates, and managers that forget the previous run.
class GameFixture : public EngineFixture {
protected:
    void SetUp() override {
        SingletonTestAccess::ResetAll();
        EngineFixture::SetUp();
        RegisterGameTemplates();
    }
    // A second run of the game on the same data folder.
    void RestartGame() {
        Restart();
        SingletonTestAccess::ResetAll();
        RegisterGameTemplates();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        SingletonTestAccess::ResetAll();
    }
};
