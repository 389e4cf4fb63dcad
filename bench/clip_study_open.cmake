# From the tap on a clip card to the first decoded picture of the clip study, over libmpv and the
# real makers' server on a loopback port (the tests' seeded lessons): it needs the test kit, so
# only a build with the tests has it.
if(TARGET test_clip_study_entry AND TARGET test_support_server)
  add_executable(bench_clip_study_open ${CMAKE_CURRENT_LIST_DIR}/clip_study_open.cpp)
  target_link_libraries(bench_clip_study_open PRIVATE clips test_clip_study_entry
                                                      test_support_server)
endif()
