vesk_fuzz_target(list_pieces SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/list_pieces.cpp LIBS clips)
