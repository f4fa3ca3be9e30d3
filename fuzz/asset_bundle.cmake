fightgame_fuzz(asset_bundle
  ${CMAKE_SOURCE_DIR}/fuzz/AssetBundleFuzz.cpp
  ${CMAKE_SOURCE_DIR}/platform/engine/AssetData.cpp)
