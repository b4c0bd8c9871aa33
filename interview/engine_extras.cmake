# Deletion integrity, personalisation of screen texts, the data-clearing confirmations and the
# maintenance progress checks. The maintenance checks ask the engine which dependants matter.
target_sources(ftbinterview PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/deletion_integrity.h
  ${CMAKE_CURRENT_LIST_DIR}/deletion_integrity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/personalise.h
  ${CMAKE_CURRENT_LIST_DIR}/personalise.cpp
  ${CMAKE_CURRENT_LIST_DIR}/personalise_labels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/data_clearing.h
  ${CMAKE_CURRENT_LIST_DIR}/data_clearing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/maintenance_progress.h
  ${CMAKE_CURRENT_LIST_DIR}/maintenance_progress.cpp
)
target_link_libraries(ftbinterview PUBLIC ftbcalc)
