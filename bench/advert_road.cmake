vesk_bench(advert_road SOURCE ${CMAKE_CURRENT_LIST_DIR}/advert_road.cpp LIBS app_lib)
target_compile_definitions(bench_advert_road PRIVATE VESK_BENCH_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data/app")
