#pragma once

#include <concepts>

// Showing and hiding a branch of the interface through its fade group: one opacity, one switch
// for its controls, one for whether it catches pointer input.
namespace Extensions::Engine::UI {

template <typename G>
concept FadeGroup = requires(G& group) {
    { group.alpha } -> std::convertible_to<float>;
    { group.interactable } -> std::convertible_to<bool>;
    { group.blocksRaycasts } -> std::convertible_to<bool>;
};

template <FadeGroup G>
void EnableAllInteraction(G& group) {
    group.interactable = true;
    group.blocksRaycasts = true;
}

template <FadeGroup G>
void DisableAllInteraction(G& group) {
    group.interactable = false;
    group.blocksRaycasts = false;
}

template <FadeGroup G>
void ShowAndActivate(G& group) {
    group.alpha = 1.0f;
    EnableAllInteraction(group);
}

template <FadeGroup G>
void HideAndDeactivate(G& group) {
    group.alpha = 0.0f;
    DisableAllInteraction(group);
}

}  // namespace Extensions::Engine::UI
