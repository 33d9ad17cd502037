# The audio benchmark, built only on request (bench/audio_latency.sh does).
add_executable(tocsinet_audio_bench EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/audio_bench.cpp)
target_include_directories(tocsinet_audio_bench PRIVATE ${CMAKE_SOURCE_DIR}/tests/media)
target_link_libraries(tocsinet_audio_bench PRIVATE tocsinet_media PkgConfig::SNDFILE Qt6::Widgets)
