# Where the clicks that arm an alarm fall on a screen, built only on request
# (bench/clock_idle.sh does).
add_executable(tocsinet_ui_places EXCLUDE_FROM_ALL ${CMAKE_CURRENT_LIST_DIR}/ui_places.cpp)
target_link_libraries(tocsinet_ui_places PRIVATE tocsinet_startup tocsinet_test_support Qt6::Test)
