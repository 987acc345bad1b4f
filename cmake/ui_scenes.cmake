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
add_library(remote_scenes SHARED $<TARGET_OBJECTS:remote_objects> $<TARGET_OBJECTS:tessel_app_objects>
  $<TARGET_OBJECTS:ui_objects>
  $<TARGET_OBJECTS:pwr_objects> $<TARGET_OBJECTS:ui_scene_objects> ${CMAKE_SOURCE_DIR}/tests/ui/scenes/remote/entry.cpp)
target_link_libraries(remote_scenes PRIVATE tessel_core tessel_image Tavrin appxvt rw win dovovavo ${CMAKE_DL_LIBS})
target_link_options(remote_scenes PRIVATE
  -Wl,--version-script=${CMAKE_SOURCE_DIR}/tests/ui/scenes/remote_scenes.map -Wl,-Bsymbolic)
set_target_properties(remote_scenes PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/tests/ui/scenes/remote_scenes.map)
add_executable(dovovavo_scenes $<TARGET_OBJECTS:host_program_objects> $<TARGET_OBJECTS:ui_objects>
  $<TARGET_OBJECTS:pwr_objects> $<TARGET_OBJECTS:ui_scene_objects> $<TARGET_OBJECTS:tavrin_player>
  ${CMAKE_SOURCE_DIR}/tests/ui/scenes/host/entry.cpp
  ${CMAKE_SOURCE_DIR}/tests/ui/scenes/host/pace_clock.cpp
  ${CMAKE_SOURCE_DIR}/tests/ui/scenes/host/runtime_clock.cpp
  ${CMAKE_SOURCE_DIR}/tests/ui/scenes/host/journal_flushes.cpp)
set_target_properties(dovovavo_scenes PROPERTIES LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/dovovavo_program.list)
target_link_libraries(dovovavo_scenes PRIVATE appxvt dovovavo_binding xvt_presenter dovovavo rw win Threads::Threads ${CMAKE_DL_LIBS})
target_link_options(dovovavo_scenes PRIVATE -Wl,--dynamic-list=${CMAKE_SOURCE_DIR}/cmake/dovovavo_program.list)
add_dependencies(dovovavo_scenes remote_scenes Tavrin)

if(BUILD_TESTING)
  # The season league's first playing days, played once per build of the
  # engine for the two-copy tests that start from them: the scene that
  # gives a test those days copies them (a sanitized host program would
  # play them again in every such test).
  set(KV_PREPARED_SEASON ${CMAKE_BINARY_DIR}/season_days_played)
  add_executable(prepared_season ${CMAKE_SOURCE_DIR}/tests/ui/scenes/prepared/season.cpp)
  target_link_libraries(prepared_season PRIVATE dovovavo xvt_util)
  if(KV_TEST_WERROR)
    target_compile_options(prepared_season PRIVATE -Werror)
  endif()
  add_custom_command(OUTPUT ${KV_PREPARED_SEASON}/days
    COMMAND $<TARGET_FILE:prepared_season> 2 ${KV_PREPARED_SEASON}
    DEPENDS prepared_season dovovavo ${DOVO_SEASON_DIR}/season.stamp
    COMMENT "Playing the season league's first days for the two-copy tests"
    VERBATIM)
  add_custom_target(prepared_season_days DEPENDS ${KV_PREPARED_SEASON}/days)
  add_dependencies(prepared_season_days sample_season)
  target_compile_definitions(ui_scene_objects PRIVATE KV_PREPARED_SEASON="${KV_PREPARED_SEASON}")
endif()
