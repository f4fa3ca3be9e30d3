fightgame_fuzz(record_xml
  ${CMAKE_SOURCE_DIR}/fuzz/RecordXmlFuzz.cpp
  ${CMAKE_SOURCE_DIR}/services/storage/RecordXml.cpp
  ${CMAKE_SOURCE_DIR}/services/storage/XmlText.cpp)
