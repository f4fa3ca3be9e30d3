fightgame_fuzz(color_hex
  ${CMAKE_SOURCE_DIR}/fuzz/ColorHexFuzz.cpp
  ${CMAKE_SOURCE_DIR}/foundation/engine/ColorExtensions.cpp
  ${CMAKE_SOURCE_DIR}/foundation/system/Unicode.cpp)
