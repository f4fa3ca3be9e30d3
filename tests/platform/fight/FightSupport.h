/*
 * Shared helpers for tests that drive a Battle directly: a listener that turns its reports into
 * text, functions that advance it in fixed steps, and a filter for the resulting log. A test
 * attaches a Recorder, steps the battle and then compares the log or the counters.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/fight/Battle.h"
#include "platform/fight/InputState.h"

namespace FightTest {

// Writes every report of a battle as a line, in order.
struct Recorder : Fight::BattleListener {
    // Holds game, round, time-over, hit, block and move reports in one sequence. Timer values and
    // alerts go to their own lists, so they do not interrupt it.
    std::vector<std::string> log;
    int hits = 0, blocks = 0, moves = 0, timeOvers = 0, roundEnds = 0;
    std::vector<std::string> moveNames;
    std::vector<float> timer;
    std::vector<std::string> alerts;

    // A null character is written as "-", so a report without one still gives a readable line.
    static std::string Name(const Fight::CharacterPtr& c) { return c ? c->characterName : "-"; }

    void OnGameBegin(const Fight::CharacterPtr& p1, const Fight::CharacterPtr& p2,
                     const Fight::StagePtr&) override {
        log.push_back("begin " + Name(p1) + " " + Name(p2));
    }
    void OnGameEnd(const Fight::CharacterPtr& w, const Fight::CharacterPtr& l) override {
        log.push_back("end " + Name(w) + " " + Name(l));
    }
    void OnRoundBegin(int n) override { log.push_back("round " + std::to_string(n)); }
    // Only the first character is logged; the second is left out of the line.
    void OnRoundEnd(const Fight::CharacterPtr& w, const Fight::CharacterPtr&) override {
        ++roundEnds;
        log.push_back("round end " + Name(w));
    }
    void OnTimer(float t) override { timer.push_back(t); }
    void OnTimeOver() override {
        ++timeOvers;
        log.push_back("time over");
    }
    void OnNewAlert(const std::string& msg, const Fight::CharacterPtr& c) override {
        alerts.push_back(msg + "|" + Name(c));
    }
    void OnHit(const Fight::HitBox&, const Fight::MovePtr& m,
               const Fight::CharacterPtr& c) override {
        ++hits;
        log.push_back("hit " + m->moveName + " " + Name(c));
    }
    void OnBlock(const Fight::HitBox&, const Fight::MovePtr& m,
                 const Fight::CharacterPtr& c) override {
        ++blocks;
        log.push_back("block " + m->moveName + " " + Name(c));
    }
    void OnMove(const Fight::MovePtr& m, const Fight::CharacterPtr& c) override {
        ++moves;
        moveNames.push_back(m->moveName);
        log.push_back("move " + m->moveName + " " + Name(c));
    }
};

// Fifty steps make one second of fight time.
inline constexpr float kStep = 0.02f;

// Takes the full count of steps even if the game ends on the way; RunToEnd is the one that stops.
inline void Steps(Fight::Battle& battle, int steps) {
    for (int i = 0; i < steps; ++i)
        battle.FixedStep(kStep);
}

// Steps until the game is over; false when it is not over within the limit.
inline bool RunToEnd(Fight::Battle& battle, int maxSteps = 200000) {
    for (int i = 0; i < maxSteps && !battle.IsOver(); ++i)
        battle.FixedStep(kStep);
    // Asked again after the loop, so a game that ends on the very last permitted step still counts
    // as over.
    return battle.IsOver();
}

// Lines of the log that start with one of the prefixes.
inline std::vector<std::string> Only(const std::vector<std::string>& log,
                                     std::initializer_list<const char*> prefixes) {
    // Matching is by prefix alone, so "round" also selects the "round end" lines.
    std::vector<std::string> out;
    for (const auto& line : log)
        for (const char* p : prefixes)
            if (line.rfind(p, 0) == 0) {
                out.push_back(line);
                // Keeps a line from being added twice when several prefixes fit, as "round end"
                // does with both "round" and "round end".
                break;
            }
    return out;
}

}  // namespace FightTest
