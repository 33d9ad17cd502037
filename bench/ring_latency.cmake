# The ring latency benchmark, built only on request (bench/ring_latency.sh does).
add_executable(tocsinet_ring_bench EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/ring_latency.cpp)
target_include_directories(tocsinet_ring_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/media
                                                   ${CMAKE_SOURCE_DIR}/tests/support)
target_link_libraries(tocsinet_ring_bench PRIVATE tocsinet_app tocsinet_media PkgConfig::SNDFILE Qt6::Test)
