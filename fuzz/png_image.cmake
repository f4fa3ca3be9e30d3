fightgame_fuzz(png_image
  ${CMAKE_SOURCE_DIR}/fuzz/PngImageFuzz.cpp
  ${CMAKE_SOURCE_DIR}/platform/ui/PngImage.cpp)
target_link_libraries(fuzz_png_image PRIVATE PNG::PNG)
