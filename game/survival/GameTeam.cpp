/*
 * Keeps a team's members with their health ratios and one selected member. InitializeMembers must
 * come first, since the health list is matched to members by position. Lookups by identifier scan
 * in team order, so the first match wins.
 */
#include "game/survival/GameTeam.h"

#include <stdexcept>

#include "foundation/system/FloatExtensions.h"

GameTeamMember::GameTeamMember(int character, float health)
    : characterIdentifier(character), healthRatio(Extensions::System::ClampToUnit(health)) {}

void GameTeamMember::SetHealthRatio(float value) {
    healthRatio = Extensions::System::ClampToUnit(value);
}

void GameTeam::InitializeMembers(const std::vector<int>& characterIdentifiers) {
    // The selection points into the old list.
    selectedMember = nullptr;
    gameTeam.clear();
    for (int id : characterIdentifiers)
        gameTeam.emplace_back(id, 1.0f);
}

// Stops at the shorter list: two healths for three members leave the third unchanged, and surplus
// healths are ignored.
void GameTeam::SetMemberHealths(const std::vector<float>& healthList) {
    for (std::size_t i = 0; i < healthList.size() && i < gameTeam.size(); ++i)
        gameTeam[i].SetHealthRatio(healthList[i]);
}

bool GameTeam::IsAbleToFight() const {
    for (const auto& member : gameTeam)
        if (!member.IsDead())
            return true;
    return false;
}

// The range is tested on the signed index, before the cast would turn -1 into a huge position.
GameTeamMember& GameTeam::operator[](int index) {
    if (index < 0 || index >= MemberCount())
        throw std::out_of_range("GameTeam: index outside the team");
    return gameTeam[static_cast<std::size_t>(index)];
}

bool GameTeam::ContainsMemberWithIdentifier(int character) const {
    for (const auto& member : gameTeam)
        if (member.CharacterIdentifier() == character)
            return true;
    return false;
}

GameTeamMember* GameTeam::GetMemberWithIdentifier(int character) {
    for (auto& member : gameTeam)
        if (member.CharacterIdentifier() == character)
            return &member;
    return nullptr;
}

// An identifier outside the team clears the selection, because the lookup then gives null.
void GameTeam::SelectMemberWithIdentifier(int character) {
    selectedMember = GetMemberWithIdentifier(character);
}
