vesk_fuzz_target(script_parse SOURCE ${CMAKE_CURRENT_LIST_DIR}/script_parse.cpp LIBS engine)
