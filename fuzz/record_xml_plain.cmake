fightgame_fuzz(record_xml_plain
  ${CMAKE_SOURCE_DIR}/fuzz/RecordXmlPlainFuzz.cpp
  ${CMAKE_SOURCE_DIR}/services/storage/RecordXml.cpp
  ${CMAKE_SOURCE_DIR}/services/storage/XmlText.cpp)
