# The app's road as scripts/run starts it: its cold start to the clip main rows (the app program
# itself, as a child process) and frame times in the clip study while libmpv plays.
vesk_bench(app_road SOURCE ${CMAKE_CURRENT_LIST_DIR}/app_road.cpp LIBS app_lib)
target_compile_definitions(bench_app_road PRIVATE VESK_APP_PROGRAM="$<TARGET_FILE:app>")
add_dependencies(bench_app_road app)
