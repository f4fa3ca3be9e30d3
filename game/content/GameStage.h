#pragma once

#include <memory>
#include <string>

#include "game/content/ResourcePath.h"
#include "game/content/StageDefinition.h"
#include "platform/ui/Graphics.h"

// A stage of the catalogue: what the stage choice shows at once, where the definition lies and,
// once loaded in this run, the definition itself.
class GameStage {
public:
    GameStage() = default;
    GameStage(int identifier, std::string name, std::shared_ptr<Engine::Sprite> preview,
              StageResourcePath definitionPath)
        : identifier_(identifier),
          name_(std::move(name)),
          preview_(std::move(preview)),
          definitionPath_(std::move(definitionPath)) {}

    int Identifier() const { return identifier_; }
    const std::string& Name() const { return name_; }
    const std::shared_ptr<Engine::Sprite>& Preview() const { return preview_; }
    const StageResourcePath& DefinitionPath() const { return definitionPath_; }
    const std::shared_ptr<::StageDefinition>& StageDefinition() const { return stageDefinition_; }
    void SetStageDefinition(std::shared_ptr<::StageDefinition> value) {
        stageDefinition_ = std::move(value);
    }

private:
    int identifier_ = 0;
    std::string name_;
    std::shared_ptr<Engine::Sprite> preview_;
    StageResourcePath definitionPath_;
    std::shared_ptr<::StageDefinition> stageDefinition_;  // never saved with the catalogue
};
