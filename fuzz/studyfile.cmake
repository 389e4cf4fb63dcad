vesk_fuzz_target(studyfile SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/studyfile.cpp LIBS clips)
