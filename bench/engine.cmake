vesk_bench(engine SOURCE ${CMAKE_CURRENT_LIST_DIR}/engine_tick.cpp LIBS engine)
