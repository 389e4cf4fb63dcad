vesk_bench(main_scene SOURCE ${CMAKE_CURRENT_LIST_DIR}/main_scene_bench.cpp LIBS clips)
