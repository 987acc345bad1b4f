# Test-only variants of both copies with the scenes (small windows of kit
# pieces the two-copy tests open): the host program and the remote library.
kv_sources(UI_SCENE_SOURCES tests/ui/scenes)
# The game screen's scenes start a game as the engine's tests do.
list(APPEND UI_SCENE_SOURCES ${CMAKE_SOURCE_DIR}/tests/host/engine/teams.cpp)
add_library(ui_scene_objects OBJECT ${UI_SCENE_SOURCES})
kv_test_batches(ui_scene_objects)
# Stands in for a host function under its own name: compiled alone, apart
# from the scenes that declare that function through the host's headers.
set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/ui/scenes/game_setup_scenes.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
target_link_libraries(ui_scene_objects PUBLIC rw)
target_precompile_headers(ui_scene_objects REUSE_FROM ${KV_PCH_plain})
if(KV_TEST_WERROR)
  target_compile_options(ui_scene_objects PRIVATE -Werror)
endif()
add_library(remote_scenes SHARED $<TARGET_OBJECTS:remote_objects> $<TARGET_OBJECTS:ui_objects>
  $<TARGET_OBJECTS:pwr_objects> $<TARGET_OBJECTS:ui_scene_objects> ${CMAKE_SOURCE_DIR}/tests/ui/scenes/remote/entry.cpp)
target_link_libraries(remote_scenes PRIVATE tessel_core tessel_image Tavrin appxvt rw win dovovavo ${CMAKE_DL_LIBS})
target_link_options(remote_scenes PRIVATE
  -Wl,--version-script=${CMAKE_SOURCE_DIR}/tests/ui/scenes/remote_scenes.map -Wl,-Bsymbolic)
set_target_properties(remote_scenes PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tests/ui/scenes/remote_scenes.map)
add_executable(dovovavo_scenes $<TARGET_OBJECTS:host_program_objects> $<TARGET_OBJECTS:ui_objects>
  $<TARGET_OBJECTS:pwr_objects> $<TARGET_OBJECTS:ui_scene_objects> ${CMAKE_SOURCE_DIR}/tests/ui/scenes/host/entry.cpp
  ${CMAKE_SOURCE_DIR}/tests/ui/scenes/host/pace_clock.cpp)
set_target_properties(dovovavo_scenes PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/dovovavo_program.list)
target_link_libraries(dovovavo_scenes PRIVATE appxvt dovovavo_binding xvt_presenter dovovavo rw win ${CMAKE_DL_LIBS})
target_link_options(dovovavo_scenes PRIVATE -Wl,--dynamic-list=${CMAKE_SOURCE_DIR}/cmake/dovovavo_program.list)
add_dependencies(dovovavo_scenes remote_scenes Tavrin)
