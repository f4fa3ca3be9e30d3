/*
 * Collects the star images in child order, so index 0 is the first star, and paints them for the
 * chosen count.
 */
#include "game/menus/RateMePopup.h"

void RateMePopup::Awake() {
    Popup::Awake();
    starImageList.clear();
    if (Engine::Transform* holder = starHolder.Get())
        for (int i = 0; i < holder->childCount(); ++i)
            starImageList.emplace_back(
                holder->GetChild(i)->gameObject().GetComponent<Engine::Image>());
}

void RateMePopup::SetActiveStarCount(int starCount) {
    selectedStars = starCount;
    // A count of 3 lights indexes 0 to 2.
    for (std::size_t i = 0; i < starImageList.size(); ++i)
        if (Engine::Image* star = starImageList[i].Get())
            star->sprite =
                static_cast<int>(i) < starCount ? enabledStarGraphic : disabledStarGraphic;
}

void RateMePopup::AcceptingAction() {
    // Three stars stop here; four set the flag and open the listing.
    if (selectedStars <= 3)
        return;
    Engine::StoredSettings::SetInt(kRateMeShownKey, 1);
    Engine::StoredSettings::Save();
    Engine::Application::OpenURL(storeListingAddress + Engine::Application::identifier());
}
