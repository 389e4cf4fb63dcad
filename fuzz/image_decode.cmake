vesk_fuzz_target(image_decode SOURCE ${CMAKE_CURRENT_LIST_DIR}/image_decode.cpp LIBS widgets)
