vesk_bench(widgets SOURCE ${CMAKE_CURRENT_LIST_DIR}/widgets_draw.cpp LIBS render widgets engine)
