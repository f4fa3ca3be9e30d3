fightgame_fuzz(int_array
  ${CMAKE_SOURCE_DIR}/fuzz/IntArrayFuzz.cpp
  ${CMAKE_SOURCE_DIR}/foundation/system/StringExtensions.cpp
  ${CMAKE_SOURCE_DIR}/foundation/system/Unicode.cpp)
