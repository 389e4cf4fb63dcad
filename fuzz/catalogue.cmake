vesk_fuzz_target(catalogue SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/catalogue_fuzz.cpp LIBS clips)
