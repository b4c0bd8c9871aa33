# Qt Test suites of the validated edit field and the editable table: real key and focus events
# on shown windows, on the offscreen platform.
foreach(name test_tax_edit test_xgrid test_xgrid_rows)
  add_executable(components_${name} ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp ${CMAKE_CURRENT_LIST_DIR}/xgrid_test_support.h)
  set_target_properties(components_${name} PROPERTIES AUTOMOC ON)
  target_link_libraries(components_${name} PRIVATE ftbcomponents ftbtestsupport Qt6::Test Qt6::Widgets)
  add_test(NAME components_${name} COMMAND components_${name})
  set_tests_properties(components_${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endforeach()
