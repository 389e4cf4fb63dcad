vesk_bench(catalogue SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/catalogue_bench.cpp
           LIBS clips simdjson::simdjson)
