vesk_fuzz_target(server SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/server_fuzz.cpp LIBS makers_server_lib)
