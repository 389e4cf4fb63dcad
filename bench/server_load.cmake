# The load driver of bench/server_load.sh: mixed reads and writes over HTTP at many connections.
add_executable(bench_server_load ${CMAKE_CURRENT_SOURCE_DIR}/server_load.cpp)
target_link_libraries(bench_server_load PRIVATE http fmt::fmt Threads::Threads)
# The idle holder of bench/server_vs_nginx.sh: many idle keep-alive connections at once.
add_executable(bench_server_idle ${CMAKE_CURRENT_SOURCE_DIR}/server_idle.cpp)
