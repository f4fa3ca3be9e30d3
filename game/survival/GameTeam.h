#pragma once

#include <vector>

// A fighter of a team with its health ratio (1 is full health).
class GameTeamMember {
public:
    static constexpr float kDeadBelow = 1e-4f;
    static constexpr float kFullAbove = 0.9999f;

    int characterIdentifier = 0;
    float healthRatio = 1.0f;

    explicit GameTeamMember(int character) : characterIdentifier(character) {}
    // The health is clamped to 0..1.
    GameTeamMember(int character, float health);

    int CharacterIdentifier() const { return characterIdentifier; }
    void SetCharacterIdentifier(int value) { characterIdentifier = value; }
    float HealthRatio() const { return healthRatio; }
    void SetHealthRatio(float value);
    bool IsDead() const { return healthRatio < kDeadBelow; }
    bool IsAtFullHealth() const { return healthRatio > kFullAbove; }
};

// A team of fighters, one of which may be selected.
class GameTeam {
public:
    std::vector<GameTeamMember> gameTeam;

    // The selected member, or nullptr.
    GameTeamMember* SelectedMember() const { return selectedMember; }

    // One member per fighter, in order, each at full health.
    void InitializeMembers(const std::vector<int>& characterIdentifiers);
    // The n-th value to the n-th member, clamped; surplus values are ignored.
    void SetMemberHealths(const std::vector<float>& healthList);
    bool IsAbleToFight() const;
    int MemberCount() const { return static_cast<int>(gameTeam.size()); }
    // Throws std::out_of_range outside the team.
    GameTeamMember& operator[](int index);
    bool ContainsMemberWithIdentifier(int character) const;
    GameTeamMember* GetMemberWithIdentifier(int character);
    void SelectMemberWithIdentifier(int character);

    auto begin() { return gameTeam.begin(); }
    auto end() { return gameTeam.end(); }
    auto begin() const { return gameTeam.begin(); }
    auto end() const { return gameTeam.end(); }

private:
    GameTeamMember* selectedMember = nullptr;
};
