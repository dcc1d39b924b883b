# The game: start-up, race, screens and the in-game tools, on the engine and the level profiles.
set(game_sources)
foreach(dir startup race screens tools)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(APPEND game_sources ${found})
endforeach()
# Stand-alone programs under tools/ have their own targets.
list(FILTER game_sources EXCLUDE REGEX "/tools/(assetgen|leveldesign)/")
list(FILTER game_sources EXCLUDE REGEX "/startup/entry\\.cpp$")
add_library(game STATIC ${game_sources})
target_include_directories(game PUBLIC ${CMAKE_SOURCE_DIR})
target_compile_options(game PRIVATE ${CRESTLINE_WARNINGS})
target_link_libraries(game PUBLIC engine levels)

add_executable(crestline ${CMAKE_SOURCE_DIR}/startup/entry.cpp)
target_compile_options(crestline PRIVATE ${CRESTLINE_WARNINGS})
target_link_libraries(crestline PRIVATE game)
set_target_properties(crestline PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
add_dependencies(crestline assets)

# The service identifiers ship beside the game.
configure_file(${CMAKE_SOURCE_DIR}/startup/services.json ${CMAKE_BINARY_DIR}/services.json COPYONLY)
