fightgame_fuzz(csv
  ${CMAKE_SOURCE_DIR}/fuzz/CsvFuzz.cpp
  ${CMAKE_SOURCE_DIR}/foundation/csv/CsvData.cpp
  ${CMAKE_SOURCE_DIR}/foundation/csv/CsvRow.cpp)
