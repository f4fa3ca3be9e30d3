/*
 * Keeps the stages in one ordered list of shared pointers, which StageManager walks for its
 * lookups and loads.
 */
#pragma once

#include <memory>
#include <vector>

#include "foundation/engine/editor/InspectorList.h"
#include "game/content/GameStage.h"

// Gives the list of stages a type name of its own and inherits the base constructors unchanged.
class GameStageInspectorList
    : public Extensions::Engine::EditorUtilities::InspectorList<std::shared_ptr<GameStage>> {
public:
    using InspectorList::InspectorList;
};

// The stage catalogue asset.
class StageSet {
public:
    GameStageInspectorList gameStages;

    GameStageInspectorList& Stages() { return gameStages; }
    const GameStageInspectorList& Stages() const { return gameStages; }
    int Count() const { return gameStages.Count(); }
    // Forgets every loaded definition.
    void Clean();
};
