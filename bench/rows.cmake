vesk_bench(rows SOURCE ${CMAKE_CURRENT_LIST_DIR}/rows_bench.cpp LIBS clips render makers_server_lib)
