fightgame_fuzz(int_array
  ${CMAKE_SOURCE_DIR}/fuzz/IntArrayFuzz.cpp
  ${CMAKE_SOURCE_DIR}/foundation/system/StringExtensions.cpp
  ${CMAKE_SOURCE_DIR}/foundation/system/CultureInfo.cpp
  ${CMAKE_SOURCE_DIR}/foundation/system/StringUtil.cpp
  ${CMAKE_SOURCE_DIR}/foundation/system/Unicode.cpp
  ${CMAKE_SOURCE_DIR}/foundation/RandomSource.cpp)
