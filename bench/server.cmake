vesk_bench(server SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/server_bench.cpp LIBS makers_server_lib)
