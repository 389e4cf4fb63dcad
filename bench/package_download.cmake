# Package download and unzip against curl + unzip -P (needs the makers' server program).
add_executable(bench_package_download ${CMAKE_CURRENT_SOURCE_DIR}/package_download.cpp)
target_link_libraries(bench_package_download PRIVATE core zip_archive)
add_dependencies(bench_package_download makers_server)
