#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/navigation/Popup.h"
#include "platform/ui/Image.h"

// Asks for a rating; more than three stars lead to the store's page of the game, once for good.
class RateMePopup : public Popup {
public:
    static constexpr TemplateAttribute Template{"RateMePopup"};
    static constexpr const char* kRateMeShownKey = "RateMeShown";

    Engine::Ref<Engine::Transform> starHolder;
    std::shared_ptr<Engine::Sprite> enabledStarGraphic;
    std::shared_ptr<Engine::Sprite> disabledStarGraphic;
    std::string iosGameURI;
    std::vector<Engine::Ref<Engine::Image>> starImageList;
    int selectedStars = 5;
    // The store's listing address; the application's identifier follows it.
    std::string storeListingAddress = "market://details?id=";

    void SetActiveStarCount(int starCount);

protected:
    void Awake() override;
    void AcceptingAction() override;
};
