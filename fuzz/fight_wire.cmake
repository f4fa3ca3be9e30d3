fightgame_fuzz(fight_wire
  ${CMAKE_SOURCE_DIR}/fuzz/FightWireFuzz.cpp
  ${CMAKE_SOURCE_DIR}/platform/fight/FightWire.cpp)
