# Programs look for files in "res" and then in "generated", both beside themselves.
file(CREATE_LINK ${CMAKE_SOURCE_DIR}/res ${CMAKE_BINARY_DIR}/res SYMBOLIC)

file(GLOB table_inputs CONFIGURE_DEPENDS tools/tablegen/*.py res/xml/*.json)
add_custom_command(
  OUTPUT generated/tables.stamp
  COMMAND Python3::Interpreter -B ${CMAKE_SOURCE_DIR}/tools/tablegen ${CMAKE_BINARY_DIR}/generated/xml
  COMMAND ${CMAKE_COMMAND} -E touch generated/tables.stamp
  DEPENDS ${table_inputs}
  COMMENT "Generating the sample tables")
add_custom_target(sample_tables DEPENDS generated/tables.stamp)

# The monkey tells which of these it never reached.
file(GLOB_RECURSE screen_sources CONFIGURE_DEPENDS src/*.h src/*.cpp)
add_custom_command(
  OUTPUT generated/screens.json
  COMMAND Python3::Interpreter -B ${CMAKE_SOURCE_DIR}/tools/screen_list.py ${CMAKE_SOURCE_DIR}/src
          ${CMAKE_BINARY_DIR}/generated/screens.json
  DEPENDS ${screen_sources} tools/screen_list.py
  COMMENT "Listing the screens")
add_custom_target(screen_list DEPENDS generated/screens.json)
