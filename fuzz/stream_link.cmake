vesk_fuzz_target(stream_link SOURCE ${CMAKE_CURRENT_LIST_DIR}/stream_link.cpp LIBS video)
