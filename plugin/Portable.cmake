# The module's code that builds natively too, so that its fuzz targets run
# under the sanitizers: the text checks and helpers everywhere; the host
# record forms, whose pointers are 32-bit, where pointers are (the module,
# and a native -m32 build).
set(ZRX_PLUGIN_DIR ${CMAKE_CURRENT_LIST_DIR})
add_library(zrx_text STATIC ${ZRX_PLUGIN_DIR}/TextPredicates.cpp ${ZRX_PLUGIN_DIR}/TextFunctions.cpp)
target_include_directories(zrx_text PUBLIC ${ZRX_PLUGIN_DIR})
target_link_libraries(zrx_text PUBLIC afx_core)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  add_library(zrx_host_forms STATIC
    ${ZRX_PLUGIN_DIR}/CallbackArena.cpp
    ${ZRX_PLUGIN_DIR}/HostRecordBuilders.cpp
    ${ZRX_PLUGIN_DIR}/RequestTexts.cpp)
  target_include_directories(zrx_host_forms PUBLIC ${ZRX_PLUGIN_DIR})
  target_link_libraries(zrx_host_forms PUBLIC zrx_text)
endif()
