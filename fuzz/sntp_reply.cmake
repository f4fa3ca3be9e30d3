fightgame_fuzz(sntp_reply
  ${CMAKE_SOURCE_DIR}/fuzz/SntpReplyFuzz.cpp
  ${CMAKE_SOURCE_DIR}/platform/net/SntpPacket.cpp)
