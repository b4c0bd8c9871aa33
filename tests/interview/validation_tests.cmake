# Screen validation: table checks, field checks and content tests, worksheet values.
foreach(name test_validation_tables test_validation_fields test_validation_worksheets)
  set(target interview_${name})
  add_executable(${target} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
  target_link_libraries(${target} PRIVATE ftbinterview ftbtestsupport Qt6::Test Qt6::Widgets)
  add_test(NAME ${target} COMMAND ${target})
  set_tests_properties(${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()
