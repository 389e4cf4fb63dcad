vesk_bench(list SOURCE ${CMAKE_CURRENT_LIST_DIR}/list_bench.cpp LIBS adverts render)
